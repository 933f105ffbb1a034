// The definitions we ship (db/exportacao/definicoes.sql, built into Expt_Kelpa.dat):
// one entity per table of operator data, each selecting every column of that
// operator's rows, with the operator code as its only parameter.

#include "apoio/BancoTemporario.h"
#include "exportacao_apoio.h"

#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "exportacao/CursorExportacao.h"
#include "exportacao/DefinicoesExportacao.h"
#include "exportacao/TExportaArquivo.h"
#include "plataforma/ArquivoTemporario.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::exportacao;

namespace {

// One row of ENTIDADE_EXPORTAVEL: its order, table name, query text and action.
struct Entidade {
    int ordem;
    QString tabela;
    QString select;
    QString acao;
};

// Rows come back sorted by ORDEM, so the list order is the export order; SELECT is bracketed
// because it is also an SQL keyword.
QList<Entidade> entidadesDe(const QString &base)
{
    QList<Entidade> lista;
    auto conexao = ConexaoBanco::abrir(base);
    Consulta c(conexao->db(), QStringLiteral("SELECT ORDEM, TABLENAME, [SELECT], ACAO FROM ENTIDADE_EXPORTAVEL ORDER BY ORDEM"));
    c.executar();
    while (c.proxima())
        lista.append({c.valor(0).toInt(), c.valor(1).toString(), c.valor(2).toString(), c.valor(3).toString()});
    return lista;
}

// Column name and declared type word, both upper case.
struct Coluna {
    QString nome;
    QString tipo;
};

// The type words of each column as the store's own statement creating `tabela` says
// them ("TEXT(6)" and "TEXT" alike read TEXT), by upper-case name.
QMap<QString, QString> tiposDeclarados(const QSqlDatabase &db, const QString &tabela)
{
    QString comando = DriverBanco::de(db).comandoCriacao(db, tabela);
    // Comments are removed first, so parentheses or commas inside them cannot shift the outer
    // brackets or the split below.
    static const QRegularExpression comentario(QStringLiteral("--[^\n]*"));
    comando.remove(comentario);
    // The column list lies between the first '(' and the last ')'; without both the map is empty
    // and every column then fails the check in tabelasDaOperadora.
    const qsizetype abre = comando.indexOf(u'(');
    const qsizetype fecha = comando.lastIndexOf(u')');
    QMap<QString, QString> tipos;
    if (abre < 0 || fecha < abre)
        return tipos;
    // Splits only at commas of depth 0, so "A TEXT(6), B DOUBLE, PRIMARY KEY (A, B)" yields three
    // items, not five.
    int nivel = 0;
    QString item;
    QStringList itens;
    for (const QChar c : QStringView(comando).mid(abre + 1, fecha - abre - 1)) {
        nivel += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && nivel == 0) {
            itens << item;
            item.clear();
        } else {
            item += c;
        }
    }
    itens << item;
    // Takes the first word as the name and the following letters as the type, so "TEXT(6)" gives
    // TEXT; an item without a type word does not match.
    static const QRegularExpression palavras(QStringLiteral("^\\s*(\\w+)\\s+([A-Za-z]+)"));
    static const QStringList restricoes{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("FOREIGN"),
                                        QStringLiteral("UNIQUE"), QStringLiteral("CHECK")};
    for (const QString &i : std::as_const(itens)) {
        const QRegularExpressionMatch m = palavras.match(i);
        // Table-level clauses also match the pattern ("PRIMARY KEY" gives name PRIMARY) and are
        // skipped by their first word.
        if (m.hasMatch() && !restricoes.contains(m.captured(1).toUpper()))
            tipos.insert(m.captured(1).toUpper(), m.captured(2).toUpper());
    }
    return tipos;
}

