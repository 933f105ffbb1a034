/*
 * Checks the database layer on its own: opening, which never creates a file, against creating,
 * which refuses an existing one; the schema and starting rows that creation leaves; Consulta
 * binding values and reading columns by name; errors that carry the driver's text; nested
 * Transacao commits and rollbacks; and the CSV reader and script splitter used in creation. Each
 * test builds its own temporary database or folder, so no state passes from one test to the next.
 */
#include "apoio/BancoTemporario.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/LeitorCsv.h"
#include "app/banco/Transacao.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

TEST(ConexaoBanco, OpeningNeverCreatesADatabase)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Kelpa.db"));
    // The path does not exist, so opening must fail and leave no file behind.
    EXPECT_THROW(ConexaoBanco::abrir(arquivo), ErroBanco);
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST(ConexaoBanco, OpensPathsWithSpacesAndUriCharacters)
{
    QTemporaryDir dir;
    // The folder name holds a space, a '#' and a '?', and it has to be made before the file can be
    // created in it.
    const QString arquivo = dir.filePath(QStringLiteral("Base #1 ?x/Kelpa.db"));
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    CriacaoBanco::criar(arquivo);
    auto conexao = ConexaoBanco::abrir(arquivo);
    Consulta q(conexao->db(), QStringLiteral("SELECT COUNT(*) FROM TB_UFs"));
    ASSERT_TRUE(q.primeira());
    // A row count read back through the odd path shows the file was created and opened with its
    // starting rows.
    EXPECT_EQ(q.valor(0).toInt(), 27);
    Consulta fk(conexao->db(), QStringLiteral("PRAGMA foreign_keys"));
    ASSERT_TRUE(fk.primeira());
    EXPECT_EQ(fk.valor(0).toInt(), 1);
}

TEST(CriacaoBanco, RefusesAnExistingFileAndLeavesItAlone)
{
    BancoTemporario banco;
    banco.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('999999')"));
    // The file is closed first so that creation meets an existing file on disk, and is reopened
    // afterwards to show the row survived the refused call.
    banco.fechar();
    EXPECT_THROW(CriacaoBanco::criar(banco.arquivo()), ErroBanco);
    banco.reabrir();
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS")).toInt(), 1);
}

TEST(CriacaoBanco, StartingRowsAreTypedAsDeclared)
{
    BancoTemporario banco;
    // Codes with leading zeros stay text; IBGE codes are integers; the version is recorded.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT typeof(CD_OPER) FROM LISTAOPERADORAS WHERE CD_OPER = '001234'")).toString(),
              QStringLiteral("text"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_MUNICIPIOS")).toInt(), 5570);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NM_MUNC FROM TB_MUNICIPIOS WHERE ID_MUNC = 3550308")).toString(),
              QStringLiteral("São Paulo"));
    // Every municipality code was stored as an integer, none as text.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_MUNICIPIOS WHERE typeof(ID_MUNC) <> 'integer'")).toInt(), 0);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT VersaoKelpa || '|' || DtVersaoKelpa FROM CONSTS")).toString(),
              QStringLiteral("2007.2|2007-01-01"));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NM_CENTRAL_CUSTODIA FROM TB_CENTRAL_CUSTODIA WHERE CD_CENTRAL_CUSTODIA = 0")).toString(),
              QStringLiteral("RGI"));
    // Every code the program tests by value exists.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_MODALIDADE WHERE CD_MODL IN "
                                           "('ADMIN','AUTOG','COOPM','COOPO','FILAN','MEGRP','ODGRP','SES')")).toInt(), 8);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_NATUREZAJURIDICA")).toInt(), 12);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_SUBMODALIDADE")).toInt(), 16);
}

TEST(CriacaoBanco, ValidationTableKeepsItsColumnOrder)
{
    BancoTemporario banco;
    const QStringList esperadas = {
        QStringLiteral("CD_OPER"), QStringLiteral("NR_VLDC_SEQL"), QStringLiteral("DE_VLDC_QUAD_UM"), QStringLiteral("DE_VLDC_TEXT_UM"), QStringLiteral("VL_VLDC_VALO_UM"), QStringLiteral("DE_VLDC_QUAD_DOIS"),
        QStringLiteral("DE_VLDC_TEXT_DOIS"), QStringLiteral("VL_VLDC_VALO_DOIS"), QStringLiteral("DE_VLDC_ESTR_CAMP"), QStringLiteral("TP_VLDC"), QStringLiteral("DE_PERI"), QStringLiteral("DE_VLDC_JUST"), QStringLiteral("LG_ALTR_TRAM")};
    // Compared as a list, so the column order counts as well as the names.
    EXPECT_EQ(DriverBanco::de(banco.db()).colunas(banco.db(), QStringLiteral("VALIDACAO")), esperadas);
}

