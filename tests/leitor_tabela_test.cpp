// Reading whole tables for a copy, a backup and the check after them: every value comes
// out with the same canonical text whichever engine holds it and whichever way it was
// read, goes into another store as it was, and a reader given up half-way or cut off
// leaves the connection and the target as they were.

#include "apoio/BancoTemporario.h"
#include "apoio/Demonstracao.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/GravacaoEmMassa.h"
#include "app/banco/LeitorTabela.h"
#include "app/banco/Transacao.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

const QStringList kColunas = {QStringLiteral("ID"), QStringLiteral("TX"), QStringLiteral("VL"), QStringLiteral("DT"),
                              QStringLiteral("NR"), QStringLiteral("LG"), QStringLiteral("BT")};

// One row: what goes in, and what every engine must give back for it (null when the
// same as what went in).
struct Caso {
    const char *nome;
    QVariantList valores; // TX, VL, DT, NR, LG, BT
    QVariantList esperados;
};

QVariant nulo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

const QList<Caso> &casos()
{
    static const QList<Caso> lista = {
        {"tudo nulo",
         {nulo(QMetaType::QString), nulo(QMetaType::Double), nulo(QMetaType::QString), nulo(QMetaType::Int),
          nulo(QMetaType::Bool), nulo(QMetaType::QByteArray)},
         {}},
        {"texto vazio, zeros e falso",
         {QStringLiteral(""), 0.0, QStringLiteral("2006-04-01"), 0, false, QByteArray("")},
         {QStringLiteral(""), 0, QStringLiteral("2006-04-01"), 0, 0, QByteArray("")}},
        {"acentos", {QStringLiteral("São João, ç, ã, é — “aspas”"), -0.1, QStringLiteral("1900-01-01"), -1, true, QByteArray("\xff\x00\x01", 3)},
         {QStringLiteral("São João, ç, ã, é — “aspas”"), -0.1, QStringLiteral("1900-01-01"), -1, 1, QByteArray("\xff\x00\x01", 3)}},
        {"tab no meio e o maior real", {QStringLiteral("tab\tno meio"), 1.7976931348623157e308, QStringLiteral("2099-12-31"), 2147483647, true, QByteArray("\t\\")},
         {QStringLiteral("tab\tno meio"), 1.7976931348623157e308, QStringLiteral("2099-12-31"), 2147483647, 1, QByteArray("\t\\")}},
        {"quebras de linha e o menor real", {QStringLiteral("linha\nnova e\rretorno\r\n"), 4.9406564584124654e-324, QStringLiteral("2007-10-01"), -2147483647 - 1, false, QByteArray("\\x41")},
         {QStringLiteral("linha\nnova e\rretorno\r\n"), 4.9406564584124654e-324, QStringLiteral("2007-10-01"), -2147483647 - 1, 0, QByteArray("\\x41")}},
        {"barras invertidas", {QStringLiteral("barra \\ e \\N e \\t e \\\\ escritas"), -1234567.891, QStringLiteral("2005-01-01"), 7, true, QByteArray("\\N")},
         {QStringLiteral("barra \\ e \\N e \\t e \\\\ escritas"), -1234567.891, QStringLiteral("2005-01-01"), 7, 1, QByteArray("\\N")}},
        {"o texto do nulo do COPY", {QStringLiteral("\\N"), 9007199254740993.0, QStringLiteral("2006-07-01"), 1, false, QByteArray("N")},
         {QStringLiteral("\\N"), 9007199254740992.0, QStringLiteral("2006-07-01"), 1, 0, QByteArray("N")}},
        {"só uma barra e um inteiro num real", {QStringLiteral("\\"), 5.0, QStringLiteral("2006-01-01"), 12, true, QByteArray("\\")},
         {QStringLiteral("\\"), 5, QStringLiteral("2006-01-01"), 12, 1, QByteArray("\\")}},
        {"caracteres de controle e o último algarismo", {QStringLiteral("\x01\x08\x0b\x0c\x7f fim"), 0.30000000000000004, QStringLiteral("2006-10-01"), 100, false, QByteArray("\x08\x0b")},
         {QStringLiteral("\x01\x08\x0b\x0c\x7f fim"), 0.30000000000000004, QStringLiteral("2006-10-01"), 100, 0, QByteArray("\x08\x0b")}},
        {"reais grandes e pequenos", {QStringLiteral("  espaços  "), -9.999999999999999e-5, QStringLiteral("2000-02-29"), 3, true, QByteArray(300, 'x')},
         {QStringLiteral("  espaços  "), -9.999999999999999e-5, QStringLiteral("2000-02-29"), 3, 1, QByteArray(300, 'x')}},
        {"inteiro negativo num real", {QStringLiteral("fim"), -42.0, nulo(QMetaType::QString), 4, nulo(QMetaType::Bool), QByteArray("a")},
         {QStringLiteral("fim"), -42, nulo(QMetaType::QString), 4, nulo(QMetaType::Bool), QByteArray("a")}},
    };
    return lista;
}

