// Upgrade of databases of older versions, built from the SQL scripts in
// fixtures/esquema: the schema each version lacked, the rows the migration writes,
// the transmission states it re-marks, and what a second connection (must not) do.

#include "apoio/BancoTemporario.h"
#include "esquema_apoio.h"

#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "esquema/AlteracaoEsquemaPostgres.h"
#include "esquema/AlteracaoEsquemaSqlite.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/ChavesIdentificacao.h"
#include "esquema/LinhasMigracao.h"
#include "esquema/Migracao.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::BaseAntiga;
using kelpa::teste::lerFixture;

namespace {

// Lists compared as standard strings, so that a failure prints readable text.
using Textos = std::vector<std::string>;
// Converts each entry in order, so two lists compare equal only with the same items in the same
// order; an empty list gives an empty vector.
Textos textos(const QStringList &lista)
{
    Textos r;
    for (const QString &s : lista)
        r.push_back(s.toStdString());
    return r;
}

// Reads the user tables from sqlite_master and leaves out SQLite's own "sqlite_" tables, sorted by
// name; if the query fails, next() is false and the list comes back empty, so this only gives
// results on a file database.
QStringList tabelas(const QSqlDatabase &db)
{
    QStringList r;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Column name (upper case) -> "type|not null|position in the primary key".
std::map<std::string, std::string> colunas(const QSqlDatabase &db, const QString &tabela)
{
    // Keys are upper-cased, so the same column spelled in another case in the old file and in the
    // new database counts as one entry. Example: "cd_oper TEXT(6) NOT NULL" as the first key
    // column becomes CD_OPER -> "TEXT(6)|1|1".
    std::map<std::string, std::string> r;
    QSqlQuery q(db);
    // "notnull" is quoted because it is a keyword in SQLite. The table name is pasted into the
    // text, so it must not contain a single quote.
    q.exec(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info('%1')").arg(tabela));
    while (q.next())
        r[q.value(0).toString().toUpper().toStdString()] =
            QStringLiteral("%1|%2|%3").arg(q.value(1).toString()).arg(q.value(2).toInt()).arg(q.value(3).toInt()).toStdString();
    return r;
}

QStringList ordemColunas(const QSqlDatabase &db, const QString &tabela)
{
    QStringList r;
    QSqlQuery q(db);
    // Sorted by cid, the declared position, with names kept as stored, so both the order and the
    // case of names count in a comparison.
    q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(tabela));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList chavesEstrangeiras(const QSqlDatabase &db, const QString &tabela)
{
    QStringList r;
    QSqlQuery q(db);
    // Ordering by id, then seq, lists the columns of a multi-column key in key order. Only the
    // referenced table is upper-cased; a row renders as, for example, "CADASTRO.CD_OPER>CD_OPER".
    q.exec(QStringLiteral("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('%1') ORDER BY id, seq").arg(tabela));
    while (q.next())
        r << q.value(0).toString().toUpper() + u'.' + q.value(1).toString() + u'>' + q.value(2).toString();
    return r;
}

// The whole schema as SQLite keeps it: tables, indexes and their statements; on the
// server, every table's statement as its catalogue rebuilds it.
QStringList esquema(const QSqlDatabase &db)
{
    QStringList r;
    // A server has no sqlite_master, so its tables are listed and each one's statement is rebuilt
    // through the driver; only a file database takes the sqlite_master branch below.
    const DriverBanco &driver = DriverBanco::de(db);
    if (!driver.ehArquivo()) {
        for (const QString &tabela : driver.tabelas(db))
            r << driver.comandoCriacao(db, tabela);
        return r;
    }
    QSqlQuery q(db);
    // Ordering by type, then name, makes the list independent of the order in which the upgrade
    // created things. Automatic indexes have a NULL statement and appear with empty text after
    // their name.
    q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        r << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    return r;
}

// Every row of every table but the findings, in storage order, with storage classes.
QStringList conteudo(const QSqlDatabase &db)
{
    QStringList r;
    for (const QString &tabela : tabelas(db)) {
        // The findings table is skipped because the upgrade empties it at every connection; the
        // tests check its row count separately.
        if (tabela.compare(QLatin1String("VALIDACAO"), Qt::CaseInsensitive) == 0)
            continue;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela));
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Each value carries the name of the type the driver returned, so a value whose
                // text stays the same but whose storage class changes still shows as a difference.
                valores << (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + u':' + v.toString());
            }
            r << tabela + u'|' + valores.join(u'|');
        }
    }
    return r;
}

QString flag(const BaseAntiga &base, const QString &tabela, const QString &coluna, const QString &data)
{
    // Table, column and date are pasted into the SQL text. The state of the first matching row is
    // returned. When no row matches, escalar records a test failure and this returns an empty
    // string.
    return base.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM %1 WHERE %2 = '%3'").arg(tabela, coluna, data)).toString();
}

// The tables that the upgrade steps create when a database lacks them.
const char *const tabelasDaAtualizacao[] = {
    "SaldoAcumuladoTrimestre", "SaldoAcumuladoAno", "RL_MUNICIPIO_ATUACAO_OPERADORA", "TP_ITEMSALDO",
    "TB_FluxoCaixaValor",      "TA_FluxoCaixa",     "TB_IdadeSaldoValor",             "TA_IdadeSaldo",
};

// The current schema, as a new database has it.
const BancoTemporario &bancoNovo()
{
    // A function-local static: it is built on the first call and shared by every test in the
    // process, so callers only read from it.
    static BancoTemporario banco;
    return banco;
}

// One version from the etapas list, paired with the baseAtualizada that the first upgrade of that
// version must report.
struct CasoVersao {
    const char *versao;
    bool baseAtualizada;
};

// gtest uses this to print a case in failure messages as its version text alone.
void PrintTo(const CasoVersao &caso, std::ostream *saida)
{
    *saida << caso.versao;
}

