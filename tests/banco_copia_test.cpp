// Copying a whole KELPA database into another store: what arrives is what was there
// (table by table, value by value), a target with data is refused unless it is to be
// replaced, and a copy that fails anywhere leaves the target as it was.

#include "apoio/BancoTemporario.h"
#include "apoio/BaseServidorTemporaria.h"
#include "apoio/Demonstracao.h"
#include "apoio/FalhaPlantada.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/LeitorTabela.h"
#include "app/banco/ErroBanco.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::BaseServidorTemporaria;

namespace {

// Encodes one value on its own, so two values can be compared by their bytes; equal bytes mean the
// copy's check takes them as the same value.
QByteArray canonico(const QVariant &v)
{
    QByteArray saida;
    CopiaEntreBancos::acrescentarCanonico(saida, v);
    return saida;
}

// Adds up the row counts of every table, for comparison with the progress callback's last report.
qint64 totalLinhas(const QList<ResumoTabela> &resumos)
{
    qint64 n = 0;
    for (const ResumoTabela &r : resumos)
        n += r.linhas;
    return n;
}

// Compares position by position, so both lists must name the tables in the same order; the size is
// asserted first so that at() never reads past the shorter list, and each row and sum failure
// names its table.
void esperarIguais(const QList<ResumoTabela> &a, const QList<ResumoTabela> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a.at(i).tabela, b.at(i).tabela);
        EXPECT_EQ(a.at(i).linhas, b.at(i).linhas) << a.at(i).tabela.toStdString();
        EXPECT_EQ(a.at(i).soma, b.at(i).soma) << a.at(i).tabela.toStdString();
    }
}

// The demo operator with every quarter, as `init --demo` leaves it.
struct Origem {
    BancoTemporario banco;
    // The source is filled in the constructor, so every test that builds an Origem starts from the
    // same demo data.
    Origem() { teste::criarDemonstracaoCompleta(banco.db()); }
};

// An empty SQLite file of its own.
struct DestinoVazio {
    // Declared before the connection: members are built in declaration order, so the folder exists
    // when the file is created in it, and destroyed in reverse, so the connection closes before
    // the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<ConexaoBanco> conexao = ConexaoBanco::abrirCriando(dir.filePath(QStringLiteral("Kelpa.db")));
    // The handle belongs to the connection and is only usable while this DestinoVazio lives.
    QSqlDatabase db() const { return conexao->db(); }
};

} // namespace

// Pairs that must encode alike across a file store and a server (integer as real, int and bigint,
// date and ISO text) and pairs that must stay apart (NULL, text against number, one last digit,
// accents).
TEST(CanonicoCopia, ValoresIguaisEmQualquerMotorEDiferentesQuandoDiferem)
{
    struct Caso {
        const char *nome;
        QVariant a;
        QVariant b;
        bool iguais;
    };
    const QList<Caso> casos = {
        {"inteiro guardado como real", QVariant(qint64(5)), QVariant(5.0), true},
        {"int e bigint", QVariant(int(-7)), QVariant(qint64(-7)), true},
        {"data do servidor e texto do arquivo", QVariant(QDate(2006, 4, 1)), QVariant(QStringLiteral("2006-04-01")), true},
        {"real exato", QVariant(1234.56), QVariant(1234.56), true},
        {"NULL não é texto vazio", QVariant(), QVariant(QStringLiteral("")), false},
        {"NULL não é zero", QVariant(), QVariant(0), false},
        {"texto com algarismos não é número", QVariant(QStringLiteral("5")), QVariant(5), false},
        {"último algarismo do real", QVariant(0.1), QVariant(0.1 + 1e-16), false},
        {"acentos em UTF-8", QVariant(QStringLiteral("São Paulo")), QVariant(QStringLiteral("Sao Paulo")), false},
        // A value cannot run into the next one: the length goes with the text.
        {"fronteira entre valores", QVariant(QStringLiteral("a;tb")), QVariant(QStringLiteral("a")), false},
    };
    // Each case is compared both ways at once: equal bytes must go with iguais true, different
    // bytes with false, and the case name tells which one failed.
    for (const Caso &c : casos)
        EXPECT_EQ(canonico(c.a) == canonico(c.b), c.iguais) << c.nome;
    // Rows are built by appending values one after another, so "a;tb" alone must not encode to the
    // same bytes as "a" followed by "b".
    EXPECT_NE(canonico(QStringLiteral("a;tb")), canonico(QStringLiteral("a")) + canonico(QStringLiteral("b")));
}

