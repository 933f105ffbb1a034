// The installer without its window: the file work (package check, backup, copies that
// never overwrite, clean-up), the database update of an older installation (the 2007
// clean-up, keys by version, fixed tables, insurer domains, version record) and the
// whole sequence, ending in a database the program opens.

#include "instalador_apoio.h"

#include "app/Configuracao.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "apoio/ExecutaCli.h"
#include "apoio/FalhaPlantada.h"
#include "esquema/AlteracaoEsquemaSqlite.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/ComparacaoVersao.h"
#include "instalador/TInstallManagerDm.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <map>

using namespace kelpa;
using namespace kelpa::teste::instalador;
using kelpa::teste::BancoTemporario;
using kelpa::teste::BaseAntiga;
using kelpa::teste::plantarFalha;

namespace {

// Opens its own connection to the file and returns the first column of the first row. If the query
// fails or yields no row, it records a non-fatal failure that names the query and returns a null
// QVariant, so the calling test goes on and its comparison fails too.
QVariant escalar(const QString &arquivo, const QString &consulta)
{
    auto conexao = ConexaoBanco::abrir(arquivo);
    QSqlQuery q(conexao->db());
    if (!q.exec(consulta) || !q.next()) {
        ADD_FAILURE() << consulta.toStdString();
        return {};
    }
    return q.value(0);
}

// Uses the SHA-256 of the file's bytes to compare a database before and after a step. Equal
// digests mean the file is byte for byte the same, so even a write that leaves the data equal
// would show.
QByteArray resumo(const QString &arquivo)
{
    return QCryptographicHash::hash(ler(arquivo), QCryptographicHash::Sha256);
}

int chavesPrimarias(const QSqlDatabase &db, const char *tabela)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE pk > 0").arg(QLatin1String(tabela)));
    return q.next() ? q.value(0).toInt() : -1;
}

int chavesEstrangeiras(const QSqlDatabase &db, const char *tabela)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_list('%1')").arg(QLatin1String(tabela)));
    return q.next() ? q.value(0).toInt() : -1;
}

// Records what the installation reports through its events: the step lines it marks, in order; how
// many times it asks before the 2007 clean-up; the answer that question gets; and the database
// error messages.
struct Passos {
    QList<int> marcados;
    int confirmacoes = 0;
    bool resposta = true;
    QStringList errosBase;
    // The lambdas capture this, so a Passos must outlive every executar call that is given its
    // events.
    Instalacao::Eventos eventos()
    {
        Instalacao::Eventos e;
        e.marcar = [this](int linha) { marcados << linha; };
        e.confirmarLimpeza = [this] {
            ++confirmacoes;
            return resposta;
        };
        e.erroBase = [this](const QString &m) { errosBase << m; };
        return e;
    }
};

} // namespace

// Each test gets a fresh AmbienteInstalacao, because gtest builds a new fixture object per test.
// So every test starts from a full package and an empty installation directory.
class Instalador : public ::testing::Test
{
protected:
    // Every test here first goes through KELPA_SO_ARQUIVO, with a message that the installation
    // copies and updates the database file.
    void SetUp() override { KELPA_SO_ARQUIVO("a instalação copia e atualiza o arquivo da base"); }
    AmbienteInstalacao ambiente;
};