// Has no body of its own; it exists only to carry the CasoVersao parameter.
class AtualizacaoPorVersao : public ::testing::TestWithParam<CasoVersao>
{
};

} // namespace

TEST_P(AtualizacaoPorVersao, BringsTheSchemaToTheCurrentOneAndASecondConnectionChangesNothing)
{
    KELPA_SO_ARQUIVO("uma base de versão antiga só existe em arquivo: no servidor a base já nasce com o esquema atual");
    const CasoVersao caso = GetParam();
    BaseAntiga base(caso.versao);
    const QSqlDatabase atual = bancoNovo().db();
    // Index statements are captured before the upgrade. Rows with NULL sql, which are automatic
    // indexes, are excluded because they have no text to look up afterwards.
    QStringList indicesAntes;
    {
        QSqlQuery q(base.db());
        q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (q.next())
            indicesAntes << q.value(0).toString();
    }

    // The versions "anterior", 3.0.1 and 3.0.4 expect true and 3.1.0 and 4.0.0 expect false, per
    // the instantiation below.
    const AtualizacaoBase::Resultado primeiro = AtualizacaoBase::executar(base.db());
    EXPECT_EQ(primeiro.baseAtualizada, caso.baseAtualizada);
    // Whatever version the file started at, CONSTS ends with exactly one row, holding version
    // 2007.2 dated 2007-01-01.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT VersaoKelpa || ' ' || DtVersaoKelpa FROM CONSTS")).toString(),
              QStringLiteral("2007.2 2007-01-01"));
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM CONSTS")).toInt(), 1);
    // The first upgrade leaves the findings table empty, even in versions whose data scripts
    // filled it.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt(), 0);

    // Every table the steps add is there; every table of the file has the current columns.
    QStringList tabelasDepois = tabelas(base.db());
    // Checked case-insensitively, because the upgrade may create a table under a spelling that
    // differs from the list.
    for (const char *t : tabelasDaAtualizacao)
        EXPECT_TRUE(tabelasDepois.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    // Only tables present in both databases are compared column by column. The loop above already
    // covers the tables that the upgrade must add.
    for (const QString &t : tabelas(atual)) {
        if (!tabelasDepois.contains(t, Qt::CaseInsensitive))
            continue;
        SCOPED_TRACE(t.toStdString());
        std::map<std::string, std::string> esperadas = colunas(atual, t);
        // Created by the upgrade, the region's transmission state is one character wide.
        if (t == QLatin1String("RL_MUNICIPIO_ATUACAO_OPERADORA") && colunas(base.db(), t)["LG_ALTR_TRAM"] == "TEXT(1)|0|0")
            esperadas["LG_ALTR_TRAM"] = "TEXT(1)|0|0";
        // The whole map must match: type, NOT NULL and key position of every column. A missing or
        // extra column fails here too.
        EXPECT_EQ(colunas(base.db(), t), esperadas);
        EXPECT_EQ(textos(chavesEstrangeiras(base.db(), t)), textos(chavesEstrangeiras(atual, t)));
    }
    // Findings are inserted by position: their column order is the current one.
    EXPECT_EQ(textos(ordemColunas(base.db(), QStringLiteral("VALIDACAO"))), textos(ordemColunas(atual, QStringLiteral("VALIDACAO"))));
    // The named keys exist, and they are enforced.
    for (const char *nome : {"TB_FluxoCaixaValor_PK", "TA_FluxoCaixa_PK", "TB_FluxoCaixaValor_TA_FluxoCaixa_FK",
                             "TB_IdadeSaldoValor_PK", "TA_IdadeSaldo_PK", "TB_IdadeSaldoValor_TA_IdadeSaldo_FK"})
        EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%CONSTRAINT %1 %'")
                                   .arg(QLatin1String(nome)))
                      .toInt(),
                  1)
            << nome;
    // With no parent row in TA_IdadeSaldo yet, the child insert must raise ErroBanco, which shows
    // that the foreign key is enforced on this connection and not only declared.
    EXPECT_THROW(base.sql(QStringLiteral("INSERT INTO TB_IdadeSaldoValor VALUES ('345678', '01', '2006-04-01', '2006-01-01', 1, 'N')")),
                 ErroBanco);
    base.sql(QStringLiteral("INSERT INTO TA_IdadeSaldo VALUES ('01', '2006-01-01', 'A vencer', 'A', NULL)"));
    // Once the parent row exists, the same child row goes in.
    base.sql(QStringLiteral("INSERT INTO TB_IdadeSaldoValor VALUES ('345678', '01', '2006-04-01', '2006-01-01', 1, 'N')"));
    // This row differs from the one above only in its fifth value (2 against 1). The duplicate-key
    // error therefore means that value is outside the primary key, while the columns before it
    // form the key.
    EXPECT_THROW(base.sql(QStringLiteral("INSERT INTO TB_IdadeSaldoValor VALUES ('345678', '01', '2006-04-01', '2006-01-01', 2, 'N')")),
                 ErroBanco);
    // Indexes the file had are still there, rebuilt tables included.
    EXPECT_FALSE(indicesAntes.isEmpty());
    // Each old index must appear exactly once, with byte-identical SQL. A table rebuilt without
    // its index, or with the index rebuilt twice, fails here.
    for (const QString &indice : indicesAntes) {
        QSqlQuery q(base.db());
        // The statement is bound rather than pasted into the SQL, because index text can contain
        // quotes.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql = :SQL"));
        q.bindValue(QStringLiteral(":SQL"), indice);
        // ASSERT ends the test here, because a failed lookup would make the count meaningless.
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << indice.toStdString();
    }

    // Between connections the rows of 2005 are transmitted and a validation runs.
    base.sql(QStringLiteral("UPDATE CADASTRO SET LG_ALTR_TRAM = 'T'"));
    // Marking rows as transmitted and adding a finding simulates use between connections. A second
    // run that re-marked states or kept findings would then show up in the comparisons below.
    base.sql(QStringLiteral("UPDATE DESPESAS_COMERC_VALOR SET LG_ALTR_TRAM = 'T'"));
    // This finding has to disappear after the next run, yet conteudo skips this table, so only the
    // count check at the end sees it.
    base.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, DE_VLDC_TEXT_UM) VALUES ('345678', 1, 'achado')"));
    // Snapshots are taken after the simulated use, so the second run must leave exactly this
    // state.
    const QStringList esquemaAntes = esquema(base.db());
    const QStringList conteudoAntes = conteudo(base.db());

    // Passing this object in lets the test read every ALTER or CREATE that the upgrade sent
    // through it. An empty list means the second connection made no schema change.
    AlteracaoEsquemaSqlite alteracao(base.db());
    // A database whose version record is already current must report false, and must not rewrite
    // the schema, the content or the transmission states.
    const AtualizacaoBase::Resultado segundo = AtualizacaoBase::executar(base.db(), alteracao);
    EXPECT_FALSE(segundo.baseAtualizada);
    EXPECT_EQ(textos(alteracao.comandosEnviados()), Textos());
    EXPECT_EQ(textos(esquema(base.db())), textos(esquemaAntes));
    EXPECT_EQ(textos(conteudo(base.db())), textos(conteudoAntes));
    // The findings are emptied again at each connection, even though nothing else changes.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt(), 0);
    // The 'T' written at 309 survives, so the second run did not re-mark 2005 rows as changed.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM CADASTRO WHERE LG_ALTR_TRAM <> 'T'")).toInt(), 0);
}