void criarTabela(const QSqlDatabase &db, const QString &nome)
{
    executarSql(db, DriverBanco::de(db).traduzirEsquema(
                        QStringLiteral("CREATE TABLE %1 (ID INTEGER, TX TEXT(100), VL DOUBLE, DT DATE, NR INTEGER, "
                                       "LG BOOLEAN, BT BLOB)")
                            .arg(nome)));
}

void preencher(const QSqlDatabase &db, const QString &tabela)
{
    int id = 0;
    for (const Caso &c : casos()) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (ID, TX, VL, DT, NR, LG, BT) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(tabela)));
        q.addBindValue(++id);
        for (const QVariant &v : c.valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << c.nome << ": " << q.lastError().text().toStdString();
    }
}

QByteArray canonico(const QVariantList &valores)
{
    QByteArray saida;
    for (const QVariant &v : valores)
        LeitorTabela::acrescentarCanonico(saida, v);
    return saida;
}

// Every row a reader gives, by its ID: the canonical text and the values.
struct Lido {
    QByteArray canonico;
    QVariantList valores;
};
std::map<int, Lido> lerTudo(LeitorTabela &leitor)
{
    std::map<int, Lido> linhas;
    while (leitor.proxima()) {
        Lido l;
        leitor.acrescentarCanonico(l.canonico);
        for (int i = 0; i < leitor.quantidadeColunas(); ++i)
            l.valores << leitor.valor(i);
        linhas[l.valores.at(0).toInt()] = l;
    }
    return linhas;
}

void esperarCasos(const std::map<int, Lido> &lidas)
{
    ASSERT_EQ(lidas.size(), size_t(casos().size()));
    int id = 0;
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.nome);
        const Lido &l = lidas.at(++id);
        QVariantList esperados{id};
        esperados << (c.esperados.isEmpty() ? c.valores : c.esperados);
        EXPECT_EQ(l.canonico, canonico(esperados));
        // The values as another store is given them: each gives the same canonical text,
        // text stays text and a null stays null.
        for (int i = 0; i < esperados.size(); ++i) {
            SCOPED_TRACE(kColunas.at(i).toStdString());
            EXPECT_EQ(canonico({l.valores.at(i)}), canonico({esperados.at(i)}));
            EXPECT_EQ(l.valores.at(i).isNull(), esperados.at(i).isNull());
        }
        for (const int i : {1, 3}) { // text, and a date as the program stores it
            if (!esperados.at(i).isNull()) {
                EXPECT_EQ(l.valores.at(i).typeId(), QMetaType::QString) << kColunas.at(i).toStdString();
            }
        }
    }
}

} // namespace