TEST_F(Instalador, ACompleteInstallationGoesToTheDefaultDirectoryAndCleansThePackageUp)
{
    // For a complete installation, configurar sends the program to the default directory rather
    // than to the installation directory passed in.
    auto m = ambiente.manager(Instalacao::Completa);
    EXPECT_EQ(m->ApplicationInstalPath, ambiente.padrao());
    Passos passos;
    Instalacao instalacao;
    // If the run does not finish, the failure message shows the installer's reason.
    ASSERT_EQ(instalacao.executar(*m, Instalacao::Completa, passos.eventos()), Instalacao::Resultado::Concluida)
        << instalacao.motivo().toStdString();
    EXPECT_EQ(passos.marcados, QList<int>({0, 3}));
    // A fresh installation has no old data, so the 2007 clean-up question is never asked.
    EXPECT_EQ(passos.confirmacoes, 0);

    // The trailing "/" lets file names be appended directly.
    const QString destino = ambiente.padrao() + QStringLiteral("/");
    // The packaged .ex_, .da_ and .md_ files arrive under their installed names. Disk.1 is not
    // copied.
    EXPECT_EQ(arquivosEm(destino), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.db"), QStringLiteral("kelpa")}));
    EXPECT_EQ(ler(destino + QStringLiteral("kelpa")), QByteArray("programa novo"));
    // The program copy must carry the executable permission, not only the bytes.
    EXPECT_TRUE(QFileInfo(destino + QStringLiteral("kelpa")).isExecutable());
    EXPECT_EQ(ler(destino + QStringLiteral("Expt_Kelpa.dat")), QByteArray("definicoes novas"));
    // The version comes from the package's new database, which was copied unchanged.
    EXPECT_EQ(escalar(destino + QStringLiteral("Kelpa.db"), QStringLiteral("SELECT VersaoKelpa FROM CONSTS")).toString(),
              QStringLiteral("2007.2"));
    // Nothing of the package is left, here or there.
    for (const QString &nome : nomesDoPacote()) {
        // Checks both sides: the package directory has been emptied, and no package name was
        // copied under its packaged name.
        EXPECT_FALSE(QFileInfo::exists(ambiente.pacote() + nome)) << nome.toStdString();
        EXPECT_FALSE(QFileInfo::exists(destino + nome)) << nome.toStdString();
    }
}

TEST_F(Instalador, ACompleteInstallationNeverOverwritesWhatIsThere)
{
    // A program and a database the user already has in the target directory stand in the way of
    // the copy.
    QDir().mkpath(ambiente.padrao());
    gravar(ambiente.padrao() + QStringLiteral("/kelpa"), "programa antigo");
    gravar(ambiente.padrao() + QStringLiteral("/Kelpa.db"), "dados do usuario");
    auto m = ambiente.manager(Instalacao::Completa);
    Passos passos;
    // The run still counts as finished. Only the definitions, which were missing, come from the
    // package.
    ASSERT_EQ(Instalacao().executar(*m, Instalacao::Completa, passos.eventos()), Instalacao::Resultado::Concluida);
    EXPECT_EQ(ler(ambiente.padrao() + QStringLiteral("/kelpa")), QByteArray("programa antigo"));
    EXPECT_EQ(ler(ambiente.padrao() + QStringLiteral("/Kelpa.db")), QByteArray("dados do usuario"));
    EXPECT_EQ(ler(ambiente.padrao() + QStringLiteral("/Expt_Kelpa.dat")), QByteArray("definicoes novas"));
}

// The three cases remove one package file each and expect the message that names it.
TEST_F(Instalador, AnIncompletePackageStopsBeforeAnyFileIsCopied)
{
    // Checked in this order: definitions, database, program.
    const struct {
        const char *falta;
        const char *mensagem;
    } casos[] = {
        {"Expt_Kelpa.da_", "Não foi encontrado o arquivo Expt_Kelpa.da_"},
        {"KELPA_Qor.md_", "Não foi encontrado o arquivo KELPA_Qor.md_"},
        {"KELPA.ex_", "Não foi encontrado o arquivo KELPA.ex_"},
    };
    for (const auto &c : casos) {
        // Each case builds its own environment, so a file removed in one case is present again in
        // the next.
        AmbienteInstalacao local;
        QFile::remove(local.pacote() + QString::fromLatin1(c.falta));
        auto m = local.manager(Instalacao::Completa);
        Passos passos;
        Instalacao instalacao;
        EXPECT_EQ(instalacao.executar(*m, Instalacao::Completa, passos.eventos()), Instalacao::Resultado::Interrompida);
        EXPECT_EQ(instalacao.motivo(), QString::fromUtf8(c.mensagem));
        // The default directory gets no file at all. The check of the package happens before any
        // copy.
        EXPECT_TRUE(arquivosEm(local.padrao()).isEmpty()) << c.falta;
    }
}

TEST_F(Instalador, TheBackupTakesTheFirstFreeNameAndLaterCallsRemoveTheOldProgram)
{
    // The installation gets the old program, its definitions and a 4.0.0 database.
    ambiente.instalarAntigo("4.0.0");
    // The plain backup name and suffix 1 are taken, so the backup must fall to suffix 2.
    QDir(ambiente.instalacao()).mkdir(QStringLiteral("BKP20071_KELPA"));
    QDir(ambiente.instalacao()).mkdir(QStringLiteral("BKP20071_KELPA1"));
    // A read-only old program is removed all the same.
    QFile::setPermissions(ambiente.instalacao() + QStringLiteral("/kelpa"), QFile::ReadOwner);
    // In an update the manager works on the existing installation directory.
    auto m = ambiente.manager(Instalacao::Atualizacao);

    // With false, all three installed files are copied into the backup directory and nothing is
    // removed yet.
    m->BackupOrRemove(false);
    EXPECT_EQ(m->SecurtyDirPath, ambiente.instalacao() + QStringLiteral("/BKP20071_KELPA2"));
    EXPECT_EQ(arquivosEm(m->SecurtyDirPath), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.db"), QStringLiteral("kelpa")}));
    // The backed-up database is byte-identical to the installed one.
    EXPECT_EQ(resumo(m->SecurtyDirPath + QStringLiteral("/Kelpa.db")), resumo(ambiente.baseInstalada()));

    // With true, the program and definitions go from the installation, even the read-only program.
    // The database stays for the update, and the backup keeps its three files.
    m->BackupOrRemove(true);
    EXPECT_EQ(arquivosEm(ambiente.instalacao()), QStringList({QStringLiteral("Kelpa.db")}));
    EXPECT_EQ(arquivosEm(m->SecurtyDirPath).size(), 3);
}

TEST_F(Instalador, AnUpdateKeepsTheDataBacksItUpAndStampsTheNewVersion)
{
    // The installation gets an old program and definitions with a 4.0.0 database.
    ambiente.instalarAntigo("4.0.0");
    const QByteArray antes = resumo(ambiente.baseInstalada());
    // The flow values are counted before the update. The next line requires some rows, so an
    // unchanged count really shows the data was kept.
    const int valoresFluxo = escalar(ambiente.baseInstalada(), QStringLiteral("SELECT COUNT(*) FROM TB_FluxoCaixaValor")).toInt();
    ASSERT_GT(valoresFluxo, 0);
    auto m = ambiente.manager(Instalacao::Atualizacao);
    Passos passos;
    Instalacao instalacao;
    ASSERT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Concluida)
        << instalacao.motivo().toStdString();
    EXPECT_EQ(passos.confirmacoes, 0); // nothing of 2007 in it
    // An update marks all four step lines, in order.
    EXPECT_EQ(passos.marcados, QList<int>({0, 1, 2, 3}));
    // The manager is dropped before the installed files and the backup are inspected.
    m.reset();

    // No backup directory existed yet, so the first name without a suffix is used.
    const QString backup = ambiente.instalacao() + QStringLiteral("/BKP20071_KELPA/");
    EXPECT_EQ(resumo(backup + QStringLiteral("Kelpa.db")), antes);
    EXPECT_EQ(ler(backup + QStringLiteral("kelpa")), QByteArray("programa antigo"));
    // The installation ends with the new program and definitions beside the updated database.
    EXPECT_EQ(arquivosEm(ambiente.instalacao()), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.db"), QStringLiteral("kelpa")}));
    EXPECT_EQ(ler(ambiente.instalacao() + QStringLiteral("/kelpa")), QByteArray("programa novo"));
    EXPECT_EQ(ler(ambiente.instalacao() + QStringLiteral("/Expt_Kelpa.dat")), QByteArray("definicoes novas"));
    // The package is emptied on success.
    EXPECT_TRUE(arquivosEm(ambiente.pacote()).isEmpty());

    const QString base = ambiente.baseInstalada();
    EXPECT_EQ(escalar(base, QStringLiteral("SELECT COUNT(*) FROM TB_FluxoCaixaValor")).toInt(), valoresFluxo);
    // The version record has exactly one row, with the new version and its date.
    EXPECT_EQ(escalar(base, QStringLiteral("SELECT COUNT(*) FROM Consts")).toInt(), 1);
    EXPECT_EQ(escalar(base, QStringLiteral("SELECT VersaoKelpa || ' ' || DtVersaoKelpa FROM Consts")).toString(),
              QStringLiteral("2007.2 2007-01-01"));
    // The 2007 chart came in with the table it lives in.
    EXPECT_GT(escalar(base, QStringLiteral("SELECT COUNT(*) FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO = '2007-01-01'")).toInt(), 0);
    // Together with the line above, every row of the chart table carries the 2007 date.
    EXPECT_EQ(escalar(base, QStringLiteral("SELECT COUNT(*) FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO <> '2007-01-01'")).toInt(), 0);

    // The program opens it (and its own upgrade finds nothing left to do).
    const teste::SaidaCli info = teste::executarCli({QStringLiteral("--dir"), ambiente.instalacao(), QStringLiteral("info")});
    // On failure the test shows the program's error output. The next check finds the new version
    // in its report.
    EXPECT_EQ(info.codigo, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("2007.2"))) << info.out.toStdString();
}

TEST_F(Instalador, Data2007OfAnOlderChartIsErasedOnlyWhenTheUserGoesOn)
{
    // Stamping the database as 4.0.1 and adding a 2007-04-01 value row on the 2001 chart is the
    // first case of the clean-up check below, so the question will be asked.
    ambiente.instalarAntigo("4.0.0", [](BaseAntiga &b) {
        b.sql(QStringLiteral("UPDATE CONSTS SET VersaoKelpa = '4.0.1'"));
        b.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR VALUES ('345678', '2007-04-01', '20', '2001-01-01', '1', 9.0, 'N')"));
    });
    const QByteArray antes = resumo(ambiente.baseInstalada());
    // Lists files and directories alike, so a backup directory made by mistake would show up as a
    // new entry.
    const auto conteudo = [this] {
        return QDir(ambiente.instalacao()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList arquivosAntes = conteudo();

    // Cancelled: nothing copied, backed up or deleted; the package stays for another try.
    {
        auto m = ambiente.manager(Instalacao::Atualizacao);
        Passos passos;
        // The user refuses the clean-up.
        passos.resposta = false;
        Instalacao instalacao;
        EXPECT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Interrompida);
        EXPECT_EQ(instalacao.motivo(), QStringLiteral("Instalação interrompida pelo usuário."));
        // The question is asked exactly once before stopping.
        EXPECT_EQ(passos.confirmacoes, 1);
    }
    EXPECT_EQ(resumo(ambiente.baseInstalada()), antes);
    EXPECT_EQ(conteudo(), arquivosAntes); // no backup directory either
    // All four package files remain, so the installation can be tried again.
    EXPECT_EQ(arquivosEm(ambiente.pacote()), nomesDoPacote());

    // Going on: the backup keeps the 2007 row, the database no longer has it.
    auto m = ambiente.manager(Instalacao::Atualizacao);
    // A fresh Passos answers true by default, so this run goes on through the clean-up.
    Passos passos;
    ASSERT_EQ(Instalacao().executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Concluida);
    m.reset();
    const QString backup = ambiente.instalacao() + QStringLiteral("/BKP20071_KELPA/Kelpa.db");
    // The backup was taken before the clean-up, so it is the untouched database with its 2007 row.
    EXPECT_EQ(resumo(backup), antes);
    EXPECT_EQ(escalar(ambiente.baseInstalada(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR WHERE DT_INIC_VIGN >= '2007-01-01'")).toInt(), 0);
    // Only rows dated 2007 or later are removed. The two rows that remain are the earlier ones of
    // this database.
    EXPECT_EQ(escalar(ambiente.baseInstalada(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR")).toInt(), 2);
}

TEST_F(Instalador, AnUpdateWithoutADatabaseStopsWithItsReason)
{
    // Nothing was installed, so the installation directory has no database.
    auto m = ambiente.manager(Instalacao::Atualizacao);
    Passos passos;
    Instalacao instalacao;
    EXPECT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Interrompida);
    EXPECT_TRUE(instalacao.motivo().startsWith(QStringLiteral("Não foi encontrada a base de dados do KELPA em ")))
        << instalacao.motivo().toStdString();
    // The package is left complete when the run stops.
    EXPECT_EQ(arquivosEm(ambiente.pacote()), nomesDoPacote());
}

TEST_F(Instalador, TheDatabaseAnIniFileNamesIsTheOneUpdated)
{
    // The program in one directory, its database in another.
    BaseAntiga antiga("4.0.0");
    antiga.fechar();
    // The ini file in the installation directory points DiretorioBase at the other directory,
    // where the 4.0.0 database lives.
    gravar(ambiente.instalacao() + QStringLiteral("/Kelpa.ini"),
           QStringLiteral("[Defaults]\nDiretorioBase=%1\n").arg(antiga.diretorio()).toUtf8());
    auto m = ambiente.manager(Instalacao::Atualizacao);
    // baseUsuario resolves to that directory, cleaned of redundant separators, plus the database
    // file name.
    EXPECT_EQ(m->baseUsuario(), QDir::cleanPath(antiga.diretorio()) + QStringLiteral("/Kelpa.db"));
    Passos passos;
    ASSERT_EQ(Instalacao().executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Concluida);
    m.reset();
    // The database named by the ini is the one stamped with the new version.
    EXPECT_EQ(escalar(antiga.arquivo(), QStringLiteral("SELECT VersaoKelpa FROM Consts")).toString(), QStringLiteral("2007.2"));
    // Its backup still goes to a backup directory inside the installation directory.
    EXPECT_TRUE(QFileInfo::exists(ambiente.instalacao() + QStringLiteral("/BKP20071_KELPA/Kelpa.db")));
}

// ---- the database update, step by step ----

TEST(AtualizacaoInstalador, TheCleanupCheckFollowsTheVersionAndTheNewestQuarter)
{
    // Worked cases: a 4.0.1 database whose newest quarter 2007-04-01 sits on the 2001 chart needs
    // the clean-up. A 2007.2 database needs it only when a quarter before 2007 was entered on the
    // 2007 chart. A 4.0.0 database, or one with no value rows, never needs it.
    const struct {
        const char *versao;
        const char *trimestre; // newest value row, empty for none
        const char *plano;     // its chart version
        bool limpar;
    } casos[] = {
        {"4.0.1", "2007-04-01", "2001-01-01", true},
        {"4.0.1", "2006-10-01", "2001-01-01", false},
        {"4.0.1", "", "", false},
        {"2007.2", "2007-01-01", "2007-01-01", false},
        {"2007.2", "2006-10-01", "2007-01-01", true}, // a quarter before the chart it was entered in
        {"4.0.0", "2006-10-01", "2001-01-01", false},
    };
    for (const auto &c : casos) {
        // Each case uses its own temporary database.
        BancoTemporario banco;
        banco.sql(QStringLiteral("UPDATE CONSTS SET VersaoKelpa = '%1'").arg(QLatin1String(c.versao)));
        // The operator's registration row, dated 2001-01-01, that the value rows below refer to by
        // code.
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, LG_ALTR_TRAM) VALUES ('345678', '2001-01-01', 0, 'N')"));
        // An empty quarter means no value rows at all.
        if (*c.trimestre) {
            // There are two rows: an older 2005 one on the 2001 chart and the newest one. The
            // check must go by the newest row, not by any row.
            banco.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, "
                                     "CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA, LG_ALTR_TRAM) VALUES "
                                     "('345678', '2005-01-01', '20', '2001-01-01', '1', 1, 'N'), "
                                     "('345678', '%1', '20', '%2', '1', 1, 'N')")
                          .arg(QLatin1String(c.trimestre), QLatin1String(c.plano)));
        }
        // The same file serves as the user's database and the new one. The check only reads the
        // user side.
        TInstallManagerDm dm(banco.arquivo(), banco.arquivo());
        EXPECT_EQ(dm.NeedsDataCleanup(), c.limpar) << c.versao << " " << c.trimestre;
    }
}

TEST(AtualizacaoInstalador, TheCleanupErasesEveryOperatorsData2007AllAtOnce)
{
    BancoTemporario banco;
    // Two operators, each with three quarters (2006-10, 2007-01, 2007-04) in two tables, and 2006
    // and 2007 balances.
    for (const char *oper : {"345678", "012345"}) {
        for (const char *data : {"2006-10-01", "2007-01-01", "2007-04-01"}) {
            banco.sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, "
                                     "CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA, LG_ALTR_TRAM) VALUES ('%1', '%2', '20', "
                                     "'2001-01-01', '1', 1, 'N')")
                          .arg(QLatin1String(oper), QLatin1String(data)));
            banco.sql(QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, CD_UF_OPER, LG_ALTR_TRAM) "
                                     "VALUES ('%1', '%2', 'SP', 'N')")
                          .arg(QLatin1String(oper), QLatin1String(data)));
        }
        for (int ano : {2006, 2007}) {
            banco.sql(QStringLiteral("INSERT INTO SaldoAcumuladoTrimestre (CD_OPER, CD_ITEM_SALDO, NR_ANO, NR_TRIMESTRE, VL_ITEM_SALDO, "
                                     "LG_ALTR_TRAM) VALUES ('%1', '01', %2, 1, 1, 'N')").arg(QLatin1String(oper)).arg(ano));
            banco.sql(QStringLiteral("INSERT INTO SaldoAcumuladoAno (CD_OPER, NR_ANO, VL_SALDO_FINAL_ANO, LG_ALTR_TRAM) "
                                     "VALUES ('%1', %2, 1, 'N')").arg(QLatin1String(oper)).arg(ano));
        }
    }
    TInstallManagerDm dm(banco.arquivo(), banco.arquivo());
    // DeleteData2007 is called once with no operator, and it must clear the 2007 rows of both
    // operators.
    dm.DeleteData2007();
    // The installer's databases are closed before the test reads the file through its own
    // connection.
    dm.CloseDatabases();
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT DT_INIC_VIGN) FROM PLANOCONTASVALOR")).toString(),
              QStringLiteral("2006-10-01"));
    // Each operator keeps only its 2006-10-01 row, so two rows are left in each quarter table.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR")).toInt(), 2);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF")).toInt(), 2);
    // The year 2007 of the quarter balances goes, and the 2006 closing balance it started from.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT NR_ANO) FROM SaldoAcumuladoTrimestre")).toString(),
              QStringLiteral("2006"));
    // The annual balance table keeps only the 2007 rows, and the quarter balances keep only 2006.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT NR_ANO) FROM SaldoAcumuladoAno")).toString(),
              QStringLiteral("2007"));
}