// The name generator turns dots into underscores because gtest accepts only letters, digits and
// underscores in test names. For example, "3.0.1" becomes "3_0_1", while "anterior" stays as it
// is.
INSTANTIATE_TEST_SUITE_P(Versoes, AtualizacaoPorVersao,
                         ::testing::Values(CasoVersao{"anterior", true}, CasoVersao{"3.0.1", true},
                                           CasoVersao{"3.0.4", true}, CasoVersao{"3.1.0", false},
                                           CasoVersao{"4.0.0", false}),
                         [](const ::testing::TestParamInfo<CasoVersao> &parametro) {
                             std::string nome = parametro.param.versao;
                             for (char &c : nome)
                                 if (c == '.')
                                     c = '_';
                             return nome;
                         });

// The oldest fixture runs every schema script and data script in etapas, so every upgrade step
// applies.
TEST(AtualizacaoBase, ABaseBefore300GetsEveryStep)
{
    BaseAntiga base("anterior");
    EXPECT_TRUE(AtualizacaoBase::executar(base.db()).baseAtualizada);

    // Share quantities became floats, with their values.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT typeof(QT_ACAO) || ' ' || QT_ACAO FROM PARTICIPACOES")).toString(),
              QStringLiteral("real 1500.0"));
    // escalar reads only the first row. The sum must still be 1300.0 after the column type
    // changed, which shows the values were carried over.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT QT_ACAO + QT_TOTL_ACAO_PTPD FROM PARTICIPADAS")).toDouble(), 1300.0);
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT typeof(QT_TOTL_ACAO_OPER) FROM QUADROPARTICIPACOES")).toString(),
              QStringLiteral("real"));
    // The version column is widened to TEXT(255) as part of the steps for bases before 3.0.0.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT type FROM pragma_table_info('CONSTS') WHERE name = 'VersaoKelpa'")).toString(),
              QStringLiteral("TEXT(255)"));

    // Transmission states: from 2005 on everything is "changed after transmission".
    struct Caso {
        const char *tabela;
        const char *data;
        const char *esperado;
    };
    // Each table is probed on either side of 2005-01-01. Rows dated 2004-12-31 or 2004-10-01 keep
    // 'T', and rows dated 2005-01-01 become 'A'.
    const Caso casos[] = {
        {"CADASTRO", "2004-12-31", "T"},          {"CADASTRO", "2005-01-01", "A"},
        {"DADOSBASICOS", "2004-12-31", "T"},      {"DADOSBASICOS", "2005-01-01", "A"},
        {"DADOSPESSOAS", "2004-12-31", "T"},      {"DADOSPESSOAS", "2005-01-01", "A"},
        {"PROVISOESTECNICAS", "2004-10-01", "T"}, {"PROVISOESTECNICAS", "2005-01-01", "A"},
        {"PLANOCONTASVALOR", "2004-10-01", "T"},  {"PLANOCONTASVALOR", "2005-01-01", "A"},
        {"QUADRORECEITASDESPESASUF", "2004-10-01", "T"}, {"QUADRORECEITASDESPESASUF", "2005-01-01", "A"},
    };
    // All of these tables are looked up by DT_INIC_VIGN; the balance tables later use
    // DT_INIC_VIGN_SALDO instead.
    for (const Caso &c : casos)
        EXPECT_EQ(flag(base, QString::fromLatin1(c.tabela), QStringLiteral("DT_INIC_VIGN"), QString::fromLatin1(c.data)),
                  QString::fromLatin1(c.esperado))
            << c.tabela << " " << c.data;
    // These tables are checked only for their 2005 row, which must read 'A'.
    for (const char *t : {"ADMINISTRADORES", "ATIVOS_VINCULADOS", "DADOSGERENCIAIS", "DEPENDENCIAS", "DESPESAS_COMERC_VALOR",
                          "DIRETORRELACOES", "PARTICIPACOES", "PARTICIPADAS", "QUADROADMINISTRADORES", "QUADRODEPENDENCIAS",
                          "QUADROPARTICIPACOES", "QUADROPARTICIPADAS", "RECEITASDESPESASUF", "RESPONSAVEIS",
                          "TELEFONESPESSOAS"})
        EXPECT_EQ(flag(base, QString::fromLatin1(t), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")),
                  QStringLiteral("A"))
            << t;
    // Persons and assets are not period-bound: untouched.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS WHERE LG_ALTR_TRAM = 'T'")).toInt(), 2);

    // Selling expenses of 2005 refer to the 2005 item list; older ones keep theirs.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT DT_INIC_VIGN_DESP FROM DESPESAS_COMERC_VALOR WHERE DT_INIC_VIGN = '2005-01-01'"))
                  .toString(),
              QStringLiteral("2005-01-01"));
    // The 2004-10-01 expense row keeps its link to the 2001-01-01 item list, so only rows from
    // 2005 on are pointed at the new list.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT DT_INIC_VIGN_DESP FROM DESPESAS_COMERC_VALOR WHERE DT_INIC_VIGN = '2004-10-01'"))
                  .toString(),
              QStringLiteral("2001-01-01"));

    // Asset kinds: the obsolete code is gone, the listed ones are written afresh, in order.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_BEMCODIGO")).toInt(), 58);
    // Codes 9999 and 1006 are both absent. The rowid order of the first six rows (1001 to 1005,
    // then 1007) shows that the table was written afresh in list order, with 1006 left out.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_BEMCODIGO WHERE CD_BEM IN ('9999', '1006')")).toInt(), 0);
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT group_concat(CD_BEM, ' ') FROM (SELECT CD_BEM FROM TB_BEMCODIGO ORDER BY rowid "
                                          "LIMIT 6)"))
                  .toString(),
              QStringLiteral("1001 1002 1003 1004 1005 1007"));
    struct Bem {
        const char *codigo;
        const char *linha;
    };
    // Names are compared as UTF-8 text, character for character, with their spacing and
    // punctuation exactly as written into the table.
    const Bem bens[] = {
        {"1001", "Títulos de emissão do tesouro nacional|C|0"},
        {"1005", "Quotas fundo invest.in.Excl./Títulos Federais|X|1"},
        {"1013", "Debêntures de distribuição pública;|S|0"},
        {"1025", "80%recibos de depósito cooperado|O|1"},
        {"2017", "Ações,bônus,recibos e certificados balcão/CVM|C|0"},
        {"2023", "Certificado de depósito -valor mobiliário/BDR|O|0"},
        {"3018", "Imóveis (Líquido de Depreciação)|I|0"},
        {"3042", "Quotas de Fundos de Invest Imobiliários|I|0"},
    };
    for (const Bem &b : bens)
        EXPECT_EQ(base.escalar(QStringLiteral("SELECT NM_BEM || '|' || CD_INDICADOR || '|' || LG_FUNDO FROM TB_BEMCODIGO "
                                              "WHERE CD_BEM = '%1'")
                                   .arg(QLatin1String(b.codigo)))
                      .toString(),
                  QString::fromUtf8(b.linha));
    // Storage classes are checked for all 58 rows: any LG_FUNDO that is not stored as an integer,
    // or any CD_BEM not stored as text, makes the count nonzero.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_BEMCODIGO WHERE typeof(LG_FUNDO) <> 'integer' "
                                          "OR typeof(CD_BEM) <> 'text'"))
                  .toInt(),
              0);
    // The flag summed over all rows must total 18.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT SUM(LG_FUNDO) FROM TB_BEMCODIGO")).toInt(), 18);
    // The asset that referred to code 1001 still does, and the code still exists.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS A JOIN TB_BEMCODIGO B ON B.CD_BEM = A.CD_BEM")).toInt(), 1);

    // The items of profits or losses, version 2005.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_ITEMSALDO WHERE DT_INIC_VIGN_SALDO = '2005-01-01'")).toInt(), 8);
    // Item 07 is checked in full, including its sign letter N and the long hint text.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT DE_ITEM_SALDO || '|' || TP_SINAL_ITEM || '|' || DE_HINT_SALDO FROM TP_ITEMSALDO "
                                          "WHERE CD_ITEM_SALDO = '07'"))
                  .toString(),
              QStringLiteral("(-) Lucro incorporado ao capital social|N|Informar a parcela do Lucro Acumulado incorporada ao "
                             "capital social, conforme decisão em assembléia geral ou alteração contratual."));
    // All eight 2005 items are listed in rowid order with their sign letters, so both the order of
    // insertion and each sign are pinned.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT group_concat(CD_ITEM_SALDO || TP_SINAL_ITEM, ' ') FROM "
                                          "(SELECT * FROM TP_ITEMSALDO ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("01N 02N 03P 04A 05N 06A 07N 08A"));
}

