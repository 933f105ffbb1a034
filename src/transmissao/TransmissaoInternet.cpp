/*
 * Sends one operator's data over the internet without a window. Transmitir clears the previous
 * run's results and checks the password and the validation. It then writes the submission file,
 * takes its CRC-32 and hands file, password and last period to m_vtx. A scoped RemoveArquivo
 * deletes the file on every exit from Transmitir. Errors from export or hand-off are passed to
 * lancarComo with their message wrapped by ArquivoSubmissao::mensagemFalha. Callbacks and the
 * clock are injected through setters before the call.
 */
#include "TransmissaoInternet.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "exportacao/ArquivoSubmissao.h"
#include "exportacao/CabecalhoArquivo.h"
#include "exportacao/TCrc32.h"
#include "exportacao/TExportaArquivo.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

namespace kelpa {

namespace {

// The submission file exists only while the client runs: removed on every way out.
class RemoveArquivo
{
public:
    explicit RemoveArquivo(QString caminho)
        : m_caminho(std::move(caminho))
    {
    }
    ~RemoveArquivo() { QFile::remove(m_caminho); }

private:
    QString m_caminho;
};

} // namespace

// m_validacao is built from m_codOper, not codOper, because codOper has already been moved into
// m_codOper, which is declared earlier. The default clock reads the current time, and setRelogio
// replaces it.
TransmissaoInternet::TransmissaoInternet(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_validacao(validacaoEnvioPadrao(db, m_codOper))
    , m_relogio([] { return QDateTime::currentDateTime(); })
{
}

void TransmissaoInternet::setProcessarEventos(std::function<void()> callback)
{
    // The exporter uses a copy of the callback kept here, and the original is moved into m_vtx, so
    // both see the same callback.
    m_processarEventos = callback;
    m_vtx.setProcessarEventos(std::move(callback));
}

QString TransmissaoInternet::mensagemSenhaObrigatoria()
{
    return QStringLiteral("SENHA, preenchimento obrigatório");
}

QString TransmissaoInternet::versaoAplicativo()
{
    return QStringLiteral("5.0.2");
}

QString TransmissaoInternet::ultimoPeriodo(const QSqlDatabase &db)
{
    // Looks at the vigency start of every operator in the table, not just m_codOper.
    Consulta q(db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS MaxDateVngc FROM QUADRORECEITASDESPESASUF"));
    // If no row comes back, the period is the empty string, and that empty value is what m_vtx
    // receives.
    return q.primeira() ? FormatoBR::data(q.data(QStringLiteral("MaxDateVngc"))) : QString();
}

TransmissaoInternet::Resultado TransmissaoInternet::Transmitir(const QString &senha)
{
    // These are reset first so that the getters never report values from an earlier call after
    // this one fails.
    m_resultadoVTX = -1;
    m_arquivoEnvio.clear();
    m_crc.clear();
    m_tamanho = 0;
    m_nomeProtocolo.clear();
    // A simulation never reaches the client, so it may run without a password.
    if (senha.isEmpty() && !m_simulacao)
        throw ErroEntrada(mensagemSenhaObrigatoria());
    // A refusal returns before the file path exists, so nothing is written and nothing has to be
    // removed.
    if (m_validacao && !m_validacao())
        return Resultado::Bloqueada;

    const QString codigo = CabecalhoArquivo::codigoSemMascara(m_codOper);
    const QString radical = ArquivoSubmissao::radical(m_codOper, m_relogio());
    QString diretorio = m_diretorioPrograma.isEmpty() ? CaminhosPrograma::home() : QDir::fromNativeSeparators(m_diretorioPrograma);
    if (!diretorio.endsWith(u'/'))
        diretorio += u'/';
    // The file travels with the password: it waits for the client in the run's
    // private area, which a killed run does not leave behind for good.
    const QString area = AreaTemporaria::privada();
    // This falls back to the program directory when there is no private area, e.g. "C:/prog"
    // becomes "C:/prog/" followed by the radical and ".dip".
    m_arquivoEnvio = (area.isEmpty() ? diretorio : area + u'/') + radical + QStringLiteral(".dip");
    const QString protocolo = QStringLiteral("KELPA-") + radical + QStringLiteral(".xml");
    // This is built before the export, so the file is deleted if the export throws. On success it
    // is deleted only after the client has returned, as the destructor runs at the end of the
    // scope.
    const RemoveArquivo remocao(m_arquivoEnvio);

    QString crc;
    QString periodo;
    try {
        const auto cabecalho = CabecalhoArquivo::texto(m_db, m_codOper);
        if (!cabecalho)
            throw ErroEntrada(QStringLiteral("A operadora %1 não está cadastrada nesta base de dados.").arg(m_codOper));
        periodo = ultimoPeriodo(m_db);

        TExportaArquivo exportador;
        exportador.setExptdefsPath(diretorio);
        exportador.setConnection(m_db);
        exportador.setHeaderArquivo(*cabecalho);
        exportador.setNomeArquivo(m_arquivoEnvio);
        exportador.setProcessarEventos(m_processarEventos);
        exportador.Exportar({codigo});

        TCrc32 soma;
        soma.setCrc32FileName(m_arquivoEnvio);
        soma.setWindowOnError(false);
        soma.setProgressStep(0);
        // The CRC is read from the file just written, so it matches exactly what the client will
        // send.
        crc = soma.CalcCrc32Hex();
        if (!soma.SucessoExecucao())
            throw ErroArquivo(soma.MsgErro());
        // The results are published only after the checksum succeeds, so a failed export leaves
        // them empty.
        m_crc = crc;
        m_tamanho = QFileInfo(m_arquivoEnvio).size();
        m_nomeProtocolo = protocolo;
    } catch (const Erro &e) {
        e.lancarComo(ArquivoSubmissao::mensagemFalha(e.mensagem()), e.detalhe());
    }

    // A simulation stops after export and checksum, and the file is still removed by remocao.
    if (m_simulacao)
        return Resultado::Simulada;
    // This runs only for a real hand-off, after the file is complete.
    if (m_antesDeEntregar)
        m_antesDeEntregar();
    try {
        // The same radical names both the .dip file and the KELPA- protocol name, so the two stay
        // paired.
        m_resultadoVTX = m_vtx.Transmitir(codigo, senha, m_arquivoEnvio, protocolo, QStringLiteral("KELPA"),
                                          versaoAplicativo(), QString(), crc, m_janela, periodo);
    } catch (const Erro &e) {
        e.lancarComo(ArquivoSubmissao::mensagemFalha(e.mensagem()), e.detalhe());
    }
    return Resultado::Entregue;
}

} // namespace kelpa