// Tables with operator rows (by upper-case name, as the server folds them), and their
// columns in physical order. LISTAOPERADORAS is the regulator's own list; OPERADORAS
// holds only the code, which the first entity gives.
std::map<QString, QList<Coluna>> tabelasDaOperadora(const QSqlDatabase &db)
{
    std::map<QString, QList<Coluna>> tabelas;
    const DriverBanco &driver = DriverBanco::de(db);
    for (const QString &tabela : driver.tabelas(db)) {
        const QString nome = tabela.toUpper();
        const QMap<QString, QString> tipos = tiposDeclarados(db, tabela);
        QList<Coluna> colunas;
        for (const QString &coluna : driver.colunas(db, tabela)) {
            // Every column the driver reports must appear in the creation statement with a type.
            EXPECT_TRUE(tipos.contains(coluna.toUpper())) << nome.toStdString() << "." << coluna.toStdString();
            colunas.append({coluna.toUpper(), tipos.value(coluna.toUpper())});
        }
        // A table counts as operator data when it has a CD_OPER column.
        const bool daOperadora = std::any_of(colunas.begin(), colunas.end(), [](const Coluna &x) {
            return x.nome == QLatin1String("CD_OPER");
        });
        // The import's map of accounts and CSV choices are the station's own working
        // tables, as are the versions of the quadros saved: nothing of them goes to the regulator.
        const bool propriaDoPrograma = nome == QLatin1String("TB_MAPA_IMPORTACAO") || nome == QLatin1String("TB_OPCOES_IMPORTACAO")
                                       || nome == QLatin1String("TB_VERSAO_QUADRO");
        // std::map keeps the tables sorted by name, which fixes the order the tests walk them in.
        if (daOperadora && !propriaDoPrograma && nome != QLatin1String("LISTAOPERADORAS") && nome != QLatin1String("OPERADORAS"))
            tabelas[nome] = colunas;
    }
    return tabelas;
}

class ExportacaoDefinicoes : public ::testing::Test
{
protected:
    // The definitions base is built from the repository's SQL text into the temporary directory,
    // and the tables are read from the temporary database's own schema.
    void SetUp() override
    {
        base = dir.path() + QStringLiteral("/definicoes.db");
        DefinicoesExportacao::montarBase(QString::fromUtf8(ler(raizProjeto() + QStringLiteral("db/exportacao/definicoes.sql"))), base);
        entidades = entidadesDe(base);
        tabelas = tabelasDaOperadora(banco.db());
    }

    // One row per operator in every table: text "X", numbers 0 and 1.5, dates 2007-01-01.
    void preencherTodasAsTabelas()
    {
        // These two rows are inserted before the loop, and OR IGNORE lets them coexist with rows
        // already present.
        banco.sql(QStringLiteral("INSERT OR IGNORE INTO TA_FluxoCaixa (CD_FLUXO_CAIXA, DT_INIC_VIGN_FLUXO_CAIXA) VALUES ('X', '2007-01-01')"));
        banco.sql(QStringLiteral("INSERT OR IGNORE INTO TA_IdadeSaldo (CD_IDADE_SALDO, DT_INIC_VIGN_IDADE_SALDO) VALUES ('X', '2007-01-01')"));
        for (const auto &[tabela, colunas] : tabelas) {
            // Two operators in every table, so the export can be checked to carry only the one
            // asked for.
            for (const char *operadora : {"345678", "412345"}) {
                QStringList nomes;
                QStringList valores;
                for (const Coluna &c : colunas) {
                    nomes << c.nome;
                    if (c.nome == QLatin1String("CD_OPER"))
                        valores << QStringLiteral("'%1'").arg(QLatin1String(operadora));
                    else if (c.tipo == QLatin1String("TEXT"))
                        valores << QStringLiteral("'X'");
                    else if (c.tipo == QLatin1String("INTEGER"))
                        valores << QStringLiteral("0");
                    else if (c.tipo == QLatin1String("DOUBLE"))
                        valores << QStringLiteral("1.5");
                    else if (c.tipo == QLatin1String("DATE"))
                        valores << QStringLiteral("'2007-01-01'");
                    else
                        ADD_FAILURE() << "unexpected type " << c.tipo.toStdString() << " in " << tabela.toStdString();
                }
                // Table and column names go into the statement unquoted, as the schema spells
                // them.
                banco.sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(u','), valores.join(u',')));
            }
        }
    }

    // Mirrors the fill above as it should appear exported: "3", then the values joined by '|',
    // with DOUBLE as "1.50" and dates as dd/MM/yyyy; CD_OPER, a TEXT and a DOUBLE column give
    // "3345678|X|1.50".
    QByteArray registroEsperado(const QList<Coluna> &colunas) const
    {
        QByteArrayList valores;
        for (const Coluna &c : colunas)
            valores << (c.nome == QLatin1String("CD_OPER") ? QByteArray("345678")
                        : c.tipo == QLatin1String("TEXT")          ? QByteArray("X")
                        : c.tipo == QLatin1String("INTEGER")       ? QByteArray("0")
                        : c.tipo == QLatin1String("DOUBLE")        ? QByteArray("1.50")
                                                                   : QByteArray("01/01/2007"));
        return "3" + valores.join('|');
    }

    QTemporaryDir dir;
    QString base;
    BancoTemporario banco;
    QList<Entidade> entidades;
    std::map<QString, QList<Coluna>> tabelas;
};