// The hints must match exactly, including their carriage-return line breaks.
TEST(AtualizacaoBase, TheSellingExpenseItemsHaveTheirExactHints)
{
    BaseAntiga base("anterior");
    AtualizacaoBase::executar(base.db());
    const QString cr(QChar(13));
    // The common opening shared by the four hints that list subaccounts. Each case appends its own
    // account list.
    const QString inicio = QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes ") + cr
                           + QStringLiteral("subcontas do Plano de Contas Padrão (RDC n.º 38, de 27/10/00 ") + cr
                           + QStringLiteral("e suas posteriores alterações):") + cr;
    struct Caso {
        const char *codigo;
        const char *descricao;
        const char *tipo;
        QString dica;
    };
    const Caso casos[] = {
        {"010", "Despesas de Comercialização na modalidade de pré-pagamento", "M",
         inicio + QStringLiteral("431111, 431121, 431131, 431141, 431311, 431321.")},
        {"020", "Despesas de Comercialização em outras modalidades", "M",
         inicio + QStringLiteral("431112, 431122, 431132, 431142, 43115, 431312, 431322 e 43134.")},
        {"025", "Variação de Comissões Diferidas", "M",
         QStringLiteral("Corresponde à conta 4331 do Plano de Contas Padrão (RDC n.º 38, ") + cr
             + QStringLiteral("de 27/10/00 e suas posteriores alterações).")},
        {"030", "Despesas de Comercialização na modalidade de pré-pagamento", "O",
         inicio + QStringLiteral("431211, 431221, 431231, 431241, 431411, 431421.")},
        {"040", "Despesas de Comercialização em outras modalidades", "O",
         inicio + QStringLiteral("431212, 431222, 431232, 431242, 43125, 431412, 431422 e 43144.")},
        {"045", "Variação de Comissões Diferidas", "O",
         QStringLiteral("Corresponde à conta 4332 do Plano de Contas Padrão (RDC n.º 38, ") + cr
             + QStringLiteral("de 27/10/00 e suas posteriores alterações).")},
    };
    // Only the 2005 rows of plan type '20' are read, in rowid order, so the cases must also match
    // the order of insertion.
    QSqlQuery q(base.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CD_DESPESA, DE_DESPESA, TP_DESPESA, DE_HINT_DESPESA_COMERC FROM TB_DESPESAS_COMERC "
                                      "WHERE ID_TIPO_PLANO = '20' AND DT_INIC_VIGN_DESP = '2005-01-01' ORDER BY rowid")));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // ASSERT stops the test if there are fewer than six rows, instead of reading past the end.
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(q.value(3).toString(), c.dica);
        EXPECT_FALSE(q.value(3).toString().contains(u'\n'));
    }
    // No seventh row may exist.
    EXPECT_FALSE(q.next());
    // The items of the older list are left as they are.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT DE_HINT_DESPESA_COMERC FROM TB_DESPESAS_COMERC WHERE DT_INIC_VIGN_DESP = "
                                          "'2001-01-01'"))
                  .toString(),
              QStringLiteral("Lista de 2001"));
}