TEST(CriacaoBanco, NamedKeysAreEnforced)
{
    BancoTemporario banco;
    // The parent row comes first so that the valid insert below has a line for its foreign key to
    // reference.
    banco.sql(QStringLiteral("INSERT INTO TA_FluxoCaixa (CD_FLUXO_CAIXA, DT_INIC_VIGN_FLUXO_CAIXA) VALUES ('999', '2007-01-01')"));
    QSqlQuery q(banco.db());
    // Unknown line of the statement: the foreign key refuses it.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO TB_FluxoCaixaValor (CD_OPER, CD_FLUXO_CAIXA, DT_INIC_VIGN, "
                                       "DT_INIC_VIGN_FLUXO_CAIXA) VALUES ('345678', '998', '2007-01-01', '2007-01-01')")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TB_FluxoCaixaValor (CD_OPER, CD_FLUXO_CAIXA, DT_INIC_VIGN, "
                                      "DT_INIC_VIGN_FLUXO_CAIXA) VALUES ('345678', '999', '2007-01-01', '2007-01-01')")));
    // The same line twice in one quarter: the primary key refuses it.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO TB_FluxoCaixaValor (CD_OPER, CD_FLUXO_CAIXA, DT_INIC_VIGN, "
                                       "DT_INIC_VIGN_FLUXO_CAIXA) VALUES ('345678', '999', '2007-01-01', '2007-01-01')")));
    // The keys keep their names, which the upgrade looks for.
    const QString nomes = DriverBanco::de(banco.db()).ehArquivo()
        ? banco.escalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TB_IdadeSaldoValor'")).toString()
        : banco.escalar(QStringLiteral("SELECT GROUP_CONCAT(constraint_name, ' ') FROM information_schema.table_constraints "
                                       "WHERE table_name = LOWER('TB_IdadeSaldoValor')")).toString();
    // Matched without regard to case, since the server catalogue gives the names in its own case.
    EXPECT_TRUE(nomes.contains(QStringLiteral("TB_IdadeSaldoValor_PK"), Qt::CaseInsensitive)) << nomes.toStdString();
    EXPECT_TRUE(nomes.contains(QStringLiteral("TB_IdadeSaldoValor_TA_IdadeSaldo_FK"), Qt::CaseInsensitive)) << nomes.toStdString();
}

TEST(Consulta, DatesTravelAsIsoTextAndComeBackAsDates)
{
    BancoTemporario banco;
    // A QDate is bound as ISO text and an invalid QDate() as NULL, as the next two checks read
    // back.
    Consulta(banco.db(), QStringLiteral("INSERT INTO DADOSBASICOS (CD_OPER, DT_INIC_VIGN, DT_FNDC) VALUES (:O, :D, :F)"))
        .bind(QStringLiteral(":O"), QStringLiteral("345678"))
        .bind(QStringLiteral(":D"), QDate(2006, 4, 1))
        .bind(QStringLiteral(":F"), QDate())
        .executar();
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT DT_INIC_VIGN FROM DADOSBASICOS")).toString(), QStringLiteral("2006-04-01"));
    EXPECT_TRUE(banco.escalar(QStringLiteral("SELECT DT_FNDC FROM DADOSBASICOS")).isNull());

    // Comparing dates as ISO text keeps their order, and data() turns the stored text back into a
    // QDate.
    Consulta q(banco.db(), QStringLiteral("SELECT DT_INIC_VIGN FROM DADOSBASICOS WHERE DT_INIC_VIGN >= :D"));
    q.bind(QStringLiteral(":D"), QVariant(QDate(2006, 1, 1)));
    ASSERT_TRUE(q.primeira());
    EXPECT_EQ(q.data(QStringLiteral("DT_INIC_VIGN")), QDate(2006, 4, 1));
}

TEST(Consulta, ColumnsAreFoundByNameInAnyCaseRowAfterRowAndRunAfterRun)
{
    BancoTemporario banco;
    banco.sql(QStringLiteral("INSERT INTO TB_MAPA_IMPORTACAO (CD_OPER, CD_CONTA_ORIGEM, LG_PREFIXO, CD_CONTA_REFERENCIA) "
                             "VALUES ('345678', '1.1', 'F', '11'), ('345678', '1.2', 'T', '12'), ('999999', '9', 'F', '19')"));
    const QString sql = QStringLiteral("SELECT CD_CONTA_REFERENCIA AS REFERENCIA, CD_CONTA_ORIGEM, LG_PREFIXO FROM TB_MAPA_IMPORTACAO "
                                       "WHERE CD_OPER = :O ORDER BY CD_CONTA_ORIGEM");
    // The same Consulta is bound and executed again on each call; a 'T' prefix flag is marked with
    // '*', and columns are asked for in mixed case, one of them by its alias.
    const auto ler = [&](Consulta &q, const QString &operadora) {
        q.bind(QStringLiteral(":O"), operadora).executar();
        QStringList linhas;
        while (q.proxima())
            linhas << q.texto(QStringLiteral("cd_conta_origem")) + QLatin1Char('>') + q.texto(QStringLiteral("Referencia"))
                          + (q.valor(QStringLiteral("LG_PREFIXO")).toString() == QLatin1String("T") ? QStringLiteral("*") : QString());
        return linhas;
    };
    Consulta q(banco.db(), sql);
    EXPECT_EQ(ler(q, QStringLiteral("345678")), (QStringList{QStringLiteral("1.1>11"), QStringLiteral("1.2>12*")}));
    EXPECT_EQ(ler(q, QStringLiteral("999999")), QStringList{QStringLiteral("9>19")});
    // A column not in the result gives an invalid QVariant rather than throwing.
    EXPECT_FALSE(q.valor(QStringLiteral("CD_OPER")).isValid()); // not among the answer's columns

    // A statement given back and taken again answers by the same names.
    {
        // New Consulta objects built from the same SQL must still find the columns by their names.
        Consulta outra(banco.db(), sql);
        EXPECT_EQ(ler(outra, QStringLiteral("999999")), QStringList{QStringLiteral("9>19")});
    }
    Consulta denovo(banco.db(), sql);
    EXPECT_EQ(ler(denovo, QStringLiteral("345678")).size(), 2);
}