// A table's sum: SHA-256 over the sorted SHA-256 digests of its rows' canonical forms,
// so that the rows' order does not count and every value does.
TEST(ResumoTabela, ASumIgnoresTheRowsOrderAndFollowsEveryValue)
{
    // Three rows, one with a NULL and one with non-ASCII text, so the sum covers both.
    const QStringList linhas = {QStringLiteral("('345678', '1.1', 'F', '11')"), QStringLiteral("('345678', '1.2', 'T', NULL)"),
                                QStringLiteral("('999999', 'São 9', 'F', '19')")};
    const QString tabela = QStringLiteral("TB_MAPA_IMPORTACAO");
    // Inserts the listed rows in the order given, letting the two databases hold the same rows in
    // different orders.
    const auto preencher = [&](const BancoTemporario &banco, const QList<int> &ordem) {
        for (int i : ordem)
            banco.sql(QStringLiteral("INSERT INTO TB_MAPA_IMPORTACAO (CD_OPER, CD_CONTA_ORIGEM, LG_PREFIXO, CD_CONTA_REFERENCIA) VALUES ")
                      + linhas.at(i));
    };
    BancoTemporario a;
    BancoTemporario b;
    preencher(a, {0, 1, 2});
    preencher(b, {2, 0, 1});
    // Both databases answer with the same count and sum although their rows went in as 0,1,2 and
    // 2,0,1.
    const ResumoTabela resumo = CopiaEntreBancos::resumir(a.db(), tabela);
    EXPECT_EQ(resumo.linhas, 3);
    EXPECT_EQ(resumo, CopiaEntreBancos::resumir(b.db(), tabela));

    // Worked out here from the rows as the store gives them.
    const QStringList colunas = DriverBanco::de(a.db()).colunas(a.db(), tabela);
    // The table is read again row by row through the driver's own reader, so the sum can be
    // rebuilt independently of resumir.
    const auto leitor = DriverBanco::de(a.db()).leitorTabela(a.db(), tabela, colunas);
    QList<QByteArray> digestos;
    while (leitor->proxima()) {
        QByteArray linha;
        leitor->acrescentarCanonico(linha);
        digestos << QCryptographicHash::hash(linha, QCryptographicHash::Sha256);
    }
    // Sorting the digests is what takes the rows' order out of the sum.
    std::sort(digestos.begin(), digestos.end());
    // join() puts the digests end to end with no separator; each SHA-256 digest is 32 bytes long,
    // so the boundaries stay fixed.
    EXPECT_EQ(resumo.soma, QCryptographicHash::hash(digestos.join(), QCryptographicHash::Sha256));

    // One value changes while the row count stays at three, so only the sum can tell the tables
    // apart.
    b.sql(QStringLiteral("UPDATE TB_MAPA_IMPORTACAO SET CD_CONTA_REFERENCIA = '12' WHERE CD_CONTA_ORIGEM = '1.2'"));
    EXPECT_NE(CopiaEntreBancos::resumir(b.db(), tabela).soma, resumo.soma);
}

