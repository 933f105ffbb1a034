#include "TExportaArquivo.h"

#include "CursorExportacao.h"
#include "FormatacaoExportacao.h"
#include "TDecryptFile.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "plataforma/ArquivoTemporario.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kelpa {

namespace {

constexpr qsizetype kTamanhoBuffer = 64 * 1024;
constexpr qint64 kPassoProgresso = 100;

QString semPontoEVirgulaFinal(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    return sql;
}

QString progresso(const char *modelo, qint64 n, qint64 total)
{
    return QString::fromLatin1(modelo).arg(n).arg(total);
}

} // namespace

struct TExportaArquivo::Entidade {
    QString tabela; // upper-cased, as written in the file
    QString select;
    QString acao;
};

struct TExportaArquivo::Definicoes {
    QList<Entidade> entidades;
    QString versao;
};

TExportaArquivo::TExportaArquivo()
    : m_nomeArquivoExptDefs(nomePadraoExptDefs())
{
}

QString TExportaArquivo::nomePadraoExptDefs()
{
    return QStringLiteral("Expt_Kelpa.dat");
}

QString TExportaArquivo::senhaExptDefs()
{
    return QStringLiteral("XKV7390215846");
}

QString TExportaArquivo::marcadorVersao()
{
    return QStringLiteral("<<VERSAO_EXPTDEFS>>");
}

void TExportaArquivo::setPrefixo(const QString &prefixo)
{
    const QString aparado = prefixo.trimmed();
    if (aparado.size() > 2)
        throw ErroEntrada(QStringLiteral("O Prefixo do arquivo deve ter no máximo 2 caracteres."));
    m_prefixo = aparado;
}

void TExportaArquivo::setNomeArquivoExptDefs(const QString &nome)
{
    const QString aparado = nome.trimmed();
    const qsizetype barra = std::max(aparado.lastIndexOf(u'/'), aparado.lastIndexOf(u'\\'));
    if (aparado != aparado.mid(barra + 1).trimmed())
        throw ErroEntrada(QStringLiteral("Informar apenas o nome do arquivo. O caminho padrão é o diretório da aplicação "
                                       "\re não deve ser informado nesta propriedade."));
    m_nomeArquivoExptDefs = aparado;
}

// The output file: a regular file appears only when complete; something else named
// as the output (a device, a FIFO) is written as it is, never replaced by a file of ours.
class TExportaArquivo::SaidaExportacao
{
public:
    explicit SaidaExportacao(const QString &nomeArquivo)
        : m_nomeArquivo(nomeArquivo)
        , m_salvo(nomeArquivo)
        , m_direto(nomeArquivo)
    {
        const QFileInfo alvo(nomeArquivo);
        m_especial = alvo.exists() && !alvo.isFile() && !alvo.isDir();
        if (!dispositivo().open(QIODevice::WriteOnly))
            throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1.").arg(m_nomeArquivo), dispositivo().errorString());
        // The operator's whole submission: for its owner's eyes only.
        if (!m_especial)
            dispositivo().setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        buffer.reserve(kTamanhoBuffer + 4096);
    }

    // Writes what the buffer holds once it holds at least `minimo` bytes.
    void descarregar(qsizetype minimo)
    {
        if (buffer.size() < minimo)
            return;
        if (dispositivo().write(buffer) != buffer.size())
            throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo %1.").arg(m_nomeArquivo), dispositivo().errorString());
        buffer.resize(0);
    }

    // The rest of the buffer, then the file put in place (or the device flushed).
    void concluir()
    {
        descarregar(1);
        const bool gravado = m_especial ? m_direto.flush() && m_direto.error() == QFileDevice::NoError : m_salvo.commit();
        if (!gravado)
            throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo %1.").arg(m_nomeArquivo), dispositivo().errorString());
        if (m_especial)
            m_direto.close();
    }

    QByteArray buffer;

private:
    QFileDevice &dispositivo() { return m_especial ? static_cast<QFileDevice &>(m_direto) : m_salvo; }

    QString m_nomeArquivo;
    bool m_especial = false;
    QSaveFile m_salvo;
    QFile m_direto;
};

QString TExportaArquivo::diretorioDefinicoes() const
{
    QString diretorio = m_exptdefsPath.isEmpty() ? CaminhosPrograma::home() : QDir::fromNativeSeparators(m_exptdefsPath);
    if (!diretorio.endsWith(u'/'))
        diretorio += u'/';
    return diretorio;
}

