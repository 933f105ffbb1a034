// The file a server's backup compresses is written straight from the server: it must
// hold, value for value and type for type, what the general copy between stores writes,
// and a failure part-way (the connection going away) must leave no file and the server
// as it was.

#include "apoio/BancoTemporario.h"
#include "apoio/Demonstracao.h"
#include "apoio/ExecutaCli.h"
#include "exportacao_apoio.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/GravacaoArquivoPostgres.h"
#include "plataforma/PontoParada.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

using namespace kelpa;
using kelpa::teste::exportacao::tudoEm;
using kelpa::teste::BancoTemporario;

namespace {

// Every row of every table of a SQLite file, each value with the storage class SQLite
// gave it and its exact text (quote() writes a double so that it reads back as itself),
// sorted; and the file's schema.
QStringList conteudoExato(const QString &arquivo)
{
    auto conexao = ConexaoBanco::abrirArquivoLocal(arquivo);
    const QSqlDatabase db = conexao->db();
    QStringList saida;
    Consulta esquema(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    esquema.executar();
    while (esquema.proxima())
        saida << QStringLiteral("esquema|%1|%2|%3|%4")
                     .arg(esquema.valor(0).toString(), esquema.valor(1).toString(), esquema.valor(2).toString(),
                          esquema.valor(3).toString());
    for (const QString &tabela : CopiaEntreBancos::tabelasPresentes(db)) {
        QStringList partes;
        for (const QString &c : DriverBanco::de(db).colunas(db, tabela))
            partes << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c);
        QStringList linhas;
        Consulta q(db, QStringLiteral("SELECT %1 FROM %2").arg(partes.join(QStringLiteral(" || '|' || ")), tabela));
        q.executar();
        while (q.proxima())
            linhas << tabela + u'|' + q.valor(0).toString();
        linhas.sort();
        saida << linhas;
    }
    return saida;
}

// Rows that try what a value can be: NULL beside the empty text, accents, the characters
// the server's COPY escapes, the extremes of a double, whole numbers in a double column,
// the first and last dates.
void acrescentarValoresDificeis(const QSqlDatabase &db)
{
    struct Caso {
        const char *seq;
        QString texto; // null: NULL
        const char *inteiro;
        const char *duplo;
        const char *data;
    };
    const QList<Caso> casos = {
        {"T01", QStringLiteral("Rua São João, nº 5 — açaí, Ação"), "2147483647", "1.7976931348623157e308", "'2007-03-15'"},
        {"T02", QStringLiteral(""), "NULL", "4.9406564584124654e-324", "NULL"},
        {"T03", QString(), "-2147483648", "'-0'", "'0001-01-01'"},
        {"T04", QStringLiteral("tab\there\nlinha\\barra\r\\N\\x41 fim"), "0", "0.1", "'9999-12-31'"},
        {"T05", QStringLiteral("'aspas' \"duplas\" \\ \t"), "NULL", "1e-300", "'2000-02-29'"},
        {"T06", QStringLiteral(" espaços "), "7", "123456789012345678", "NULL"},
        {"T07", QStringLiteral("\xe2\x82\xac \xf0\x9f\x98\x80"), "-1", "5", "'1899-12-30'"},
        {"T08", QStringLiteral("a"), "1", "9007199254740993", "'2024-01-01'"},
        {"T09", QStringLiteral("b"), "1", "-2.5", "'2024-01-02'"},
        {"T10", QStringLiteral("c"), "1", "0.3333333333333333", "'2024-01-03'"},
        {"T11", QStringLiteral("d"), "1", "'Infinity'", "'2024-01-04'"},
        {"T12", QStringLiteral("e"), "1", "'-Infinity'", "'2024-01-05'"},
        {"T13", QStringLiteral("f"), "1", "-1.0000000000000002", "'2024-01-06'"},
        {"T14", QStringLiteral("g"), "1", "NULL", "'2024-01-07'"},
    };
    for (const Caso &c : casos) {
        // Constants of this test written as SQL literals, so that the server keeps them
        // exactly; the text goes bound.
        Consulta q(db, QStringLiteral("INSERT INTO IMOVEIS (CD_OPER, CD_SEQ_ATIVO, DE_ENDR, NM_BAIR, CD_CENTRAL_CUSTODIA, "
                                      "MD_METRAGEM, DT_AQUISICAO) VALUES ('345678', '%1', :TEXTO, :VAZIO, %2, "
                                      "CAST(%3 AS DOUBLE PRECISION), CAST(%4 AS DATE))")
                           .arg(QLatin1String(c.seq), QLatin1String(c.inteiro), QLatin1String(c.duplo),
                                QLatin1String(c.data)));
        q.bind(QStringLiteral(":TEXTO"), c.texto);
        q.bind(QStringLiteral(":VAZIO"), QStringLiteral(""));
        q.executar();
    }
}


} // namespace