TEST_F(ExportacaoDefinicoes, UmaEntidadePorTabelaDaOperadoraEAPrimeiraIdentifica)
{
    ASSERT_FALSE(entidades.isEmpty());
    // The first entity is OPERADORA; ORDEM must run 1, 2, 3 and so on without gaps.
    EXPECT_EQ(entidades.first().tabela, QStringLiteral("OPERADORA"));
    QStringList nomes;
    for (int i = 0; i < entidades.size(); ++i) {
        EXPECT_EQ(entidades.at(i).ordem, i + 1);
        nomes << entidades.at(i).tabela.toUpper();
    }
    // removeDuplicates returns how many it removed, so 0 means no table is exported twice.
    EXPECT_EQ(nomes.removeDuplicates(), 0);
    QStringList esperadas{QStringLiteral("OPERADORA")};
    for (const auto &[tabela, colunas] : tabelas)
        esperadas << tabela.toUpper();
    nomes.sort();
    esperadas.sort();
    // The entity tables must be exactly OPERADORA plus the operator tables found in the schema, no
    // more and no fewer.
    EXPECT_EQ(nomes, esperadas);
    EXPECT_GE(tabelas.size(), size_t(30));
}

TEST_F(ExportacaoDefinicoes, CadaConsultaLeComUmParametroEColunasDeclaradas)
{
    for (const Entidade &e : entidades) {
        SCOPED_TRACE(e.tabela.toStdString());
        // Refuses anything but one read-only statement.
        const auto cursor = CursorExportacao::abrir(banco.db(), e.select);
        EXPECT_EQ(cursor->quantidadeParametros(), 1);
        EXPECT_FALSE(e.select.contains(u'\''));
        EXPECT_TRUE(e.select.contains(QLatin1String("ORDER BY")) || e.tabela == QLatin1String("OPERADORA"));
        // A server's cursor knows its columns once the statement has run.
        cursor->preencherParametros({QStringLiteral("345678")});
        EXPECT_FALSE(cursor->proxima());
        ASSERT_GT(cursor->quantidadeColunas(), 0);
        for (int c = 0; c < cursor->quantidadeColunas(); ++c)
            EXPECT_NE(cursor->tipo(c), FormatacaoExportacao::TipoCampo::SemDeclaracao) << c;
        if (e.tabela != QLatin1String("OPERADORA")) {
            const auto t = tabelas.find(e.tabela.toUpper());
            ASSERT_NE(t, tabelas.end());
            QList<QByteArray> todas;
            for (const Coluna &col : t->second)
                todas << col.nome.toUtf8();
            // Other tables must select all their columns in physical order, compared with the
            // names taken from the schema.
            EXPECT_EQ(cursor->nomesColunas(), todas); // every column, in the table's order
        }
    }
}