TEST(AtualizacaoInstalador, KeysAreRecordedOnlyForTheVersionsThatHadThemAndEveryTableEndsWithItsKeys)
{
    BancoTemporario nova;
    // The new database is closed so that the installer can open its file.
    nova.fechar();
    // The installer's own step makes the tables with or without keys by the version's
    // rules; the program's upgrade that the update then runs completes the keys of a
    // table left without them, so no version ends with keyless tables.
    const struct {
        const char *versao;
        bool semIdades; // the ages-of-balance tables dropped first
        // The number of rows expected in TA_ConstraintKelpa after UpdateSchema.
        int registradas;
    } casos[] = {
        {"3.0.4", false, 0}, // tables made, no keys recorded
        {"3.1.0", false, 6}, // tables made with their keys, recorded
        {"4.0.0", false, 0}, // its own tables as they were
        {"4.0.0", true, 3},  // remade, the keys only recorded
    };
    for (const auto &c : casos) {
        // Each case starts from a database of the given old version.
        BaseAntiga antiga(c.versao);
        // For the 4.0.0 case the ages-of-balance tables are dropped, so UpdateSchema has to make
        // them again.
        if (c.semIdades) {
            antiga.sql(QStringLiteral("DROP TABLE TB_IdadeSaldoValor"));
            antiga.sql(QStringLiteral("DROP TABLE TA_IdadeSaldo"));
        }
        antiga.fechar();
        TInstallManagerDm dm(antiga.arquivo(), nova.arquivo());
        dm.UpdateSchema();
        dm.CloseDatabases();
        // The database is reopened only after CloseDatabases, so what is checked is what the
        // installer wrote.
        auto conexao = ConexaoBanco::abrir(antiga.arquivo());
        const QSqlDatabase db = conexao->db();
        SCOPED_TRACE(std::string(c.versao) + (c.semIdades ? " sem idades" : ""));
        // All four tables must exist and be readable, whatever the version.
        for (const char *t : {"TB_FluxoCaixaValor", "TA_FluxoCaixa", "TB_IdadeSaldoValor", "TA_IdadeSaldo"})
            EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)))) << t;
        // The flow-value table ends with a four-column primary key and two foreign key rows, and
        // the ages-of-balance values table with a four-column key.
        EXPECT_EQ(chavesPrimarias(db, "TB_FluxoCaixaValor"), 4);
        EXPECT_EQ(chavesEstrangeiras(db, "TB_FluxoCaixaValor"), 2);
        EXPECT_EQ(chavesPrimarias(db, "TB_IdadeSaldoValor"), 4);
        QSqlQuery registro(db);
        // An ASSERT here ends the loop, because the record table itself must exist.
        ASSERT_TRUE(registro.exec(QStringLiteral("SELECT COUNT(*) FROM TA_ConstraintKelpa")) && registro.next());
        EXPECT_EQ(registro.value(0).toInt(), c.registradas);
        // The long text of the first finding.
        QSqlQuery tipo(db);
        // The type is read as declared in the table.
        ASSERT_TRUE(tipo.exec(QStringLiteral("SELECT type FROM pragma_table_info('VALIDACAO') WHERE name = 'DE_VLDC_TEXT_UM'")) && tipo.next());
        EXPECT_EQ(tipo.value(0).toString(), QStringLiteral("TEXT"));
    }
}