TEST(CopiaEntreBancos, CopiaTudoParaUmArquivoVazioComOsMesmosValores)
{
    Origem origem;
    DestinoVazio destino;
    // Collects every (done, total) pair that the copy reports.
    QList<std::pair<qint64, qint64>> passos;
    CopiaEntreBancos copia(origem.banco.db(), destino.db());
    copia.setProgresso([&](const QString &, qint64 feitas, qint64 total) { passos.append({feitas, total}); });
    // copiar() returns the summary of each table it copied, checked below both against the source
    // and against the target read back.
    const QList<ResumoTabela> copiadas = copia.copiar();

    const QList<ResumoTabela> naOrigem = CopiaEntreBancos::resumirTudo(origem.banco.db());
    esperarIguais(copiadas, naOrigem);
    esperarIguais(CopiaEntreBancos::resumirTudo(destino.db()), naOrigem);
    // One summary for each table in the KELPA list, none missing and none extra.
    EXPECT_EQ(copiadas.size(), CopiaEntreBancos::tabelasKelpa().size());
    // The demo's own rows went too, not only the starting rows.
    QSqlQuery q(destino.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR WHERE CD_OPER = '345678'")) && q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    // The last report must show every source row done out of the same total, so the count includes
    // every table.
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.last().first, totalLinhas(naOrigem));
    EXPECT_EQ(passos.last().second, totalLinhas(naOrigem));
}

TEST(CopiaEntreBancos, DestinoComDadosSoESubstituidoQuandoPedido)
{
    Origem origem;
    // The starting rows alone come from creation; the extra operator added below is a row the
    // source does not have.
    BancoTemporario destino; // a KELPA database with its starting rows
    destino.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('999999')"));
    const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(destino.db());

    CopiaEntreBancos recusada(origem.banco.db(), destino.db());
    try {
        // Without setSubstituir the copy must refuse before writing anything, with the message the
        // class exposes for that case.
        recusada.copiar();
        FAIL() << "a base com dados foi aceita sem substituição";
    } catch (const ErroEntrada &e) {
        EXPECT_EQ(e.mensagem(), CopiaEntreBancos::mensagemDestinoOcupado());
    }
    esperarIguais(CopiaEntreBancos::resumirTudo(destino.db()), antes);

    CopiaEntreBancos substituicao(origem.banco.db(), destino.db());
    // The same target is accepted once replacement is asked for.
    substituicao.setSubstituir(true);
    substituicao.copiar();
    esperarIguais(CopiaEntreBancos::resumirTudo(destino.db()), CopiaEntreBancos::resumirTudo(origem.banco.db()));
    // The extra operator is gone, so the target was replaced rather than merged into.
    EXPECT_EQ(destino.escalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORAS WHERE CD_OPER = '999999'")).toInt(), 0);
}

TEST(CopiaEntreBancos, FalhaEmQualquerPontoDeixaODestinoComoEstava)
{
    Origem origem;
    const QList<ResumoTabela> daOrigem = CopiaEntreBancos::resumirTudo(origem.banco.db());

    struct Caso {
        const char *nome;
        bool vazio; // an empty file (the schema is created in the copy) or a database to replace
        std::function<void(CopiaEntreBancos &)> preparar;
        std::function<void(const QSqlDatabase &)> sabotar; // on the target, before the copy
    };
    // Each case fails in a different place: inside one table, after the schema was made in an
    // empty file, or in the check after writing.
    const QList<Caso> casos = {
        {"interrompida no meio de uma tabela", false,
         [](CopiaEntreBancos &c) {
             // Throws from inside the progress callback at the first report of rows done in
             // PLANOCONTASVALOR; the exception has to leave copiar() with the target rolled back.
             c.setProgresso([](const QString &tabela, qint64 feitas, qint64) {
                 if (tabela == QLatin1String("PLANOCONTASVALOR") && feitas > 0)
                     throw ErroBanco(QStringLiteral("interrompida"));
             });
         },
         {}},
        {"esquema criado e depois interrompida", true,
         [](CopiaEntreBancos &c) {
             // Throws once more than half the rows are done: with a total of 1000, the report of
             // 501 is the first to throw.
             c.setProgresso([](const QString &, qint64 feitas, qint64 total) {
                 if (feitas > total / 2)
                     throw ErroBanco(QStringLiteral("interrompida"));
             });
         },
         {}},
        // The database changes what it is given: the check after the copy sees it.
        {"valor alterado ao gravar", false, {},
         [](const QSqlDatabase &db) {
             // On every insert into PESSOAS the trigger appends a space to one person's name, so
             // what is stored differs from what was sent.
             teste::plantarGatilho(db, QStringLiteral("altera"), QStringLiteral("INSERT"), QStringLiteral("PESSOAS"),
                                   QStringLiteral("UPDATE PESSOAS SET NM_PSOA = NM_PSOA || ' ' WHERE ID_PSOA = 0"));
         }},
        {"linha perdida ao gravar", false, {},
         [](const QSqlDatabase &db) {
             // Deletes the SP row as soon as it is inserted, leaving the table one row short.
             teste::plantarGatilho(db, QStringLiteral("perde"), QStringLiteral("INSERT"), QStringLiteral("TB_UFs"),
                                   QStringLiteral("DELETE FROM TB_UFs WHERE CD_UF = 'SP'"), QStringLiteral("NEW.CD_UF = 'SP'"));
         }},
        {"coluna da origem ausente no destino", false, {},
         [](const QSqlDatabase &db) { QSqlQuery(db).exec(QStringLiteral("ALTER TABLE CONSTS DROP COLUMN cntUltimoComando")); }},
    };
    // Both targets are built fresh for each case, and only the one the case names is used.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        BancoTemporario substituivel;
        DestinoVazio vazio;
        const QSqlDatabase destino = c.vazio ? vazio.db() : substituivel.db();
        if (c.sabotar)
            c.sabotar(destino);
        // The table list is taken as well as the sums, so tables created by a failed copy into an
        // empty file would show.
        const QStringList tabelasAntes = destino.tables();
        const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(destino);
        CopiaEntreBancos copia(origem.banco.db(), destino);
        // Replacement is asked for in every case, so refusing an occupied target is never what
        // makes the copy fail.
        copia.setSubstituir(true);
        if (c.preparar)
            c.preparar(copia);
        // Erro is asked for rather than one subtype, because the cases fail at different points.
        EXPECT_THROW(copia.copiar(), Erro);
        EXPECT_EQ(destino.tables(), tabelasAntes);
        esperarIguais(CopiaEntreBancos::resumirTudo(destino), antes);
    }
    // ... and the source is never touched.
    esperarIguais(CopiaEntreBancos::resumirTudo(origem.banco.db()), daOrigem);
}

