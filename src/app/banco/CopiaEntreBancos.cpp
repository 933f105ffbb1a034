#include "CopiaEntreBancos.h"

#include "ConexaoBanco.h"
#include "Consulta.h"
#include "CriacaoBanco.h"
#include "DriverBanco.h"
#include "ErroBanco.h"
#include "GravacaoEmMassa.h"
#include "Transacao.h"

#include "plataforma/PontoParada.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace kelpa {

namespace {

ErroBanco erroDaConsulta(const QSqlDatabase &db, const QString &mensagem, const QSqlQuery &q)
{
    // A connection gone in the middle says so: it is not a fault of the data.
    const QString detalhe = q.lastError().text() + QStringLiteral("\n") + q.lastQuery().left(500);
    if (DriverBanco::de(db).conexaoPerdida(q.lastError()))
        return ErroBanco(DriverBanco::mensagemConexaoPerdida(), mensagem + u'\n' + detalhe);
    return ErroBanco(mensagem, detalhe);
}

// What is bound into the target for a value read from the source: dates as the
// program stores them, anything else as it came.
QVariant paraDestino(const QVariant &valor)
{
    const int tipo = valor.metaType().id();
    if (tipo == QMetaType::QDate)
        return Consulta::paraBanco(valor.toDate());
    return valor;
}

class SomaTabela
{
public:
    void linha(const QByteArray &canonica)
    {
        m_hashes.append(QCryptographicHash::hash(canonica, QCryptographicHash::Sha256));
    }
    ResumoTabela resumo(const QString &tabela)
    {
        std::sort(m_hashes.begin(), m_hashes.end());
        QCryptographicHash total(QCryptographicHash::Sha256);
        for (const QByteArray &h : std::as_const(m_hashes))
            total.addData(h);
        return {tabela, qint64(m_hashes.size()), total.result()};
    }

private:
    QList<QByteArray> m_hashes;
};

// Reading a whole table: a file steps through it; a server sends it at once, which
// costs memory but not a wait for every row.
void prepararLeitura(QSqlQuery &q, const QSqlDatabase &db)
{
    q.setForwardOnly(DriverBanco::de(db).leituraPassoAPasso());
}

QString listaColunas(const QStringList &colunas)
{
    return colunas.join(QStringLiteral(", "));
}

} // namespace

CopiaEntreBancos::CopiaEntreBancos(const QSqlDatabase &origem, const QSqlDatabase &destino)
    : m_origem(origem)
    , m_destino(destino)
    , m_criacao(&CriacaoBanco::criarEsquema)
{
}

void CopiaEntreBancos::acrescentarCanonico(QByteArray &saida, const QVariant &valor)
{
    const auto numero = [&](const QByteArray &texto) {
        saida += 'n';
        saida += texto;
        saida += ';';
    };
    const auto texto = [&](char marca, const QByteArray &bytes) {
        saida += marca;
        saida += QByteArray::number(bytes.size());
        saida += ':';
        saida += bytes;
        saida += ';';
    };
    if (valor.isNull()) {
        saida += "N;";
        return;
    }
    switch (valor.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        numero(QByteArray::number(valor.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        numero(QByteArray::number(valor.toULongLong()));
        return;
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = valor.toDouble();
        // A whole number is the same value whether an engine keeps it as an integer
        // or as a double (SQLite may do either with the same column).
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
            numero(QByteArray::number(qint64(d)));
            return;
        }
        // 17 significant digits: every double written so reads back as itself.
        numero(QByteArray::number(d, 'g', 17));
        return;
    }
    case QMetaType::QDate:
        texto('t', Consulta::paraBanco(valor.toDate()).toString().toUtf8());
        return;
    case QMetaType::QDateTime:
        texto('t', valor.toDateTime().toString(Qt::ISODate).toUtf8());
        return;
    case QMetaType::QByteArray:
        texto('b', valor.toByteArray());
        return;
    default:
        texto('t', valor.toString().toUtf8());
        return;
    }
}