// Each test gets a user database and a new database, both freshly built temporary databases. SetUp
// then makes the user's copy differ from the new one.
class TabelasFixas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The new database is closed so that the installer can open its file.
        nova.fechar();
        // The user's copy has its own description and an old hint on one line, and
        // misses another line, a 2007 account and an operator.
        usuario.sql(QStringLiteral("UPDATE TA_FluxoCaixa SET DE_CONTA_FLUXO_CAIXA = 'Minha descrição', "
                                   "DE_HINT_CONTA_FLUXO_CAIXA = 'velha' WHERE CD_FLUXO_CAIXA = '101'"));
        usuario.sql(QStringLiteral("DELETE FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '102'"));
        usuario.sql(QStringLiteral("UPDATE TB_PlanoContas SET DE_HINT_CONTA_CONTABIL = 'velha', DE_CONTA_CONTABIL = 'Minha conta' "
                                   "WHERE DT_INIC_VIGN_PLANO = '2007-01-01' AND CD_CONTA_REFERENCIA = '12000'"));
        usuario.sql(QStringLiteral("DELETE FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO = '2007-01-01' AND CD_CONTA_REFERENCIA = '12100'"));
        // This chart row has a date before 2007. Its removal must survive, because only the 2007
        // chart is brought.
        usuario.sql(QStringLiteral("DELETE FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO < '2007-01-01' AND CD_CONTA_REFERENCIA = '10200'"));
        // The operator with the largest code goes from the user's list.
        usuario.sql(QStringLiteral("DELETE FROM LISTAOPERADORAS WHERE CD_OPER = (SELECT MAX(CD_OPER) FROM LISTAOPERADORAS)"));
    }
    // Opens the new database on its own and returns the first value as text, or "(nada)" when the
    // query fails or returns no row.
    QString novo(const QString &consulta) const
    {
        auto c = ConexaoBanco::abrir(nova.arquivo());
        QSqlQuery q(c->db());
        return q.exec(consulta) && q.next() ? q.value(0).toString() : QStringLiteral("(nada)");
    }
    BancoTemporario usuario;
    BancoTemporario nova;
};