TEST(CopiaEntreBancos, RecusaBaseDeOutroProgramaEAPropriaOrigem)
{
    Origem origem;
    DestinoVazio alheio;
    // A table that is not a KELPA table makes the target a database of another program.
    QSqlQuery(alheio.db()).exec(QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER)"));
    EXPECT_THROW(CopiaEntreBancos(origem.banco.db(), alheio.db()).copiar(), ErroEntrada);
    // The refused target keeps its own table and gains none.
    EXPECT_EQ(alheio.db().tables(), QStringList{QStringLiteral("CLIENTES")});

    // Source and target are the same database; this is refused even when replacement is allowed.
    CopiaEntreBancos mesma(origem.banco.db(), origem.banco.db());
    mesma.setSubstituir(true);
    EXPECT_THROW(mesma.copiar(), ErroEntrada);

    DestinoVazio vazio;
    // An empty file is not a KELPA source, so it is refused before the target is looked at.
    EXPECT_THROW(CopiaEntreBancos(vazio.db(), alheio.db()).copiar(), ErroEntrada); // no KELPA source
}

TEST(CopiaEntreBancos, IdaEVoltaPeloServidorDaOsMesmosDados)
{
    // Runs only when a PostgreSQL server for tests is configured; otherwise the test is skipped
    // with that reason.
    if (!BaseServidorTemporaria::disponivel())
        GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
    Origem origem;
    const QList<ResumoTabela> daOrigem = CopiaEntreBancos::resumirTudo(origem.banco.db());
    BaseServidorTemporaria servidor;

    CopiaEntreBancos ida(origem.banco.db(), servidor.db());
    // The summaries of a file store and of a server must match table by table, so the canonical
    // form has to hold across both stores.
    esperarIguais(ida.copiar(), daOrigem);
    esperarIguais(CopiaEntreBancos::resumirTudo(servidor.db()), daOrigem);
    // A second copy is refused: the server now holds KELPA data.
    EXPECT_THROW(CopiaEntreBancos(origem.banco.db(), servidor.db()).copiar(), ErroEntrada);

    DestinoVazio volta;
    // The way back goes from the server into a new empty file and must again equal the original
    // source.
    esperarIguais(CopiaEntreBancos(servidor.db(), volta.db()).copiar(), daOrigem);
    esperarIguais(CopiaEntreBancos::resumirTudo(volta.db()), daOrigem);

    // The server's counters go on after the numbers copied.
    QSqlQuery q(servidor.db());
    // The driver's error text is printed if the insert fails.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TA_ConstraintKelpa (ConstraintName) VALUES ('nova')")))
        << q.lastError().text().toStdString();

    // Interrupted on the server: the server keeps what it had.
    const QList<ResumoTabela> noServidor = CopiaEntreBancos::resumirTudo(servidor.db());
    // Copies into the server, which already holds data, and stops past half the rows.
    CopiaEntreBancos interrompida(volta.db(), servidor.db());
    interrompida.setSubstituir(true);
    interrompida.setProgresso([](const QString &, qint64 feitas, qint64 total) {
        if (feitas > total / 2)
            throw ErroBanco(QStringLiteral("interrompida"));
    });
    // The callback's ErroBanco must come out of copiar() as it was thrown.
    EXPECT_THROW(interrompida.copiar(), ErroBanco);
    esperarIguais(CopiaEntreBancos::resumirTudo(servidor.db()), noServidor);
}