QStringList CopiaEntreBancos::tabelasKelpa()
{
    static const QStringList tabelas = [] {
        QFile f(QStringLiteral(":/db/esquema.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw ErroBanco(QStringLiteral("Arquivo interno ausente: %1").arg(f.fileName()));
        // In the schema's own order: a table is created after those it refers to.
        static const QRegularExpression criacao(QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QStringList nomes;
        for (const QString &comando : CriacaoBanco::separarComandos(QString::fromUtf8(f.readAll()))) {
            const QRegularExpressionMatch m = criacao.match(comando.trimmed());
            if (m.hasMatch())
                nomes << m.captured(1);
        }
        return nomes;
    }();
    return tabelas;
}

QStringList CopiaEntreBancos::tabelasPresentes(const QSqlDatabase &db)
{
    QSet<QString> existentes;
    for (const QString &t : DriverBanco::de(db).tabelas(db))
        existentes.insert(t.toUpper());
    QStringList presentes;
    for (const QString &t : tabelasKelpa())
        if (existentes.contains(t.toUpper()))
            presentes << t;
    return presentes;
}

QStringList CopiaEntreBancos::colunasDe(const QSqlDatabase &db, const QString &tabela) const
{
    const QStringList colunas = DriverBanco::de(db).colunas(db, tabela);
    for (const QString &nome : colunas) {
        if (!DriverBanco::ehIdentificador(nome))
            throw ErroBanco(QStringLiteral("Coluna inválida em %1: %2").arg(tabela, nome));
    }
    if (colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Não foi possível ler as colunas da tabela %1.").arg(tabela), db.lastError().text());
    return colunas;
}

ResumoTabela CopiaEntreBancos::resumir(const QSqlDatabase &db, const QString &tabela, const QStringList &colunasDadas)
{
    const QStringList colunas = colunasDadas.isEmpty() ? DriverBanco::de(db).colunas(db, tabela) : colunasDadas;
    for (const QString &c : colunas)
        if (!DriverBanco::ehIdentificador(c))
            throw ErroBanco(QStringLiteral("Coluna inválida em %1: %2").arg(tabela, c));
    if (!DriverBanco::ehIdentificador(tabela) || colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Tabela inválida: %1").arg(tabela));
    QSqlQuery q(db);
    prepararLeitura(q, db);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(listaColunas(colunas), tabela)))
        throw erroDaConsulta(db, QStringLiteral("Não foi possível ler a tabela %1.").arg(tabela), q);
    SomaTabela soma;
    QByteArray linha;
    const int n = int(colunas.size());
    while (q.next()) {
        linha.clear();
        for (int i = 0; i < n; ++i)
            acrescentarCanonico(linha, q.isNull(i) ? QVariant() : q.value(i));
        soma.linha(linha);
    }
    if (q.lastError().isValid())
        throw erroDaConsulta(db, QStringLiteral("Não foi possível ler a tabela %1.").arg(tabela), q);
    return soma.resumo(tabela);
}

QList<ResumoTabela> CopiaEntreBancos::resumirTudo(const QSqlDatabase &db)
{
    QList<ResumoTabela> resumos;
    for (const QString &t : tabelasPresentes(db))
        resumos << resumir(db, t);
    return resumos;
}

ResumoTabela CopiaEntreBancos::copiarTabela(const QString &tabela, const QStringList &colunas, qint64 &feitas,
                                            qint64 total)
{
    const int n = int(colunas.size());
    const auto gravacao = DriverBanco::de(m_destino).gravacaoEmMassa(m_destino, tabela, colunas);

    QSqlQuery leitura(m_origem);
    prepararLeitura(leitura, m_origem);
    if (!leitura.exec(QStringLiteral("SELECT %1 FROM %2").arg(listaColunas(colunas), tabela)))
        throw erroDaConsulta(m_origem, QStringLiteral("Não foi possível ler a tabela %1 da origem.").arg(tabela), leitura);

    SomaTabela soma;
    QVariantList valores;
    valores.reserve(n);
    QByteArray linha;
    while (leitura.next()) {
        linha.clear();
        valores.clear();
        for (int i = 0; i < n; ++i) {
            const QVariant v = leitura.isNull(i) ? QVariant() : leitura.value(i);
            acrescentarCanonico(linha, v);
            valores.append(paraDestino(v));
        }
        soma.linha(linha);
        gravacao->linha(valores);
        ++feitas;
    }
    if (leitura.lastError().isValid())
        throw erroDaConsulta(m_origem, QStringLiteral("Não foi possível ler a tabela %1 da origem.").arg(tabela), leitura);
    gravacao->concluir();
    // Told once the table is in, when the target is free again for whatever the caller
    // does meanwhile (a server takes a table's rows as one stream).
    if (m_progresso)
        m_progresso(tabela, feitas, total);
    return soma.resumo(tabela);
}

QList<ResumoTabela> CopiaEntreBancos::copiar()
{
    if (!m_origem.isOpen() || !m_destino.isOpen())
        throw ErroBanco(QStringLiteral("A base de dados de origem ou de destino não está aberta."));
    if (m_origem.connectionName() == m_destino.connectionName())
        throw ErroEntrada(QStringLiteral("A origem e o destino da cópia são a mesma base de dados; nada foi alterado."));

    LeituraConsistente leitura(m_origem);
    const QStringList tabelas = tabelasPresentes(m_origem);
    if (tabelas.isEmpty())
        throw ErroEntrada(QStringLiteral("A origem não é uma base de dados do KELPA; nada foi copiado."));

    // Columns and row counts of the source, before anything is written.
    QHash<QString, QStringList> colunas;
    qint64 total = 0;
    for (const QString &t : tabelas) {
        colunas.insert(t, colunasDe(m_origem, t));
        Consulta conta(m_origem, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
        if (conta.primeira())
            total += conta.valor(0).toLongLong();
    }

    const QStringList existentes = tabelasPresentes(m_destino);
    if (existentes.isEmpty()) {
        // Another program's database is no place to create KELPA's tables in.
        for (const QString &t : DriverBanco::de(m_destino).tabelas(m_destino))
            throw ErroEntrada(QStringLiteral("O destino contém tabelas que não são do KELPA (%1); nada foi alterado.")
                                      .arg(t));
    } else if (!m_substituir) {
        for (const QString &t : existentes) {
            Consulta linha(m_destino, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t));
            if (linha.primeira())
                throw ErroEntrada(mensagemDestinoOcupado());
        }
    }

    Transacao transacao(m_destino);
    if (existentes.isEmpty()) {
        m_criacao(m_destino);
        PontoParada::passo("copia-esquema-criado");
    }
    const QStringList destino = tabelasPresentes(m_destino);
    for (const QString &t : tabelas) {
        if (!destino.contains(t))
            throw ErroEntrada(QStringLiteral("O destino não tem a tabela %1 do KELPA; nada foi alterado.").arg(t));
        QSet<QString> doDestino;
        for (const QString &c : colunasDe(m_destino, t))
            doDestino.insert(c.toUpper());
        for (const QString &c : colunas.value(t))
            if (!doDestino.contains(c.toUpper()))
                throw ErroEntrada(QStringLiteral("A tabela %1 do destino não tem a coluna %2 (base de outra versão do "
                                                 "KELPA?); nada foi alterado.")
                                      .arg(t, c));
    }
    // Emptied from the tables that refer to others back to those referred to (tables
    // just created are empty).
    if (!existentes.isEmpty())
        for (auto it = destino.crbegin(); it != destino.crend(); ++it)
            Consulta(m_destino, QStringLiteral("DELETE FROM %1").arg(*it)).executar();

    qint64 feitas = 0;
    if (m_progresso)
        m_progresso(QString(), 0, total);
    QList<ResumoTabela> resumos;
    for (const QString &t : tabelas) {
        resumos << copiarTabela(t, colunas.value(t), feitas, total);
        PontoParada::passo("copia-tabela");
    }

    DriverBanco::de(m_destino).acertarContadores(m_destino);

    // Read back inside the transaction: what the target would keep must be what the
    // source holds, value for value, before it is committed.
    for (const ResumoTabela &r : std::as_const(resumos)) {
        const ResumoTabela gravado = resumir(m_destino, r.tabela, colunas.value(r.tabela));
        if (gravado.linhas != r.linhas)
            throw ErroBanco(QStringLiteral("A cópia da tabela %1 não confere com a origem (%2 linhas na origem, %3 no "
                                           "destino); nada foi alterado no destino.")
                                .arg(r.tabela)
                                .arg(r.linhas)
                                .arg(gravado.linhas));
        if (gravado.soma != r.soma)
            throw ErroBanco(QStringLiteral("A cópia da tabela %1 não confere com a origem (os valores diferem); nada "
                                           "foi alterado no destino.")
                                .arg(r.tabela));
    }
    transacao.confirmar();
    return resumos;
}

void gravarBancoEmArquivo(const QSqlDatabase &db, const QString &arquivo)
{
    if (QFileInfo::exists(arquivo))
        throw ErroBanco(QStringLiteral("Já existe uma base de dados em %1.").arg(arquivo));
    if (DriverBanco::de(db).gravarEmArquivo(db, arquivo))
        return;
    try {
        auto novo = ConexaoBanco::abrirCriando(arquivo);
        CopiaEntreBancos(db, novo->db()).copiar();
    } catch (...) {
        QFile::remove(arquivo);
        QFile::remove(arquivo + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace kelpa