// The values that break a text format or a number's last digit, read by the store's own
// reader and by Qt's: the same canonical text as the values that went in, on a file and on
// a server alike; then written into another table of the same store and read back.
TEST(LeitorTabela, ValoresDificeisSaemIguaisEmQualquerMotorEPassamAOutraTabela)
{
    BancoTemporario banco;
    const QSqlDatabase db = banco.db();
    criarTabela(db, QStringLiteral("VALORES_LEITOR"));
    preencher(db, QStringLiteral("VALORES_LEITOR"));

    const DriverBanco &driver = DriverBanco::de(db);
    {
        SCOPED_TRACE("leitor do motor");
        const auto leitor = driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR"), kColunas);
        esperarCasos(lerTudo(*leitor));
    }
    {
        SCOPED_TRACE("leitor pelo Qt");
        LeitorTabelaQt leitor(db, QStringLiteral("VALORES_LEITOR"), kColunas, driver.leituraPassoAPasso());
        esperarCasos(lerTudo(leitor));
    }
    {
        SCOPED_TRACE("copiado para outra tabela");
        // Read on one connection, written on another, as a copy does.
        criarTabela(db, QStringLiteral("VALORES_COPIADOS"));
        auto outra = ConexaoBanco::abrirParametros(banco.arquivo());
        Transacao transacao(outra->db());
        {
            const auto leitor = driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR"), kColunas);
            const auto gravacao = outra->driver().gravacaoEmMassa(outra->db(), QStringLiteral("VALORES_COPIADOS"), kColunas);
            while (leitor->proxima())
                gravacao->linhaDe(*leitor);
            gravacao->concluir();
        }
        transacao.confirmar();
        const auto leitor = driver.leitorTabela(db, QStringLiteral("VALORES_COPIADOS"), kColunas);
        esperarCasos(lerTudo(*leitor));
        const ResumoTabela copiado = CopiaEntreBancos::resumir(db, QStringLiteral("VALORES_COPIADOS"), kColunas);
        const ResumoTabela original = CopiaEntreBancos::resumir(db, QStringLiteral("VALORES_LEITOR"), kColunas);
        EXPECT_EQ(copiado.linhas, original.linhas);
        EXPECT_EQ(copiado.soma.toHex(), original.soma.toHex());
    }
}

// A copy stopped in the middle of a table (a failure elsewhere, the user's cancel) drops
// its reader with rows still to come; a table that is not there fails. Either way the
// same connection goes on working, inside a transaction or not.
TEST(LeitorTabela, LeitorLargadoNoMeioOuQueFalhaDeixaAConexaoEmUso)
{
    BancoTemporario banco;
    const QSqlDatabase db = banco.db();
    criarTabela(db, QStringLiteral("VALORES_LEITOR"));
    const DriverBanco &driver = DriverBanco::de(db);
    {
        Transacao transacao(db);
        const auto gravacao = driver.gravacaoEmMassa(db, QStringLiteral("VALORES_LEITOR"), kColunas);
        for (int i = 1; i <= 20000; ++i)
            gravacao->linha({i, QStringLiteral("linha %1").arg(i), i / 100.0, QStringLiteral("2006-04-01"), i, true,
                             QByteArray("b")});
        gravacao->concluir();
        transacao.confirmar();
    }
    {
        Transacao transacao(db);
        {
            const auto leitor = driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR"), kColunas);
            ASSERT_TRUE(leitor->proxima());
            ASSERT_TRUE(leitor->proxima());
        }
        executarSql(db, QStringLiteral("DELETE FROM VALORES_LEITOR WHERE ID > 10"));
        transacao.confirmar();
    }
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALORES_LEITOR")).toInt(), 10);

    // (A server may tell only at the first row.)
    EXPECT_THROW(driver.leitorTabela(db, QStringLiteral("NAO_EXISTE"), kColunas)->proxima(), ErroBanco);
    EXPECT_THROW(driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR"), {QStringLiteral("NAO_EXISTE")})->proxima(),
                 ErroBanco);
    // Given up before its first row.
    driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR"), kColunas).reset();
    EXPECT_THROW(driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR; DROP TABLE X"), kColunas), ErroBanco);
    const auto leitor = driver.leitorTabela(db, QStringLiteral("VALORES_LEITOR"), kColunas);
    int linhas = 0;
    while (leitor->proxima())
        ++linhas;
    EXPECT_EQ(linhas, 10);
    EXPECT_FALSE(leitor->proxima());
}

// The catalogue of every table in one lookup says what the per-table lookups say.
TEST(LeitorTabela, CatalogoDeUmaVezIgualAoDeCadaTabela)
{
    BancoTemporario banco;
    const QSqlDatabase db = banco.db();
    const DriverBanco &driver = DriverBanco::de(db);
    const std::map<QString, QStringList> catalogo = driver.colunasDasTabelas(db);
    const QStringList tabelas = driver.tabelas(db);
    ASSERT_EQ(catalogo.size(), size_t(tabelas.size()));
    for (const QString &t : tabelas) {
        SCOPED_TRACE(t.toStdString());
        ASSERT_EQ(catalogo.count(t.toUpper()), 1u);
        EXPECT_EQ(catalogo.at(t.toUpper()), driver.colunas(db, t));
    }
    EXPECT_GE(catalogo.size(), size_t(CopiaEntreBancos::tabelasKelpa().size()));
}