TEST(AtualizacaoBase, A301BaseGetsTheRegionStateAndTheLaterStepsOnly)
{
    // This version already has the columns from the 3.0.0 block, so that block must be skipped
    // while the later steps still run.
    BaseAntiga base("3.0.1");
    AlteracaoEsquemaSqlite alteracao(base.db());
    EXPECT_TRUE(AtualizacaoBase::executar(base.db(), alteracao).baseAtualizada);
    // The 3.0.0 block was skipped: no column of it was sent, the code tables kept their rows.
    for (const QString &comando : alteracao.comandosEnviados())
        EXPECT_FALSE(comando.contains(QLatin1String("ADMINISTRADORES")) || comando.contains(QLatin1String("PARTICIPACOES")))
            << comando.toStdString();
    // The exact statement, table-name spelling included, must be among those sent.
    EXPECT_TRUE(alteracao.comandosEnviados().contains(
        QStringLiteral("ALTER TABLE RL_Municipio_Atuacao_operadora ADD COLUMN LG_ALTR_TRAM TEXT(1)")));
    // The code tables keep the fixture's two rows, unlike the oldest base, where they are
    // rewritten as 58 rows.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT group_concat(CD_BEM) FROM TB_BEMCODIGO")).toString(), QStringLiteral("1001,9999"));
    // TP_ITEMSALDO keeps its two fixture rows.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_ITEMSALDO")).toInt(), 2);
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT DE_ITEM_SALDO FROM TP_ITEMSALDO WHERE DT_INIC_VIGN_SALDO = '2005-01-01'")).toString(),
              QStringLiteral("Lucros distribuídos"));
    // The region's new state: "N", then "A" from 2005 on.
    EXPECT_EQ(flag(base, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2004-12-31")),
              QStringLiteral("N"));
    // The state column is new in this version, so rows before 2005 get 'N' and rows from 2005 on
    // get 'A'.
    EXPECT_EQ(flag(base, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")),
              QStringLiteral("A"));
    // Balances: empty values become 0 and "N"; the item list date decides the state.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM SaldoAcumuladoTrimestre WHERE VL_ITEM_SALDO IS NULL")).toInt(), 0);
    // Balances are keyed by the item list date DT_INIC_VIGN_SALDO: a 2004-12-31 list stays 'T' and
    // a 2005-01-01 list becomes 'A'.
    EXPECT_EQ(flag(base, QStringLiteral("SaldoAcumuladoTrimestre"), QStringLiteral("DT_INIC_VIGN_SALDO"), QStringLiteral("2004-12-31")),
              QStringLiteral("T"));
    EXPECT_EQ(flag(base, QStringLiteral("SaldoAcumuladoTrimestre"), QStringLiteral("DT_INIC_VIGN_SALDO"), QStringLiteral("2005-01-01")),
              QStringLiteral("A"));
    // SQLite renders a real zero as "0.0", so "0.0N" shows that an empty yearly balance became the
    // real value 0 with state 'N'.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT VL_SALDO_FINAL_ANO || LG_ALTR_TRAM FROM SaldoAcumuladoAno")).toString(),
              QStringLiteral("0.0N"));
}

TEST(AtualizacaoBase, A304BaseGetsTheSellingExpensesAndTheStatesButKeepsTheRegion)
{
    // A 3.0.4 file already has the region's state column, which the upgrade must keep.
    BaseAntiga base("3.0.4");
    EXPECT_TRUE(AtualizacaoBase::executar(base.db()).baseAtualizada);
    // The existing state is kept: 'T' before 2005, and 'A' only where the 2005 re-marking applies.
    EXPECT_EQ(flag(base, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2004-12-31")),
              QStringLiteral("T"));
    EXPECT_EQ(flag(base, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")),
              QStringLiteral("A"));
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_DESPESAS_COMERC WHERE DT_INIC_VIGN_DESP = '2005-01-01'")).toInt(), 6);
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT group_concat(CD_BEM) FROM TB_BEMCODIGO")).toString(), QStringLiteral("1001,9999"));
    // The column keeps its TEXT(50) width, so it was not dropped and re-created with TEXT(1).
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT type FROM pragma_table_info('RL_MUNICIPIO_ATUACAO_OPERADORA') "
                                          "WHERE name = 'LG_ALTR_TRAM'"))
                  .toString(),
              QStringLiteral("TEXT(50)"));
}