// A server takes a copy's rows as one stream of text: whatever a value holds must
// arrive as it left, and come back so.
TEST(CopiaEntreBancos, TextosENumerosDificeisVaoAoServidorEVoltamIguais)
{
    if (!BaseServidorTemporaria::disponivel())
        GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
    // Texts holding tabs, line breaks, backslashes and the sequence \N, an empty text beside a
    // NULL, and real numbers that must keep every digit.
    const struct {
        QVariant texto;
        QVariant valor;
    } casos[] = {
        {QStringLiteral("tab\tno meio"), 0.1},
        {QStringLiteral("linha\nnova e\rretorno"), -1234567.891},
        {QStringLiteral("barra \\ e \\N e \\t escritas"), 1e-300},
        {QStringLiteral("acentuação: São João, ç, ã"), 9007199254740993.0},
        {QStringLiteral(""), 0.30000000000000004},
        {QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Double))},
        {QStringLiteral("|pipes|e;pontos;"), 1.7976931348623157e308},
    };
    // The source is always a file store here, whatever store the tests default to.
    BancoTemporario origem(BancoTemporario::Local::Arquivo);
    int numero = 0;
    for (const auto &c : casos) {
        QSqlQuery q(origem.db());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, DE_VLDC_TEXT_UM, VL_VLDC_VALO_UM) "
                                             "VALUES ('123456', ?, ?, ?)")));
        // Each row takes the next sequence number, from 1 up, so reading back in that order
        // follows the order of the cases.
        q.addBindValue(++numero);
        q.addBindValue(c.texto);
        q.addBindValue(c.valor);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    const QList<ResumoTabela> daOrigem = CopiaEntreBancos::resumirTudo(origem.db());

    BaseServidorTemporaria servidor;
    esperarIguais(CopiaEntreBancos(origem.db(), servidor.db()).copiar(), daOrigem);
    esperarIguais(CopiaEntreBancos::resumirTudo(servidor.db()), daOrigem);
    DestinoVazio volta;
    // The copy back from the server has its summaries checked on the next line rather than here.
    CopiaEntreBancos(servidor.db(), volta.db()).copiar();
    esperarIguais(CopiaEntreBancos::resumirTudo(volta.db()), daOrigem);

    QSqlQuery lido(volta.db());
    ASSERT_TRUE(lido.exec(QStringLiteral("SELECT DE_VLDC_TEXT_UM FROM VALIDACAO ORDER BY NR_VLDC_SEQL")));
    for (const auto &c : casos) {
        ASSERT_TRUE(lido.next());
        // toString() turns a NULL into an empty text, so isNull() is checked as well to keep NULL
        // apart from "".
        EXPECT_EQ(lido.value(0).toString(), c.texto.toString());
        EXPECT_EQ(lido.isNull(0), c.texto.isNull());
    }
}