TEST(BackupServidorArquivo, TheFileHoldsExactlyWhatTheGeneralCopyWrites)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario servidor;
    teste::criarDemonstracaoCompleta(servidor.db());
    acrescentarValoresDificeis(servidor.db());
    const QList<ResumoTabela> daOrigem = CopiaEntreBancos::resumirTudo(servidor.db());

    QTemporaryDir pasta;
    // The server's own way.
    const QString direto = pasta.filePath(QStringLiteral("direto.db"));
    gravarBancoEmArquivo(servidor.db(), direto);
    // The general copy, as a server's backup was written before.
    const QString geral = pasta.filePath(QStringLiteral("geral.db"));
    {
        auto novo = ConexaoBanco::abrirCriando(geral);
        CopiaEntreBancos(servidor.db(), novo->db()).copiar();
    }

    {
        auto conexao = ConexaoBanco::abrirArquivoLocal(direto);
        EXPECT_EQ(CopiaEntreBancos::resumirTudo(conexao->db()), daOrigem);
    }
    const QStringList esperado = conteudoExato(geral);
    const QStringList obtido = conteudoExato(direto);
    ASSERT_EQ(obtido.size(), esperado.size());
    for (qsizetype i = 0; i < obtido.size(); ++i)
        ASSERT_EQ(obtido.at(i), esperado.at(i)) << "linha " << i;
    // The difficult rows are there, each value with the storage class a station gives it.
    const auto linhaDe = [&](const char *seq) {
        for (const QString &l : obtido)
            if (l.startsWith(QLatin1String("IMOVEIS|")) && l.contains(QStringLiteral("text:'%1'").arg(QLatin1String(seq))))
                return l;
        return QString();
    };
    for (int i = 1; i <= 14; ++i)
        EXPECT_FALSE(linhaDe(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData()).isEmpty()) << i;
    EXPECT_TRUE(linhaDe("T02").contains(QLatin1String("text:''"))) << linhaDe("T02").toStdString();
    EXPECT_TRUE(linhaDe("T03").contains(QLatin1String("null:NULL|integer:-2147483648"))) << linhaDe("T03").toStdString();
    EXPECT_TRUE(linhaDe("T03").contains(QLatin1String("text:'0001-01-01'"))) << linhaDe("T03").toStdString();
    EXPECT_TRUE(linhaDe("T06").contains(QLatin1String("real:1.23456789012345"))) << linhaDe("T06").toStdString();
    EXPECT_TRUE(linhaDe("T07").contains(QLatin1String("real:5.0"))) << linhaDe("T07").toStdString();
    // The server was only read.
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(servidor.db()), daOrigem);
}

TEST(BackupServidorArquivo, TheConnectionGoingAwayPartWayLeavesNoFileAndTheServerAsItWas)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario servidor;
    teste::criarDemonstracaoCompleta(servidor.db());
    const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(servidor.db());
    qint64 pid = 0;
    {
        Consulta q(servidor.db(), QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(q.primeira());
        pid = q.valor(0).toLongLong();
    }
    auto admin = ConexaoBanco::abrirParametros(BancoTemporario::servidor());

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Kelpa.mdb"));
    int tabelas = 0;
    {
        GravacaoArquivoPostgres gravacao(servidor.db(), arquivo);
        gravacao.setProgresso([&](const QString &, qint64) {
            if (++tabelas == 3) {
                Consulta q(admin->db(), QStringLiteral("SELECT pg_terminate_backend(:PID)"));
                q.bind(QStringLiteral(":PID"), pid);
                q.executar();
            }
        });
        try {
            gravacao.gravar();
            ADD_FAILURE() << "the backup went on without its connection";
        } catch (const ErroBanco &e) {
            EXPECT_EQ(e.mensagem(), DriverBanco::mensagemConexaoPerdida()) << e.textoCompleto().toStdString();
        }
    }
    EXPECT_GE(tabelas, 3);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    servidor.reabrir();
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(servidor.db()), antes);
}