TEST(AtualizacaoBase, A310BaseGetsTheNewTablesAndNoDataChange)
{
    BaseAntiga base("3.1.0");
    // Only the version record and the empty balances (made 0 at every connection) may change.
    auto semEsperadas = [](const QStringList &linhas) {
        QStringList r;
        for (const QString &l : linhas)
            if (!l.startsWith(QLatin1String("CONSTS|")) && !l.startsWith(QLatin1String("SaldoAcumulado")))
                r << l;
        return textos(r);
    };
    // The snapshot is taken before the upgrade, so every other table must come out row for row the
    // same.
    const Textos antes = semEsperadas(conteudo(base.db()));
    EXPECT_FALSE(AtualizacaoBase::executar(base.db()).baseAtualizada);
    EXPECT_EQ(semEsperadas(conteudo(base.db())), antes);
    // Here the 2005 balance row stays 'T', unlike in the 3.0.1 case, so the re-marking applies
    // only to versions before 3.1.0.
    EXPECT_EQ(flag(base, QStringLiteral("SaldoAcumuladoTrimestre"), QStringLiteral("DT_INIC_VIGN_SALDO"), QStringLiteral("2005-01-01")),
              QStringLiteral("T"));
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT VL_SALDO_FINAL_ANO || LG_ALTR_TRAM FROM SaldoAcumuladoAno")).toString(),
              QStringLiteral("0.0N"));
}

TEST(AtualizacaoBase, A310BaseWithTheNewTablesGetsOnlyTheLongFindingText)
{
    // A 4.0.0 database is relabelled 3.1.0, and its findings table is replaced by the oldest
    // definition. This gives a 3.1.0 file that already has the new tables.
    BaseAntiga base("4.0.0");
    base.sql(QStringLiteral("UPDATE CONSTS SET VersaoKelpa = '3.1.0'"));
    base.sql(QStringLiteral("DROP TABLE VALIDACAO"));
    // Every statement from the oldest script that mentions VALIDACAO is re-run, so the table comes
    // back with its old column types.
    for (const QString &comando : CriacaoBanco::separarComandos(lerFixture(QStringLiteral("anterior_3_0_0.sql"))))
        if (comando.contains(QLatin1String("VALIDACAO")))
            base.sql(comando);
    // Precondition: the finding text must be the short TEXT(255) before the upgrade, or the check
    // at 567 proves nothing.
    ASSERT_EQ(base.escalar(QStringLiteral("SELECT type FROM pragma_table_info('VALIDACAO') WHERE name = 'DE_VLDC_TEXT_UM'")).toString(),
              QStringLiteral("TEXT(255)"));

    AlteracaoEsquemaSqlite alteracao(base.db());
    EXPECT_FALSE(AtualizacaoBase::executar(base.db(), alteracao).baseAtualizada);
    // ASSERT first, because an empty list would make the loop below pass trivially.
    ASSERT_FALSE(alteracao.comandosEnviados().isEmpty());
    for (const QString &comando : alteracao.comandosEnviados())
        EXPECT_TRUE(comando.contains(QLatin1String("VALIDACAO"))) << comando.toStdString();
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT type FROM pragma_table_info('VALIDACAO') WHERE name = 'DE_VLDC_TEXT_UM'")).toString(),
              QStringLiteral("TEXT"));
    // The cash-flow table keeps its one row, so widening the findings column did not touch the
    // other tables.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_FluxoCaixaValor")).toInt(), 1);
}

TEST(AtualizacaoBase, A400BaseChangesNoSchema)
{
    BaseAntiga base("4.0.0");
    const QStringList antes = esquema(base.db());
    AlteracaoEsquemaSqlite alteracao(base.db());
    EXPECT_FALSE(AtualizacaoBase::executar(base.db(), alteracao).baseAtualizada);
    EXPECT_EQ(textos(alteracao.comandosEnviados()), Textos());
    // The one change: each table of operator data gets the unique index of its
    // identifying columns (the database holds no repeated rows).
    QStringList esperado = antes;
    // For each identification key with a named index whose table exists, a line is built in the
    // format that esquema() produces. Example: index X_UK on table T with columns A and B gives
    // "index X_UK CREATE UNIQUE INDEX X_UK ON T (A, B)".
    for (const ChaveIdentificacao &c : ChavesIdentificacao::chaves())
        if (!c.indice.isEmpty() && alteracao.TabelaExiste(c.tabela))
            esperado << QStringLiteral("index %1 CREATE UNIQUE INDEX %1 ON %2 (%3)")
                            .arg(c.indice, c.tabela, c.colunas.join(QStringLiteral(", ")));
    // Both lists are sorted, because the added lines go at the end of the expected list while
    // esquema() orders all lines by type and name.
    esperado.sort();
    QStringList depois = esquema(base.db());
    depois.sort();
    EXPECT_EQ(textos(depois), textos(esperado));

    // The next connection changes nothing at all.
    AlteracaoEsquemaSqlite outra(base.db());
    // A further run against the same file must send nothing and leave the sorted schema as it was
    // after the first.
    AtualizacaoBase::executar(base.db(), outra);
    EXPECT_EQ(textos(outra.comandosEnviados()), Textos());
    QStringList terceira = esquema(base.db());
    terceira.sort();
    EXPECT_EQ(textos(terceira), textos(esperado));
}