TEST_F(TabelasFixas, RowsPresentTakeTheNewHintsAndMissingRowsAreAdded)
{
    // Both counts are taken before the merge changes anything: the new list size, and the user's
    // pre-2007 chart size.
    const int operadoras = novo(QStringLiteral("SELECT COUNT(*) FROM LISTAOPERADORAS")).toInt();
    const int planoAntigo = usuario.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO < '2007-01-01'")).toInt();
    TInstallManagerDm dm(usuario.arquivo(), nova.arquivo());
    // On failure the installer's own message is shown.
    ASSERT_TRUE(dm.UpdateDatabase()) << dm.MsgErroUpdate().toStdString();
    dm.CloseDatabases();

    // A description the user changed is kept. The next check shows that the hint on the same row
    // is taken from the new database.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT DE_CONTA_FLUXO_CAIXA FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '101'")).toString(),
              QStringLiteral("Minha descrição"));
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT DE_HINT_CONTA_FLUXO_CAIXA FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '101'")).toString(),
              novo(QStringLiteral("SELECT DE_HINT_CONTA_FLUXO_CAIXA FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '101'")));
    // An added line is whole, its description included.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT DE_CONTA_FLUXO_CAIXA || '|' || TP_NATUREZA_CONTA FROM TA_FluxoCaixa "
                                             "WHERE CD_FLUXO_CAIXA = '102'")).toString(),
              novo(QStringLiteral("SELECT DE_CONTA_FLUXO_CAIXA || '|' || TP_NATUREZA_CONTA FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '102'")));

    const QString conta1 = QStringLiteral("FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO = '2007-01-01' AND CD_CONTA_REFERENCIA = '12000'");
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT DE_CONTA_CONTABIL ") + conta1).toString(), QStringLiteral("Minha conta"));
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT DE_HINT_CONTA_CONTABIL ") + conta1).toString(),
              novo(QStringLiteral("SELECT DE_HINT_CONTA_CONTABIL ") + conta1));
    // The user's 2007 chart ends with as many rows as the new one, the deleted account included.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO = '2007-01-01'")).toString(),
              novo(QStringLiteral("SELECT COUNT(*) FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO = '2007-01-01'")));
    // Only the 2007 chart is brought: an older account the user removed stays removed.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT COUNT(*) FROM TB_PlanoContas WHERE DT_INIC_VIGN_PLANO < '2007-01-01'")).toInt(),
              planoAntigo);
    // The removed operator is added back, so the list matches the new database's count.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT COUNT(*) FROM LISTAOPERADORAS")).toInt(), operadoras);
}

TEST_F(TabelasFixas, AFailedMergeChangesNothingAndSaysWhy)
{
    // The last table merged refuses a row: the earlier ones must not keep their changes.
    plantarFalha(usuario.db(), QStringLiteral("recusa"), QStringLiteral("INSERT"), QStringLiteral("LISTAOPERADORAS"), QStringLiteral("recusada"));
    TInstallManagerDm dm(usuario.arquivo(), nova.arquivo());
    // The merge reports failure and passes on the database's message.
    EXPECT_FALSE(dm.UpdateDatabase());
    EXPECT_TRUE(dm.MsgErroUpdate().contains(QStringLiteral("recusada"))) << dm.MsgErroUpdate().toStdString();
    dm.CloseDatabases();
    // The hint changed in an earlier table is still the user's old one, and the deleted flow line
    // was not added. The whole merge was undone.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT DE_HINT_CONTA_FLUXO_CAIXA FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '101'")).toString(),
              QStringLiteral("velha"));
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT COUNT(*) FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '102'")).toInt(), 0);
}