QString TExportaArquivo::mensagemAcesso(const QString &diretorio) const
{
    return QStringLiteral("Erro ao acessar arquivo \"") + m_nomeArquivoExptDefs
           + QStringLiteral("\", que faz parte da instalação deste aplicativo.\r"
                            "Baixe-o do sítio da QOR na internet (www.qor.gov.br), "
                            "copie-o para o diretório desta aplicação \r"
                            "e tente novamente. Verifique também os privilégios de acesso na pasta \"")
           + diretorio + QStringLiteral("\".");
}

TExportaArquivo::Definicoes TExportaArquivo::lerDefinicoes(const QString &diretorio, bool comVersao) const
{
    const QString acesso = mensagemAcesso(diretorio);
    Definicoes definicoes;
    // Deciphered in the run's private area under a name of its own, readable by us
    // only, and removed when this returns whatever happens (a killed run's copy goes
    // with its area at the next start).
    const QString base = QFileInfo(m_nomeArquivoExptDefs).completeBaseName();
    const QString area = AreaTemporaria::privada();
    ArquivoTemporario decifrado(area.isEmpty() ? diretorio : area, (base.isEmpty() ? QStringLiteral("exptdefs") : base)
                                                                       + QStringLiteral("-XXXXXX.db"));
    if (!decifrado.criado())
        throw ErroArquivo(acesso, decifrado.erro());

    TDecryptFile cifra;
    cifra.setArquivoOriginal(CaminhosPrograma::localizarDoPrograma(diretorio, m_nomeArquivoExptDefs));
    cifra.setArquivoDestino(decifrado.caminho());
    cifra.setSenha(senhaExptDefs());
    cifra.setAoProcessarBloco(m_processarEventos);
    cifra.setExcecaoErro(true);
    try {
        cifra.Executar();
    } catch (const Erro &e) {
        throw ErroArquivo(acesso, e.textoCompleto());
    }
    // A damaged or foreign file deciphers into something that is not a database.
    if (!VerificacaoBancoSqlite::pareceArquivoSqlite(decifrado.caminho()))
        throw ErroArquivo(acesso, QStringLiteral("O conteúdo decifrado não é uma base de dados."));

    std::unique_ptr<ConexaoBanco> conexao;
    try {
        conexao = ConexaoBanco::abrirArquivoLocal(decifrado.caminho());
    } catch (const ErroBanco &e) {
        throw ErroBanco(QStringLiteral("Impossível conectar-se ao arquivo \"") + decifrado.caminho()
                            + QStringLiteral("\". Verifique os privilégios de acesso na \rpasta \"") + diretorio
                            + QStringLiteral("\" (pasta da aplicação)\r e se há espaço disponível no disco."),
                        e.textoCompleto());
    }
    try {
        Consulta consulta(conexao->db(), QStringLiteral("SELECT TABLENAME, [SELECT], ACAO FROM ENTIDADE_EXPORTAVEL\n"
                                                       "ORDER BY ORDEM"));
        consulta.executar();
        while (consulta.proxima())
            definicoes.entidades.append({consulta.valor(0).toString().toUpper(), consulta.valor(1).toString(),
                                         consulta.valor(2).toString()});
    } catch (const ErroBanco &e) {
        // The user reads that the file is damaged; the driver's words follow for whoever
        // looks into it.
        throw ErroArquivo(acesso, QStringLiteral("O arquivo de definições está danificado.\n") + e.textoCompleto());
    }
    if (comVersao) {
        definicoes.versao = QStringLiteral("1");
        try {
            Consulta versao(conexao->db(), QStringLiteral("SELECT NUMERO_VERSAO FROM CONTROLE_VERSAO"));
            if (versao.primeira() && !versao.valor(0).isNull())
                definicoes.versao = versao.valor(0).toString().trimmed().left(255);
        } catch (const ErroBanco &) {
            // Deliberate: definitions without a readable version still export, as
            // version "1" (the header says so); nothing else depends on it.
        }
    }
    return definicoes;
}

QString TExportaArquivo::cabecalho(const QString &versao) const
{
    QString texto = m_headerArquivo;
    if (texto.contains(marcadorVersao()))
        texto.replace(texto.indexOf(marcadorVersao(), 0, Qt::CaseInsensitive), marcadorVersao().size(), versao);
    // A line break in a name would split the header into two records.
    texto.replace(u'\r', u' ').replace(u'\n', u' ');
    return texto;
}

QString TExportaArquivo::contagem(const Entidade &entidade)
{
    return QStringLiteral("SELECT COUNT(*) FROM (\n%1\n) AS ENTIDADE").arg(semPontoEVirgulaFinal(entidade.select));
}