TEST(AtualizacaoBase, ConstantsWithoutARowGetOneSoTheStepsRunOnlyOnce)
{
    BaseAntiga base("3.1.0");
    // Without a row in CONSTS the version reads as empty, so the upgrade must treat the file as
    // needing every step.
    base.sql(QStringLiteral("DELETE FROM CONSTS"));
    Migracao migracao(base.db());
    EXPECT_EQ(migracao.LeVersao(), QString());

    // Every step runs: the asset-code table is rewritten to 58 rows and the 2005 rows are
    // re-marked 'A'.
    EXPECT_TRUE(AtualizacaoBase::executar(base.db()).baseAtualizada);
    // Exactly one CONSTS row is written, holding the current version and date.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM CONSTS")).toInt(), 1);
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT VersaoKelpa || ' ' || DtVersaoKelpa FROM CONSTS")).toString(),
              QStringLiteral("2007.2 2007-01-01"));
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_BEMCODIGO")).toInt(), 58);
    EXPECT_EQ(flag(base, QStringLiteral("CADASTRO"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")), QStringLiteral("A"));

    // Transmitted afterwards: the next connection must not mark the rows again.
    base.sql(QStringLiteral("UPDATE CADASTRO SET LG_ALTR_TRAM = 'T'"));
    // That row now records the current version, so the next connection reports false and leaves
    // the 'T' states alone.
    EXPECT_FALSE(AtualizacaoBase::executar(base.db()).baseAtualizada);
    EXPECT_EQ(flag(base, QStringLiteral("CADASTRO"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")), QStringLiteral("T"));
}

TEST(AtualizacaoBase, AFailingMigrationLeavesTheVersionAsItWasSoTheNextConnectionTriesAgain)
{
    BaseAntiga base("3.0.4");
    // Renaming a table that the data steps write to makes the migration raise ErroBanco partway
    // through.
    base.sql(QStringLiteral("ALTER TABLE DESPESAS_COMERC_VALOR RENAME TO DESPESAS_GUARDADAS"));
    EXPECT_THROW(AtualizacaoBase::executar(base.db()), ErroBanco);
    // The version record still reads 3.0.4, so the next connection will run the migration again.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT VersaoKelpa FROM CONSTS")).toString(), QStringLiteral("3.0.4"));
    // The findings row from the fixture is still there, so findings were not cleared by the failed
    // run.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt(), 1);
    // The CADASTRO state is still 'T' after the failure.
    EXPECT_EQ(flag(base, QStringLiteral("CADASTRO"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")), QStringLiteral("T"));
    // The schema steps done stay done.
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TA_IdadeSaldo'")).toInt(), 1);

    // Once the table is restored, the same file upgrades fully: version 2007.2, with 2005 rows
    // re-marked.
    base.sql(QStringLiteral("ALTER TABLE DESPESAS_GUARDADAS RENAME TO DESPESAS_COMERC_VALOR"));
    EXPECT_TRUE(AtualizacaoBase::executar(base.db()).baseAtualizada);
    EXPECT_EQ(base.escalar(QStringLiteral("SELECT VersaoKelpa FROM CONSTS")).toString(), QStringLiteral("2007.2"));
    EXPECT_EQ(flag(base, QStringLiteral("CADASTRO"), QStringLiteral("DT_INIC_VIGN"), QStringLiteral("2005-01-01")), QStringLiteral("A"));
}

TEST(AtualizacaoBase, ANewDatabaseIsCurrentButLosesItsFindingsAndRecordsItsVersion)
{
    BancoTemporario banco;
    // Blanking the date and adding a finding shows that even a current database gets its version
    // date rewritten and its findings removed.
    banco.sql(QStringLiteral("UPDATE CONSTS SET DtVersaoKelpa = NULL"));
    banco.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL) VALUES ('345678', 1)"));
    const QStringList esquemaAntes = esquema(banco.db());

    // The lambda takes a forwarding reference, so the temporary alteration objects built below can
    // bind to it, and the same checks run for either driver.
    const auto atualizar = [&](auto &&alteracao) {
        EXPECT_FALSE(AtualizacaoBase::executar(banco.db(), alteracao).baseAtualizada);
        EXPECT_EQ(textos(alteracao.comandosEnviados()), Textos());
    };
    // A file database is checked with the SQLite schema class and a server database with the
    // Postgres one; both must send no commands.
    if (DriverBanco::de(banco.db()).ehArquivo())
        atualizar(AlteracaoEsquemaSqlite(banco.db()));
    else
        atualizar(AlteracaoEsquemaPostgres(banco.db()));
    EXPECT_EQ(textos(esquema(banco.db())), textos(esquemaAntes));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt(), 0);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT VersaoKelpa || ' ' || DtVersaoKelpa FROM CONSTS")).toString(),
              QStringLiteral("2007.2 2007-01-01"));
}

TEST(AtualizacaoBase, ANewDatabaseHoldsTheSameCodeRowsAsAnUpgradedOne)
{
    KELPA_SO_ARQUIVO("compara com uma base de versão antiga, que só existe em arquivo, na ordem em que o arquivo guarda as linhas");
    BaseAntiga base("anterior");
    // The old 2001 expense list is removed, so only the rows that the upgrade writes remain to
    // compare with a new database.
    base.sql(QStringLiteral("DELETE FROM TB_DESPESAS_COMERC"));
    AtualizacaoBase::executar(base.db());
    for (const char *consulta :
         {"SELECT CD_BEM, NM_BEM, CD_INDICADOR, LG_FUNDO FROM TB_BEMCODIGO ORDER BY rowid",
          "SELECT CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, DE_ITEM_SALDO, TP_SINAL_ITEM, DE_HINT_SALDO FROM TP_ITEMSALDO ORDER BY rowid",
          "SELECT ID_TIPO_PLANO, DT_INIC_VIGN_DESP, CD_DESPESA, DE_DESPESA, TP_DESPESA, DE_HINT_DESPESA_COMERC "
          "FROM TB_DESPESAS_COMERC ORDER BY rowid"}) {
        SCOPED_TRACE(consulta);
        // Each value is prefixed with its type name, so a mismatch in storage class fails even
        // where the text agrees.
        auto linhas = [&](const QSqlDatabase &db) {
            QStringList r;
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QString::fromLatin1(consulta)));
            while (q.next()) {
                QStringList valores;
                for (int i = 0; i < q.record().count(); ++i)
                    valores << QString::fromLatin1(q.value(i).typeName()) + u':' + q.value(i).toString();
                r << valores.join(u'|');
            }
            return r;
        };
        const QStringList novas = linhas(bancoNovo().db());
        // Guards against both sides being empty, which would make the equality below pass with
        // nothing compared.
        EXPECT_FALSE(novas.isEmpty());
        EXPECT_EQ(textos(novas), textos(linhas(base.db())));
    }
    // The three row lists have 58, 8 and 6 entries, the same counts the upgrade tests find in
    // TB_BEMCODIGO, TP_ITEMSALDO and the 2005 expense items.
    EXPECT_EQ(linhasBemCodigo().size(), 58);
    EXPECT_EQ(linhasItemSaldo().size(), 8);
    EXPECT_EQ(linhasDespesasComerc().size(), 6);
}

TEST(AtualizacaoBase, ConnectingSetsTheWorkingStateFromTheUpgrade)
{
    struct Caso {
        const char *versao; // empty: a new database
        bool baseAtualizada;
    };
    // An empty version string selects a new database. The test *c.versao below checks its first
    // character to choose the branch.
    for (const Caso &c : {Caso{"anterior", true}, Caso{"", false}}) {
        SCOPED_TRACE(c.versao);
        std::unique_ptr<BaseAntiga> antiga;
        std::unique_ptr<BancoTemporario> nova;
        QString diretorio;
        if (*c.versao) {
            antiga = std::make_unique<BaseAntiga>(c.versao);
            // The connection is released here, before DtConexao connects to the same file.
            antiga->fechar();
            diretorio = antiga->diretorio();
        } else {
            nova = std::make_unique<BancoTemporario>();
            nova->fechar();
            diretorio = nova->diretorio();
        }
        const QString ini = diretorio + QStringLiteral("Kelpa.ini");
        Configuracao::garantirArquivo(ini, diretorio);
        // Only the new database is pointed at the ini file written into its directory.
        if (nova)
            nova->apontarIni(ini);
        EstadoTrabalho estado;
        ASSERT_TRUE(estado.configuracao().LeConfiguracao(ini));
        DtConexao conexao(estado);
        conexao.Conecta();
        // The working state must carry the upgrade's result: true for the oldest file and false
        // for a new database. Both must end at version 2007.2 dated 2007-01-01.
        EXPECT_EQ(estado.baseAtualizada(), c.baseAtualizada);
        EXPECT_EQ(estado.versaoBase().Versao, QStringLiteral("2007.2"));
        EXPECT_EQ(estado.versaoBase().DataVersao, QDate(2007, 1, 1));
    }
}

TEST(AtualizacaoBase, CommandLineUpgradePrintsTheVersionBeforeAndAfter)
{
    BaseAntiga base("3.0.1");
    base.fechar();
    QProcess cli;
    // The command-line tool runs as a separate process against the closed file's directory.
    cli.start(QStringLiteral(KELPA_CLI), {QStringLiteral("upgrade"), QStringLiteral("--dir"), base.diretorio()});
    // Waits at most 60 seconds. A timeout fails the test here, before the output is read.
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString saida = QString::fromUtf8(cli.readAllStandardOutput());
    // On a nonzero exit code, the error output is printed alongside the failure.
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Versão antes: 3.0.1\n"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Versão depois: 2007.2 de 01/01/2007\n"))) << saida.toStdString();
    // 3.0.1 is older than 3.1.0, so the report says "sim".
    EXPECT_TRUE(saida.contains(QStringLiteral("Base de versão anterior a 3.1.0: sim\n"))) << saida.toStdString();

    // A second run finds a current database.
    cli.start(QStringLiteral(KELPA_CLI), {QStringLiteral("upgrade"), QStringLiteral("--dir"), base.diretorio()});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString segunda = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0);
    // The second run sees the version that the first one wrote and reports "não".
    EXPECT_TRUE(segunda.contains(QStringLiteral("Versão antes: 2007.2\n"))) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("Base de versão anterior a 3.1.0: não\n"))) << segunda.toStdString();
}