TEST_F(TabelasFixas, InsurerDomainsComeWhenTheFirstListedOperatorIsAnInsurerOrThereIsNone)
{
    const struct {
        // Worked cases: no operators, "012345" alone or "ABC123" alone bring the insurer domains,
        // while a list that starts with "345678" does not.
        const char *lista; // the operator codes of the user's list, in order
        bool dominios;
    } casos[] = {
        {"", true},
        {"012345", true},
        {"ABC123", true},
        {"345678,012345", false},
    };
    for (const auto &c : casos) {
        BancoTemporario banco;
        // The list is emptied first, so the codes given are the only ones and their order is the
        // one given.
        banco.sql(QStringLiteral("DELETE FROM LISTAOPERADORAS"));
        // SkipEmptyParts turns the empty case into a list with no operators.
        for (const QString &cod : QString::fromLatin1(c.lista).split(u',', Qt::SkipEmptyParts))
            banco.sql(QStringLiteral("INSERT INTO LISTAOPERADORAS (CD_OPER, NM_PSOA) VALUES ('%1', 'x')").arg(cod));
        // The insurer domains are removed and the legal-nature description is changed, so the
        // update has something to bring back.
        banco.sql(QStringLiteral("DELETE FROM TP_MODALIDADE WHERE CD_MODL = 'SES'"));
        banco.sql(QStringLiteral("DELETE FROM TP_MODALIDADESUBMODALIDADE WHERE CD_MODL = 'SES'"));
        banco.sql(QStringLiteral("DELETE FROM TP_NATUREZAJURIDICAMODALIDADE WHERE CD_MODL = 'SES'"));
        banco.sql(QStringLiteral("UPDATE TP_NATUREZAJURIDICA SET DE_NATZ_JURD = 'Sociedade' WHERE CD_NATZ_JURD = 'SOCIA'"));
        TInstallManagerDm dm(banco.arquivo(), nova.arquivo());
        // Each case gets its own temporary database but shares the fixture's closed new database.
        ASSERT_TRUE(dm.UpdateDatabase()) << dm.MsgErroUpdate().toStdString();
        // Twice: nothing doubles.
        TInstallManagerDm(banco.arquivo(), nova.arquivo()).UpdateDatabase();
        SCOPED_TRACE(c.lista);
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_MODALIDADE WHERE CD_MODL = 'SES'")).toInt(), c.dominios ? 1 : 0);
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_MODALIDADESUBMODALIDADE WHERE CD_MODL = 'SES' "
                                               "AND CD_SOCI = 'C' AND CD_SUBM = 'SEM'")).toInt(), c.dominios ? 1 : 0);
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM TP_NATUREZAJURIDICAMODALIDADE WHERE CD_MODL = 'SES'")).toInt(),
                  c.dominios ? 1 : 0);
        // With the domains, the description is replaced by the new one. Without them, the user's
        // text stays.
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT DE_NATZ_JURD FROM TP_NATUREZAJURIDICA WHERE CD_NATZ_JURD = 'SOCIA'")).toString(),
                  c.dominios ? QStringLiteral("S/A - Sociedade Anônima") : QStringLiteral("Sociedade"));
        if (c.dominios) {
            // With the domains, every listed operator whose code sorts below '30000' as text has
            // modality SES.
            EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM LISTAOPERADORAS WHERE CD_OPER < '30000' AND CD_MODL <> 'SES'")).toInt(), 0);
        }
    }
}

TEST_F(TabelasFixas, TheVersionRecordIsMadeAgainWithOneRow)
{
    // A second version row is added, stamped 4.0.1.
    usuario.sql(QStringLiteral("INSERT INTO CONSTS (VersaoKelpa, DtVersaoKelpa) VALUES ('4.0.1', '2006-10-01')"));
    TInstallManagerDm dm(usuario.arquivo(), nova.arquivo());
    // The reported version stays 2007.2, dated as day/month/year, despite the added row.
    EXPECT_EQ(dm.versaoBaseUsuario(), QStringLiteral("2007.2 - 01/01/2007"));
    dm.RebuildConsts();
    dm.CloseDatabases();
    // RebuildConsts leaves exactly one row, with the new version and its date in ISO form.
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT COUNT(*) FROM CONSTS")).toInt(), 1);
    EXPECT_EQ(usuario.escalar(QStringLiteral("SELECT VersaoKelpa || ' ' || DtVersaoKelpa FROM CONSTS")).toString(),
              QStringLiteral("2007.2 2007-01-01"));
    // The server keeps the names in its own case.
    const QString colunas = QStringLiteral("cntVersaoEsquema,cntVersaoTabelasFixas,cntVersaoExecutavel,DtVersaoKelpa,cntUltimoComando,"
                                           "cntVersaoCompilacao,VersaoKelpa");
    // The expected case depends on the driver: a file database keeps the mixed-case names, and any
    // other gets them in upper case.
    const DriverBanco &driver = DriverBanco::de(usuario.db());
    EXPECT_EQ(driver.colunas(usuario.db(), QStringLiteral("Consts")).join(u','),
              driver.ehArquivo() ? colunas : colunas.toUpper());
}

TEST(AtualizacaoInstalador, ADatabaseWithoutAVersionTableGetsOne)
{
    BancoTemporario banco;
    // The user database loses its version table.
    banco.sql(QStringLiteral("DROP TABLE CONSTS"));
    TInstallManagerDm dm(banco.arquivo(), banco.arquivo());
    // With no table there is no version or date on either side of the separator.
    EXPECT_EQ(dm.versaoBaseUsuario(), QStringLiteral(" - "));
    dm.CloseDatabases();
    // After the installer has run, the version table exists again with the seven columns named in
    // the test above.
    EXPECT_EQ(DriverBanco::de(banco.db()).colunas(banco.db(), QStringLiteral("Consts")).size(), 7);
}

// ---- an update that the program can open afterwards, whatever the old version ----

namespace {

// Column name (upper case) -> declared type, as the program reads the table.
std::map<std::string, std::string> tiposDasColunas(const QSqlDatabase &db, const QString &tabela)
{
    // Names are stored in upper case, so tables whose columns differ only in letter case compare
    // equal. Types are kept as declared.
    std::map<std::string, std::string> r;
    Consulta q(db, QStringLiteral("SELECT name, type FROM pragma_table_info(:TABELA)"));
    q.bind(QStringLiteral(":TABELA"), tabela);
    q.executar();
    while (q.proxima())
        r[q.valor(0).toString().toUpper().toStdString()] = q.valor(1).toString().toStdString();
    return r;
}

// Gives the table names in upper case, sorted, leaving out SQLite's internal tables.
QStringList nomesDasTabelas(const QSqlDatabase &db)
{
    QStringList r;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q.next())
        r << q.value(0).toString().toUpper();
    return r;
}