qint64 TExportaArquivo::escreverEntidade(SaidaExportacao &saida, const Entidade &entidade, CursorExportacao &cursor,
                                         CursorExportacao *contagem, const QByteArray &prefixo) const
{
    qint64 previstas = 0;
    if (contagem && contagem->proxima()) {
        QByteArray n;
        contagem->anexarValor(n, 0);
        previstas = n.toLongLong();
    }

    QByteArray &buffer = saida.buffer;
    qint64 linhas = 0;
    QByteArray registro;
    // A server's cursor knows its columns only once the statement has run: count them
    // at the first row, never before it.
    int colunas = 0;
    while (cursor.proxima()) {
        if (linhas == 0) {
            colunas = cursor.quantidadeColunas();
            QByteArray nomes;
            const QList<QByteArray> lista = cursor.nomesColunas();
            for (qsizetype i = 0; i < lista.size(); ++i) {
                if (i > 0)
                    nomes += '|';
                Win1252::anexarUtf8(nomes, lista.at(i));
            }
            buffer += prefixo + "2@" + Win1252::codificar(entidade.tabela) + " (" + Win1252::codificar(entidade.acao) + ") "
                      + nomes + "\r\n";
        }
        ++linhas;
        registro.resize(0);
        registro += prefixo;
        registro += '3';
        for (int c = 0; c < colunas; ++c) {
            if (c > 0)
                registro += '|';
            cursor.anexarValor(registro, c);
        }
        if (registro.size() <= FormatacaoExportacao::LimiteRegistro) {
            buffer += registro;
            buffer += "\r\n";
        } else {
            for (const QByteArray &linha : FormatacaoExportacao::linhasDoRegistro(registro, prefixo)) {
                buffer += linha;
                buffer += "\r\n";
            }
        }
        saida.descarregar(kTamanhoBuffer);
        if (linhas % kPassoProgresso == 0) {
            if (m_aoProcessarDados)
                m_aoProcessarDados({int(std::min<qint64>(100, linhas * 100 / std::max<qint64>(1, previstas))),
                                    progresso("Processando registro %1 de %2", linhas, previstas)});
            if (m_processarEventos)
                m_processarEventos();
        }
    }
    if (m_aoProcessarDados)
        m_aoProcessarDados({100, progresso("Processando registro %1 de %2", linhas, linhas)});
    if (linhas > 0)
        buffer += prefixo + "2#" + Win1252::codificar(entidade.tabela) + '|' + QByteArray::number(linhas) + "\r\n";
    return linhas;
}

bool TExportaArquivo::Exportar(const QVariantList &parametros)
{
    m_totalRegistros = 0;
    CursorExportacao::verificar(m_connection); // a closed connection fails here, before anything is deciphered
    const bool comVersao = m_headerArquivo.contains(marcadorVersao());
    const Definicoes definicoes = lerDefinicoes(diretorioDefinicoes(), comVersao);
    const QString textoCabecalho = cabecalho(definicoes.versao);
    const QByteArray prefixo = Win1252::codificar(m_prefixo);

    SaidaExportacao saida(m_nomeArquivo);
    saida.buffer += prefixo + '1' + Win1252::codificar(textoCabecalho) + "\r\n";
    qint64 total = 1;

    {
        // One snapshot for all entities: another station saving meanwhile cannot leave
        // the file with half of its change.
        LeituraConsistente leitura(m_connection);
        // Every statement given at once, read in this order: a server runs the next ones
        // while the rows of the first are being written.
        QStringList consultas;
        for (const Entidade &entidade : definicoes.entidades) {
            if (m_aoProcessarDados)
                consultas << contagem(entidade);
            consultas << entidade.select;
        }
        const auto cursores = CursorExportacao::abrirEmSequencia(m_connection, consultas, parametros);
        size_t proximo = 0;
        const qint64 quantas = definicoes.entidades.size();
        for (qint64 numero = 1; numero <= quantas; ++numero) {
            CursorExportacao *contagemDaEntidade = m_aoProcessarDados ? cursores.at(proximo++).get() : nullptr;
            CursorExportacao &cursor = *cursores.at(proximo++);
            total += escreverEntidade(saida, definicoes.entidades.at(numero - 1), cursor, contagemDaEntidade, prefixo);
            if (m_aoProcessarTabelas)
                m_aoProcessarTabelas({int(numero * 100 / quantas), progresso("Processando tabela %1 de %2", numero, quantas)});
            if (m_processarEventos)
                m_processarEventos();
        }
    }

    ++total;
    saida.buffer += prefixo + "9|TOTAL|" + QByteArray::number(total) + "\r\n";
    saida.concluir();
    m_totalRegistros = total;
    return true;
}

} // namespace kelpa
