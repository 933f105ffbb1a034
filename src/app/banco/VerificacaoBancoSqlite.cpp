/*
 * Decides whether an SQLite file may serve as a KELPA database. It compares the file's tables and
 * columns, upper-cased into a table-to-columns map, with a reference map built once from the
 * schema script the program carries. motivoRecusa checks integrity, foreign triggers and views,
 * then the schema, and returns a reason in Portuguese. It is lenient with older files, whose
 * tables come from a fixed list and may lack the columns the upgrade adds. Lighter checks
 * recognise a KELPA database, another program's database, one needing the upgrade, or a file with
 * no SQLite header. A last helper settles a leftover rollback journal.
 */
#include "VerificacaoBancoSqlite.h"

#include "CopiaEntreBancos.h"

#include "DriverBanco.h"

#include "ConexaoBanco.h"
#include "Consulta.h"
#include "CriacaoBanco.h"
#include "ErroBanco.h"
#include "Transacao.h"

#include "app/Versao.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <atomic>

namespace kelpa {

namespace {

using Esquema = QMap<QString, QSet<QString>>; // upper-case table → upper-case columns

// Tables every version of KELPA has had.
const QStringList &tabelasDeTodasAsVersoes()
{
    static const QStringList tabelas = {
        QStringLiteral("OPERADORAS"), QStringLiteral("LISTAOPERADORAS"), QStringLiteral("PESSOAS"),
        QStringLiteral("DADOSPESSOAS"), QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("CADASTRO"),
        QStringLiteral("DADOSBASICOS"), QStringLiteral("RESPONSAVEIS"), QStringLiteral("QUADROADMINISTRADORES"),
        QStringLiteral("QUADRODEPENDENCIAS"), QStringLiteral("ADMINISTRADORES"), QStringLiteral("DIRETORRELACOES"),
        QStringLiteral("QUADROPARTICIPACOES"), QStringLiteral("PARTICIPACOES"), QStringLiteral("QUADROPARTICIPADAS"),
        QStringLiteral("PARTICIPADAS"), QStringLiteral("DEPENDENCIAS"), QStringLiteral("ATIVOS"),
        QStringLiteral("ATIVOS_VINCULADOS"), QStringLiteral("QUADRORECEITASDESPESASUF"),
        QStringLiteral("RECEITASDESPESASUF"), QStringLiteral("DESPESAS_COMERC_VALOR"),
        QStringLiteral("PLANOCONTASVALOR"), QStringLiteral("PROVISOESTECNICAS"), QStringLiteral("DADOSGERENCIAIS"),
        QStringLiteral("VALIDACAO"), QStringLiteral("CONSTS"), QStringLiteral("TB_BEMCODIGO"),
        QStringLiteral("TB_DESPESAS_COMERC")};
    return tabelas;
}

// Columns the upgrade adds to those tables: an older database may lack them.
const QSet<QString> &colunasDaAtualizacao()
{
    static const QSet<QString> colunas = {
        QStringLiteral("CONSTS.VERSAOKELPA"), QStringLiteral("CONSTS.DTVERSAOKELPA"),
        QStringLiteral("DADOSGERENCIAIS.QT_FUNC"), QStringLiteral("PROVISOESTECNICAS.VL_PROV_REMISSAO"),
        QStringLiteral("PROVISOESTECNICAS.VL_PROV_REM_CURTO"), QStringLiteral("PROVISOESTECNICAS.VL_PROV_REM_LONGO"),
        QStringLiteral("PROVISOESTECNICAS.VL_PROV_REM_OUTRAS"),
        QStringLiteral("ADMINISTRADORES.LG_RESPONSAVEL_TECNICO"),
        QStringLiteral("ADMINISTRADORES.LG_TIPO_RESPONSAVEL_TECNICO"), QStringLiteral("ADMINISTRADORES.CD_CRM_CRO"),
        QStringLiteral("TB_BEMCODIGO.LG_FUNDO"), QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA.LG_ALTR_TRAM")};
    return colunas;
}

Esquema lerEsquema(const QSqlDatabase &db)
{
    Esquema esquema;
    Consulta tabelas(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    tabelas.executar();
    // The table names are collected before any column query runs, so the two queries never step at
    // the same time.
    QStringList nomes;
    while (tabelas.proxima())
        nomes << tabelas.texto(QStringLiteral("name"));
    for (const QString &nome : nomes) {
        Consulta colunas(db, QStringLiteral("SELECT name FROM pragma_table_info(:TABELA)"));
        colunas.bind(QStringLiteral(":TABELA"), nome);
        colunas.executar();
        // The entry is made even for a table with no columns. Both the table names and the column
        // names are upper-cased, so later comparisons ignore case.
        QSet<QString> &c = esquema[nome.toUpper()];
        while (colunas.proxima())
            c.insert(colunas.texto(QStringLiteral("name")).toUpper());
    }
    return esquema;
}

// The tables and columns of this version, from the schema the programs carry.
const Esquema &esquemaAtual()
{
    // Built once, on first use. The counter gives the temporary in-memory connection a name no
    // other connection uses.
    static const Esquema esquema = [] {
        static std::atomic<int> numero{0};
        const QString nome = QStringLiteral("kelpa-referencia-%1").arg(++numero);
        Esquema lido;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (db.open()) {
                QFile f(QStringLiteral(":/db/esquema.sql"));
                // If the script cannot be read, the in-memory database stays without tables. The
                // map then comes back empty, and motivoRecusa refuses every file.
                if (f.open(QIODevice::ReadOnly))
                    for (const QString &comando : CriacaoBanco::separarComandos(QString::fromUtf8(f.readAll())))
                        executarSql(db, comando);
                lido = lerEsquema(db);
                db.close();
            }
        }
        // The inner block has already destroyed db, so Qt no longer holds the connection when it
        // is removed.
        QSqlDatabase::removeDatabase(nome);
        return lido;
    }();
    return esquema;
}

} // namespace

QString VerificacaoBancoSqlite::motivoRecusa(const QSqlDatabase &db)
{
    try {
        // A damaged page anywhere, not only in the structure quick_check looks at.
        Consulta integridade(db, QStringLiteral("PRAGMA integrity_check(1)"));
        // With the argument 1, at most one problem row comes back. An intact file answers the
        // single word ok, and the reason quotes the first problem found.
        if (!integridade.primeira() || integridade.valor(0).toString() != QLatin1String("ok"))
            return QStringLiteral("o arquivo está danificado (%1)").arg(integridade.valor(0).toString());

        Consulta outros(db, QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')"));
        if (outros.primeira())
            return QStringLiteral("o arquivo tem %1 que não é do KELPA: %2")
                .arg(outros.texto(QStringLiteral("type")) == QLatin1String("view") ? QStringLiteral("uma visão")
                                                                                  : QStringLiteral("um gatilho"),
                     outros.texto(QStringLiteral("name")));

        const Esquema esquema = lerEsquema(db);
        const Esquema &atual = esquemaAtual();
        if (atual.isEmpty())
            return QStringLiteral("o esquema de referência não pôde ser lido");
        // The file counts as this version only when CONSTS has VERSAOKELPA and the first row's
        // value equals versaoPrograma(). A file written by another version is checked by the
        // older, lenient rules.
        bool daVersaoAtual = false;
        if (esquema.value(QStringLiteral("CONSTS")).contains(QStringLiteral("VERSAOKELPA"))) {
            Consulta versao(db, QStringLiteral("SELECT VersaoKelpa FROM CONSTS"));
            daVersaoAtual = versao.primeira() && versao.valor(0).toString() == versaoPrograma();
        }
        // For this version, every table of the reference is required. Otherwise only the historic
        // list is required, though each listed table must still have the reference's columns for
        // it.
        const QStringList exigidas = daVersaoAtual ? atual.keys() : tabelasDeTodasAsVersoes();
        for (const QString &tabela : exigidas) {
            if (!esquema.contains(tabela))
                return QStringLiteral("falta a tabela %1").arg(tabela);
            for (const QString &coluna : atual.value(tabela)) {
                // For example, an older file lacking DADOSGERENCIAIS.QT_FUNC passes, but one
                // lacking any other reference column of DADOSGERENCIAIS is refused.
                if (!daVersaoAtual && colunasDaAtualizacao().contains(tabela + u'.' + coluna))
                    continue;
                if (!esquema.value(tabela).contains(coluna))
                    return QStringLiteral("falta a coluna %1 da tabela %2").arg(coluna, tabela);
            }
        }
    } catch (const ErroBanco &e) {
        // A failure while reading is itself a reason to refuse.
        return QStringLiteral("o arquivo não pôde ser lido (%1)").arg(e.textoCompleto());
    }
    return {};
}

bool VerificacaoBancoSqlite::pareceBaseKelpa(const QSqlDatabase &db)
{
    try {
        // Through the store's driver: the command line opens server databases too.
        QSet<QString> tabelas;
        // Names are upper-cased so a match ignores case.
        for (const QString &t : DriverBanco::de(db).tabelas(db))
            tabelas.insert(t.toUpper());
        // A few tables only: a damaged database is for the job to report, not for this check.
        for (const char *t : {"CONSTS", "OPERADORAS", "PESSOAS"})
            if (!tabelas.contains(QLatin1String(t)))
                return false;
        return true;
    } catch (const ErroBanco &) {
        return false; // not a database at all
    }
}

bool VerificacaoBancoSqlite::deOutroPrograma(const QSqlDatabase &db)
{
    // Not wrapped in try: an ErroBanco from reading reaches the caller. A database without tables
    // gives false.
    const QStringList tabelas = DriverBanco::de(db).tabelas(db);
    return !tabelas.isEmpty() && CopiaEntreBancos::tabelasPresentes(db).isEmpty();
}

bool VerificacaoBancoSqlite::precisaAtualizacao(const QSqlDatabase &db)
{
    try {
        const QStringList colunas = DriverBanco::de(db).colunas(db, QStringLiteral("CONSTS"));
        // True when no column of CONSTS matches VersaoKelpa, in any case.
        return std::none_of(colunas.cbegin(), colunas.cend(),
                            [](const QString &c) { return c.compare(QLatin1String("VersaoKelpa"), Qt::CaseInsensitive) == 0; });
    } catch (const ErroBanco &) {
        // An unreadable database is not reported as needing the upgrade.
        return false;
    }
}

bool VerificacaoBancoSqlite::pareceArquivoSqlite(const QString &arquivo)
{
    QFile f(arquivo);
    // Sixteen bytes are compared: the fifteen characters and the NUL after them. A shorter file
    // reads fewer bytes and fails.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

bool VerificacaoBancoSqlite::desfazerGravacaoInterrompida(const QString &arquivo)
{
    const QString diario = arquivo + QStringLiteral("-journal");
    // No journal means nothing to undo.
    if (!QFileInfo::exists(diario))
        return true;
    try {
        // Reading plays a hot journal back. One that was never made hot (the writer
        // died before touching the database) is SQLite's to discard: a write that
        // changes nothing (the same user version) lets it do so.
        auto conexao = ConexaoBanco::abrir(arquivo);
        // The first read is what makes SQLite play back a hot journal.
        Consulta(conexao->db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).executar();
        if (QFileInfo::exists(diario)) {
            Consulta versao(conexao->db(), QStringLiteral("PRAGMA user_version"));
            // A missing row writes 0.
            const qint64 numero = versao.primeira() ? versao.valor(0).toLongLong() : 0;
            Transacao transacao(conexao->db());
            executarSql(conexao->db(), QStringLiteral("PRAGMA user_version = %1").arg(numero));
            transacao.confirmar();
        }
    } catch (const ErroBanco &) {
        // Told by the caller: the journal is still there.
    }
    // Errors were swallowed; only whether the journal is still there decides.
    return !QFileInfo::exists(diario);
}

} // namespace kelpa