// The parameter is an old version name, taken from teste::etapas at instantiation.
class AtualizacaoDeVersaoAntiga : public ::testing::TestWithParam<const char *>
{
protected:
    // The same KELPA_SO_ARQUIVO gate as the fixture above, with its own message.
    void SetUp() override { KELPA_SO_ARQUIVO("a instalação atualiza o arquivo da base que instalou"); }
};

} // namespace

TEST_P(AtualizacaoDeVersaoAntiga, TheProgramOpensTheUpdatedDatabaseAndFindsItCurrent)
{
    const QString versao = QString::fromLatin1(GetParam());
    AmbienteInstalacao ambiente;
    // Each run installs a database of one old version beside the old program.
    ambiente.instalarAntigo(GetParam());
    const QByteArray original = resumo(ambiente.baseInstalada());
    {
        auto m = ambiente.manager(Instalacao::Atualizacao);
        Passos passos;
        Instalacao instalacao;
        ASSERT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Concluida)
            << instalacao.motivo().toStdString();
        // The backup is the database as it was, before any of the update's changes.
        EXPECT_EQ(resumo(m->SecurtyDirPath + QStringLiteral("/Kelpa.db")), original);
    }

    // The program's connection at start, as the main window makes it.
    const QString ini = ambiente.instalacao() + QStringLiteral("/Kelpa.ini");
    // An ini file is ensured for the installation directory, then read the way the program reads
    // it at start.
    Configuracao::garantirArquivo(ini, ambiente.instalacao() + QStringLiteral("/"));
    EstadoTrabalho estado;
    ASSERT_TRUE(estado.configuracao().LeConfiguracao(ini));
    DtConexao conexao(estado);
    // A database error on connecting becomes a test failure carrying its full text, instead of an
    // uncaught exception.
    try {
        conexao.Conecta();
    } catch (const ErroBanco &e) {
        FAIL() << "a conexão do programa falhou: " << e.textoCompleto().toStdString();
    }
    // The program's own connection found nothing to update, and it reads the new version.
    EXPECT_FALSE(estado.baseAtualizada());
    EXPECT_EQ(estado.versaoBase().Versao, QStringLiteral("2007.2"));

    {
        const QSqlDatabase db = conexao.db();
        // Nothing is left for the program's own upgrade to add.
        AlteracaoEsquemaSqlite alteracao(db);
        AtualizacaoBase::executar(db, alteracao);
        EXPECT_TRUE(alteracao.comandosEnviados().isEmpty()) << alteracao.comandosEnviados().join(u'\n').toStdString();

        // The tables of every version are there, each with the columns a new database has.
        BancoTemporario atual;
        // The eight tables that only some versions had must all be present after the update.
        const QStringList tabelas = nomesDasTabelas(db);
        for (const char *t : {"SALDOACUMULADOTRIMESTRE", "SALDOACUMULADOANO", "RL_MUNICIPIO_ATUACAO_OPERADORA",
                              "TP_ITEMSALDO", "TB_FLUXOCAIXAVALOR", "TA_FLUXOCAIXA", "TB_IDADESALDOVALOR", "TA_IDADESALDO"})
            EXPECT_TRUE(tabelas.contains(QLatin1String(t))) << t;
        // Every table of a fresh database that the updated one also has must match it column for
        // column, by name and declared type.
        for (const QString &t : nomesDasTabelas(atual.db())) {
            if (!tabelas.contains(t))
                continue;
            std::map<std::string, std::string> esperadas = tiposDasColunas(atual.db(), t);
            const std::map<std::string, std::string> encontradas = tiposDasColunas(db, t);
            // Made by the upgrade, the region's transmission state is one character wide.
            if (t == QLatin1String("RL_MUNICIPIO_ATUACAO_OPERADORA") && encontradas.count("LG_ALTR_TRAM"))
                esperadas["LG_ALTR_TRAM"] = encontradas.at("LG_ALTR_TRAM");
            EXPECT_EQ(encontradas, esperadas) << t.toStdString();
        }

        // The data steps of the versions in between ran too: rows of 2005 on of a
        // database older than 3.1.0 are to be sent again.
        Consulta cadastro(db, QStringLiteral("SELECT LG_ALTR_TRAM FROM CADASTRO WHERE DT_INIC_VIGN = '2005-01-01'"));
        // The 2005 registration row must exist for the check below to mean anything.
        ASSERT_TRUE(cadastro.primeira());
        // "anterior" is treated as older than 3.1.0, like any version VersaoAnterior places before
        // it.
        const bool anterior310 = versao == QLatin1String("anterior") || VersaoAnterior(versao, QStringLiteral("3.1.0"));
        // Before 3.1.0 the row must be marked "A". From 3.1.0 on it stays "T".
        EXPECT_EQ(cadastro.texto(QStringLiteral("LG_ALTR_TRAM")).toStdString(), anterior310 ? "A" : "T");
    }
    conexao.desconectar();

    // And kelpa-cli, opening it the same way, has nothing to bring up to date.
    const teste::SaidaCli cli = teste::executarCli({QStringLiteral("upgrade"), QStringLiteral("--dir"), ambiente.instalacao()});
    EXPECT_EQ(cli.codigo, 0) << cli.err.toStdString();
    // Its report says that the database is not from a version before 3.1.0.
    EXPECT_TRUE(cli.out.contains(QStringLiteral("Base de versão anterior a 3.1.0: não"))) << cli.out.toStdString();
}

// One test runs per version in teste::etapas. Each test name has the dots of its version turned
// into underscores, because gtest parameter names take only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versoes, AtualizacaoDeVersaoAntiga,
                         ::testing::ValuesIn([] {
                             std::vector<const char *> versoes;
                             for (const teste::Etapa &e : teste::etapas)
                                 versoes.push_back(e.versao);
                             return versoes;
                         }()),
                         [](const ::testing::TestParamInfo<const char *> &parametro) {
                             std::string nome = parametro.param;
                             for (char &c : nome)
                                 if (c == '.')
                                     c = '_';
                             return nome;
                         });

// ---- an incomplete package changes nothing ----