TEST_F(ExportacaoDefinicoes, ExportacaoCompletaSoDaOperadoraPedida)
{
    preencherTodasAsTabelas();
    // The file the build installed beside the programs, not the text it came from.
    const QString home = dir.path() + QStringLiteral("/home/");
    QDir().mkpath(home);
    // The test reads the enciphered file installed beside the programs, not the SQL text loaded in
    // SetUp.
    ASSERT_TRUE(QFile::copy(diretorioProgramas() + QStringLiteral("Expt_Kelpa.dat"), home + QStringLiteral("Expt_Kelpa.dat")));

    TExportaArquivo e;
    e.setConnection(banco.db());
    e.setExptdefsPath(home);
    // <<VERSAO_EXPTDEFS>> is replaced by the definitions version, which appears as 2007.2.1 in the
    // header record, prefixed with "1".
    e.setHeaderArquivo(QStringLiteral("34567896943342000114Operadora <<VERSAO_EXPTDEFS>>"));
    e.setNomeArquivo(dir.path() + QStringLiteral("/saida.dip"));
    ASSERT_TRUE(e.Exportar({QStringLiteral("345678")}));
    // Exporting must leave home holding only the definitions file.
    EXPECT_EQ(arquivosEm(home), QStringList{QStringLiteral("Expt_Kelpa.dat")});

    const QByteArray arquivo = ler(dir.path() + QStringLiteral("/saida.dip"));
    EXPECT_TRUE(arquivo.startsWith("134567896943342000114Operadora 2007.2.1\r\n"));
    // OPERADORA is exported in IDENTIFICACAO mode with its one row, and its closing line carries
    // the record count, 1.
    EXPECT_TRUE(arquivo.contains("\r\n2@OPERADORA (IDENTIFICACAO) CD_OPER|CD_CPF_CNPJ|NM_PSOA|CD_MODL|DT_ULTIMO_TRIMESTRE\r\n"
                                 "3345678|X|X|X|01/01/2007\r\n2#OPERADORA|1\r\n"));
    for (const auto &[tabela, colunas] : tabelas) {
        QByteArrayList nomes;
        for (const Coluna &c : colunas)
            nomes << c.nome.toUtf8();
        // Every other table opens in SUBSTITUIR mode with all its columns and holds exactly one
        // record, the one for 345678.
        const QByteArray bloco = "\r\n2@" + tabela.toUpper().toUtf8() + " (SUBSTITUIR) " + nomes.join('|') + "\r\n"
                                 + registroEsperado(colunas) + "\r\n2#" + tabela.toUpper().toUtf8() + "|1\r\n";
        EXPECT_TRUE(arquivo.contains(bloco)) << bloco.toStdString();
    }
    EXPECT_FALSE(arquivo.contains("412345"));
    // Header and trailer (2), OPERADORA's record (1) and one record per table: 30 tables would
    // give 33.
    EXPECT_TRUE(arquivo.endsWith("9|TOTAL|" + QByteArray::number(2 + 1 + qint64(tabelas.size())) + "\r\n"));
}

TEST_F(ExportacaoDefinicoes, ArquivoInstaladoEOTextoDoRepositorio)
{
    // The deciphered copy goes to a temporary file inside the test's directory.
    ArquivoTemporario decifrado(dir.path(), QStringLiteral("instalado-XXXXXX.db"));
    DefinicoesExportacao::decifrar(diretorioProgramas() + QStringLiteral("Expt_Kelpa.dat"), decifrado.caminho());
    const QList<Entidade> instaladas = entidadesDe(decifrado.caminho());
    // The installed file must hold the same entities, in the same order, with the same table and
    // query text as the repository's SQL.
    ASSERT_EQ(instaladas.size(), entidades.size());
    for (int i = 0; i < entidades.size(); ++i) {
        EXPECT_EQ(instaladas.at(i).tabela, entidades.at(i).tabela);
        EXPECT_EQ(instaladas.at(i).select, entidades.at(i).select);
    }
}

} // namespace