TEST(BackupServidorArquivo, AColumnOfATypeItDoesNotKnowLeavesTheBackupToTheGeneralCopy)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario servidor;
    servidor.sql(QStringLiteral("ALTER TABLE IMOVEIS ADD COLUMN DT_REGISTRO TIMESTAMP"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Kelpa.mdb"));
    EXPECT_FALSE(GravacaoArquivoPostgres(servidor.db(), arquivo).gravar());
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(BackupServidorArquivo, AFailureOnTheFileSideLeavesNoFileAndTheConnectionUsable)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario servidor;
    teste::criarDemonstracaoCompleta(servidor.db());
    // A column the program's schema does not have: the file cannot take the table, found
    // when the server is already sending every table.
    servidor.sql(QStringLiteral("ALTER TABLE PLANOCONTASVALOR ADD COLUMN VL_EXTRA INTEGER"));
    const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(servidor.db());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Kelpa.mdb"));
    try {
        gravarBancoEmArquivo(servidor.db(), arquivo);
        ADD_FAILURE() << "a table without its column was written";
    } catch (const ErroEntrada &e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("VL_EXTRA"))) << e.mensagem().toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // The same connection goes on working, out of the backup's read.
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(servidor.db()), antes);
    servidor.sql(QStringLiteral("ALTER TABLE PLANOCONTASVALOR DROP COLUMN VL_EXTRA"));
    gravarBancoEmArquivo(servidor.db(), arquivo);
    auto conexao = ConexaoBanco::abrirArquivoLocal(arquivo);
    EXPECT_EQ(CopiaEntreBancos::resumirTudo(conexao->db()).size(), antes.size());
}

TEST(BackupServidorArquivo, AKilledServerBackupLeavesNoBackupAndNothingTheNextRunKeeps)
{
    KELPA_SO_SERVIDOR();
    BancoTemporario servidor;
    teste::criarDemonstracaoCompleta(servidor.db());
    const QByteArray estado = servidor.estadoGravado();
    QTemporaryDir dir;
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    const QString destino = dir.filePath(QStringLiteral("copias"));
    for (const QString &d : {tmp, runtime, destino})
        QDir().mkpath(d);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList ambiente = {QStringLiteral("TMPDIR=") + tmp, QStringLiteral("XDG_RUNTIME_DIR=") + runtime};
    const QStringList backup = servidor.argumentosCli() + QStringList{QStringLiteral("backup"), QStringLiteral("--target"), destino};

    // Stopped as a kill would, with the file half written (some tables in).
    teste::SaidaCli r = teste::executarCli(backup, {}, ambiente + QStringList{QStringLiteral("KELPA_TESTE_PARAR_EM=backup-servidor-tabela")});
    ASSERT_EQ(r.codigo, PontoParada::codigoSaida) << r.err.toStdString();
    EXPECT_EQ(tudoEm(destino), QStringList());
    EXPECT_EQ(servidor.estadoGravado(), estado);

    // The next backup is whole and takes away what the stopped one left.
    r = teste::executarCli(backup, {}, ambiente);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(destino).entryList({QStringLiteral("*.BKP")}, QDir::Files).size(), 1) << tudoEm(destino).join(u' ').toStdString();
    EXPECT_EQ(tudoEm(destino).size(), 1) << tudoEm(destino).join(u' ').toStdString();
    EXPECT_EQ(tudoEm(tmp), QStringList());
    EXPECT_EQ(servidor.estadoGravado(), estado);
}