TEST(Consulta, AFailedStatementThrowsWithTheDriversWords)
{
    BancoTemporario banco;
    // The statement fails when the Consulta is constructed, before anything runs.
    EXPECT_THROW(Consulta(banco.db(), QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE")), ErroBanco);
    try {
        executarSql(banco.db(), QStringLiteral("INSERT INTO NADA VALUES (1)"));
        FAIL();
    } catch (const ErroBanco &e) {
        // The detail keeps the driver's message, which names the missing table.
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("NADA")));
    }
}

TEST(Transacao, CommitsOnlyWhenConfirmedAndNests)
{
    BancoTemporario banco;
    const auto contar = [&] { return banco.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS")).toInt(); };
    {
        // Leaving the scope without confirmar() rolls the insert back.
        Transacao t(banco.db());
        banco.sql(QStringLiteral("INSERT INTO OPERADORAS VALUES ('111111')"));
    }
    EXPECT_EQ(contar(), 0);

    try {
        // The error leaves the block before confirmar(), so the insert that had gone through is
        // rolled back as well.
        Transacao t(banco.db());
        banco.sql(QStringLiteral("INSERT INTO OPERADORAS VALUES ('111111')"));
        executarSql(banco.db(), QStringLiteral("INSERT INTO NADA VALUES (1)"));
        t.confirmar();
    } catch (const ErroBanco &) {
    }
    EXPECT_EQ(contar(), 0);

    {
        // The inner transaction is dropped unconfirmed and the outer one confirmed: only 111111
        // stays, a count of 1.
        Transacao externa(banco.db());
        banco.sql(QStringLiteral("INSERT INTO OPERADORAS VALUES ('111111')"));
        {
            Transacao interna(banco.db());
            banco.sql(QStringLiteral("INSERT INTO OPERADORAS VALUES ('222222')"));
        } // the inner part rolls back alone
        externa.confirmar();
    }
    EXPECT_EQ(contar(), 1);
    // Nothing is left open afterwards: a new transaction can start and commit.
    {
        Transacao t(banco.db());
        banco.sql(QStringLiteral("INSERT INTO OPERADORAS VALUES ('333333')"));
        t.confirmar();
    }
    // Reopening shows the commits reached the file: 111111 and 333333, a count of 2.
    banco.reabrir();
    EXPECT_EQ(contar(), 2);
}

TEST(LeitorCsv, ReadsQuotesCommasLineBreaksAndNulls)
{
    // A CRLF header line; a quoted comma, an empty unquoted field, doubled quotes and a line break
    // inside quotes; then a quoted empty field.
    LeitorCsv leitor(QStringLiteral("A,B,C\r\n\"x, y\",,\"diz \"\"oi\"\"\nsegunda\"\n\"\",1,2\n"));
    LeitorCsv::Linha l;
    ASSERT_TRUE(leitor.proxima(l));
    EXPECT_EQ(l.campos, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    ASSERT_TRUE(leitor.proxima(l));
    EXPECT_EQ(l.campos, QStringList({QStringLiteral("x, y"), QString(), QStringLiteral("diz \"oi\"\nsegunda")}));
    // An empty unquoted field is null, unlike a quoted one.
    EXPECT_EQ(l.nulos, QList<bool>({false, true, false}));
    ASSERT_TRUE(leitor.proxima(l));
    EXPECT_EQ(l.nulos.first(), false); // a quoted empty field is an empty text, not null
    EXPECT_FALSE(leitor.proxima(l));
}

TEST(CriacaoBanco, SplitsScriptsAtSemicolonsOutsideQuotes)
{
    // A comment line holding a semicolon, a statement, a semicolon inside quotes and trailing
    // blank lines give exactly two commands, with their final semicolons dropped.
    const QStringList comandos = CriacaoBanco::separarComandos(
        QStringLiteral("-- comentário; não conta\nCREATE TABLE T (A TEXT);\nINSERT INTO T VALUES ('a;b');\n\n"));
    ASSERT_EQ(comandos.size(), 2);
    EXPECT_EQ(comandos.at(1), QStringLiteral("INSERT INTO T VALUES ('a;b')"));
}