TEST(AtualizacaoBase, CommandLineUpgradeExitCodes)
{
    // An empty directory holds no database file, which triggers the "no database" error.
    QTemporaryDir vazio;
    BaseAntiga semConstantes("anterior");
    // Dropping CONSTS leaves the tool no version record to read.
    semConstantes.sql(QStringLiteral("DROP TABLE CONSTS"));
    semConstantes.fechar();
    struct Caso {
        QStringList argumentos;
        int saida;
        const char *erro;
    };
    // An empty directory and an unknown option both exit with code 2. A database without CONSTS
    // exits with code 3 and names that table in its error output.
    const Caso casos[] = {
        {{QStringLiteral("upgrade"), QStringLiteral("--dir"), vazio.path()}, 2, "não há base de dados"},
        {{QStringLiteral("upgrade"), QStringLiteral("--bogus")}, 2, "opção desconhecida"},
        {{QStringLiteral("upgrade"), QStringLiteral("--dir"), semConstantes.diretorio()}, 3, "CONSTS"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumentos.join(u' ').toStdString());
        QProcess cli;
        cli.start(QStringLiteral(KELPA_CLI), c.argumentos);
        // Each run gets the same 60-second limit. ASSERT stops the test if the process does not
        // finish in time.
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), c.saida);
        const QString erro = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
}