TEST_F(Instalador, AnUpdateWithAnIncompletePackageStopsBeforeAnythingChanges)
{
    // One entry per package file that goes missing, with the message expected.
    struct Caso {
        const char *pacote;
        bool pasta; // a directory of that name in its place
        const char *mensagem;
    };
    const Caso casos[] = {
        {"Expt_Kelpa.da_", false, "Não foi encontrado o arquivo Expt_Kelpa.da_"},
        {"KELPA_Qor.md_", false, "Não foi encontrado o arquivo KELPA_Qor.md_"},
        {"KELPA.ex_", false, "Não foi encontrado o arquivo KELPA.ex_"},
        {"KELPA.ex_", true, "Não foi encontrado o arquivo KELPA.ex_"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pacote) + (c.pasta ? " (pasta)" : ""));
        AmbienteInstalacao local;
        // The installation gets a 3.0.4 database, the old program and definitions.
        local.instalarAntigo("3.0.4");
        const QString pacote = local.pacote() + QString::fromLatin1(c.pacote);
        QFile::remove(pacote);
        if (c.pasta)
            QDir().mkpath(pacote);
        // Every entry of the installation directory, files with their contents.
        const auto estado = [&local] {
            QStringList r;
            for (const QFileInfo &i : QDir(local.instalacao()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
                r << i.fileName() + (i.isFile() ? QLatin1Char('=') + QString::fromLatin1(resumo(i.filePath()).toHex()) : QString());
            return r.join(u'\n').toStdString();
        };
        const std::string antes = estado();

        auto m = local.manager(Instalacao::Atualizacao);
        Passos passos;
        Instalacao instalacao;
        EXPECT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Interrompida);
        EXPECT_EQ(instalacao.motivo().toStdString(), c.mensagem);
        // The manager is dropped before the directory is read again.
        m.reset();
        // The old program, its definitions and its database as they were; no backup directory.
        EXPECT_EQ(estado(), antes);
        // No step line was marked: the run stopped at the package check.
        EXPECT_TRUE(passos.marcados.isEmpty());
    }
}

TEST_F(Instalador, APackageFileThatCannotBeReadStopsBeforeAnythingChanges)
{
    ambiente.instalarAntigo("4.0.0");
    const QString pacote = ambiente.pacote() + QStringLiteral("Expt_Kelpa.da_");
    // All permissions on the definitions file are removed, so it cannot be opened.
    QFile::setPermissions(pacote, QFileDevice::Permissions());
    // If it opens anyway, the test is skipped, because the user running the tests reads every
    // file.
    if (QFile arquivo(pacote); arquivo.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "quem roda os testes lê qualquer arquivo (root)";
    const QByteArray programa = ler(ambiente.instalacao() + QStringLiteral("/kelpa"));
    auto m = ambiente.manager(Instalacao::Atualizacao);
    Passos passos;
    Instalacao instalacao;
    EXPECT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Interrompida);
    // An unreadable file has its own message, distinct from a missing one.
    EXPECT_EQ(instalacao.motivo(), QStringLiteral("Não foi possível ler o arquivo Expt_Kelpa.da_"));
    EXPECT_EQ(ler(ambiente.instalacao() + QStringLiteral("/kelpa")), programa);
    // The old program is unchanged and the installation still has its three files.
    EXPECT_EQ(arquivosEm(ambiente.instalacao()), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("Kelpa.db"), QStringLiteral("kelpa")}));
}

// ---- names copied from Windows ----

TEST_F(Instalador, AnInstallationCopiedFromWindowsIsUpdatedWhateverTheLetterCase)
{
    ambiente.instalarAntigo("4.0.0");
    const QString dir = ambiente.instalacao() + QLatin1Char('/');
    // Upper-case names like those of a copy from Windows take the place of the database and
    // definitions.
    ASSERT_TRUE(QFile::rename(dir + QStringLiteral("Kelpa.db"), dir + QStringLiteral("KELPA.DB")));
    ASSERT_TRUE(QFile::rename(dir + QStringLiteral("Expt_Kelpa.dat"), dir + QStringLiteral("EXPT_KELPA.DAT")));
    const QByteArray antes = resumo(dir + QStringLiteral("KELPA.DB"));

    auto m = ambiente.manager(Instalacao::Atualizacao);
    Passos passos;
    Instalacao instalacao;
    // The run finishes although the expected file names are absent.
    ASSERT_EQ(instalacao.executar(*m, Instalacao::Atualizacao, passos.eventos()), Instalacao::Resultado::Concluida)
        << instalacao.motivo().toStdString();
    // The backup path is kept before the manager is dropped.
    const QString backup = m->SecurtyDirPath + QLatin1Char('/');
    m.reset();

    // Updated in place under its own name; the old definitions were kept and replaced.
    EXPECT_EQ(arquivosEm(dir), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("KELPA.DB"), QStringLiteral("kelpa")}));
    EXPECT_EQ(escalar(dir + QStringLiteral("KELPA.DB"), QStringLiteral("SELECT VersaoKelpa FROM Consts")).toString(),
              QStringLiteral("2007.2"));
    // The backup keeps the files under their copied names and the old contents.
    EXPECT_EQ(arquivosEm(backup), QStringList({QStringLiteral("EXPT_KELPA.DAT"), QStringLiteral("KELPA.DB"), QStringLiteral("kelpa")}));
    EXPECT_EQ(resumo(backup + QStringLiteral("KELPA.DB")), antes);
    EXPECT_EQ(ler(backup + QStringLiteral("EXPT_KELPA.DAT")), QByteArray("definicoes antigas"));
}

TEST_F(Instalador, ACompleteInstallationLeavesNoSecondDatabaseBesideOneInCapitals)
{
    QDir().mkpath(ambiente.padrao());
    // Only an upper-case database exists in the default directory before a complete installation.
    gravar(ambiente.padrao() + QStringLiteral("/KELPA.DB"), "dados do usuario");
    auto m = ambiente.manager(Instalacao::Completa);
    Passos passos;
    ASSERT_EQ(Instalacao().executar(*m, Instalacao::Completa, passos.eventos()), Instalacao::Resultado::Concluida);
    // The packaged database is not copied beside it, and the user's file keeps its content.
    EXPECT_EQ(arquivosEm(ambiente.padrao()), QStringList({QStringLiteral("Expt_Kelpa.dat"), QStringLiteral("KELPA.DB"), QStringLiteral("kelpa")}));
    EXPECT_EQ(ler(ambiente.padrao() + QStringLiteral("/KELPA.DB")), QByteArray("dados do usuario"));
}
