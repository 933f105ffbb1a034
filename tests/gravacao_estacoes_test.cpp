// Two stations on one database: next numbers that another station took first are taken
// again, never repeated and never told as an error; a quadro saved by another station
// since it was loaded is refused, writing nothing, and names who saved it.

#include "apoio/BancoTemporario.h"
#include "cadastro_apoio.h"

#include "app/NumeracaoLivre.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "esquema/AtualizacaoBase.h"
#include "quadros/base/Periodos.h"
#include "quadros/base/VersaoQuadro.h"
#include "quadros/cadastro/Ativos.h"
#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/DadosBasicos.h"
#include "quadros/cadastro/RegiaoAtuacao.h"
#include "quadros/cadastro/Representante.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using C = LinhaReceitaUF::Coluna;

namespace {

// The operator of every test here; the SQL texts below write the same code literally, so changing
// it means changing them too.
const QString kOper = QStringLiteral("345678");
const QDate kTrimestre(2007, 1, 1);

// Station A is the test's database connection; station B a second connection to it.
class DuasEstacoes : public ::testing::Test
{
protected:
    // Registers the operator on station A's connection, opens a second connection to the same
    // database file as station B, and names this station ESTACAO-A, so every save not run through
    // naOutraEstacao carries A's name.
    void SetUp() override
    {
        kelpa::teste::registraOperadora(banco, kOper);
        outra = ConexaoBanco::abrir(banco.arquivo());
        qputenv("KELPA_ESTACAO", "ESTACAO-A");
    }
    // The station name is an environment variable of the process, so it is removed to keep it from
    // reaching later tests.
    void TearDown() override { qunsetenv("KELPA_ESTACAO"); }
    QSqlDatabase a() const { return banco.db(); }
    QSqlDatabase b() const { return outra->db(); }
    // Runs `acao` as station B would: the saves it records carry B's name.
    template <class F>
    void naOutraEstacao(F acao)
    {
        // B's name only holds while `acao` runs; afterwards every save again records ESTACAO-A.
        qputenv("KELPA_ESTACAO", "ESTACAO-B");
        acao();
        qputenv("KELPA_ESTACAO", "ESTACAO-A");
    }
    // Counts the operator's rows with that ID, telling whether a number was written once, never or
    // twice.
    qint64 pessoasComNumero(qint64 numero) const
    {
        return banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = %1").arg(numero)).toLongLong();
    }
    static NumeracaoLivre numeracaoPessoas(const QSqlDatabase &db)
    {
        // Numbers ID_PSOA of PESSOAS within this operator only, through the CD_OPER filter bound
        // to kOper.
        return NumeracaoLivre(db, QStringLiteral("PESSOAS"), QStringLiteral("ID_PSOA"), QStringLiteral("CD_OPER = :CDOPER"),
                              {{QStringLiteral(":CDOPER"), kOper}});
    }
    static qint64 inserePessoa(const NumeracaoLivre &n, const QSqlDatabase &)
    {
        // The binder gets each number inserir takes and binds it with the operator; the value
        // returned is the number the row was written with, as the tests compare it with the
        // numbers taken. The second parameter is unused.
        return n.inserir(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, LG_ALTR_TRAM) VALUES (:CDOPER, :ID, 'F', 'N')"),
                         [](Consulta &c, qint64 numero) { c.bind(QStringLiteral(":CDOPER"), kOper).bind(QStringLiteral(":ID"), numero); });
    }

    BancoTemporario banco;
    std::unique_ptr<ConexaoBanco> outra;
};

} // namespace

TEST_F(DuasEstacoes, TheStoreTellsARepeatedKeyFromAnyOtherFailure)
{
    // The driver must tell a repeated key apart both from a lost connection and from other
    // failures, so retrying on a repeated key cannot hide a different error.
    const DriverBanco &driver = DriverBanco::de(a());
    QSqlQuery q(a());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('345678', 77, 'F')")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('345678', 77, 'J')")));
    EXPECT_TRUE(driver.violacaoChaveUnica(q.lastError())) << q.lastError().text().toStdString();
    // Nor is it a connection gone: the user must not be sent to check the network.
    EXPECT_FALSE(driver.conexaoPerdida(q.lastError()));
    try {
        // Through Consulta the same repeated key becomes an ErroBanco with the generic message;
        // the full text is printed only when the check fails.
        Consulta(a(), QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('345678', 77, 'J')")).executar();
        ADD_FAILURE() << "a repeated key was accepted";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao acessar a base de dados.")) << e.textoCompleto().toStdString();
    }
    // A missing table also fails, but must not read as a repeated key, or a numbering retry would
    // loop on it.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE (X) VALUES (1)")));
    EXPECT_FALSE(driver.violacaoChaveUnica(q.lastError()));
}

TEST_F(DuasEstacoes, ANumberTakenByTheOtherStationBeforeTheInsertIsTakenAgain)
{
    NumeracaoLivre numeracao = numeracaoPessoas(a());
    QList<qint64> tomados;
    // Runs after each number is taken and before its row is written. Only the first number is made
    // to collide; blocking every one would exhaust the tries, as the test further down shows.
    numeracao.aoTomarNumero([&](qint64 numero) {
        tomados << numero;
        if (tomados.size() > 1)
            return;
        // On a file database B cannot write while A's transaction reads, so A writes the colliding
        // row itself; inside A's savepoint the retry undoes it, which is why that number ends with
        // no row there and with B's one row on a server.
        if (BancoTemporario::noServidor()) {
            // B reads the same highest number and saves first, committed.
            EXPECT_EQ(inserePessoa(numeracaoPessoas(b()), b()), numero);
        } else {
            // A file is locked against B's write while A's transaction reads; the row that
            // would be there is written in A's own savepoint, which the retry undoes.
            Consulta(a(), QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('345678', :ID, 'J')"))
                .bind(QStringLiteral(":ID"), numero)
                .executar();
        }
    });
    const qint64 escolhido = inserePessoa(numeracao, a());
    ASSERT_EQ(tomados.size(), 2);
    // Example: if the first number taken is 6 and the callback fills 6, the insert fails as a
    // repeated key, the retry takes 7 and 7 is returned and stored once.
    EXPECT_EQ(escolhido, tomados.first() + 1);
    EXPECT_EQ(pessoasComNumero(tomados.first()), BancoTemporario::noServidor() ? 1 : 0);
    EXPECT_EQ(pessoasComNumero(escolhido), 1);
}

TEST_F(DuasEstacoes, NumbersTakenInTurnByTwoStationsNeverRepeat)
{
    CadastroPessoas pa(a(), kOper);
    CadastroPessoas pb(b(), kOper);
    QList<int> numeros;
    // The stations alternate, each reading after the other's insert; the set size equal to the
    // list size shows no repeats, and `ID_PSOA > 0` leaves person 0 out of the count of eight.
    for (int i = 0; i < 4; ++i) {
        numeros << pa.criaPessoa(QStringLiteral("F"));
        numeros << pb.criaPessoa(QStringLiteral("J"));
    }
    EXPECT_EQ(QSet<int>(numeros.cbegin(), numeros.cend()).size(), numeros.size());
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(DISTINCT ID_PSOA) FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA > 0")).toInt(), 8);
}

TEST_F(DuasEstacoes, ANumberThatKeepsCollidingGivesUpAfterBoundedTriesWritingNothing)
{
    NumeracaoLivre numeracao = numeracaoPessoas(a());
    int tentativas = 0;
    // Every number taken is filled before its insert, so every try collides.
    numeracao.aoTomarNumero([&](qint64 numero) {
        ++tentativas;
        Consulta(a(), QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA) VALUES ('345678', :ID, 'J')"))
            .bind(QStringLiteral(":ID"), numero)
            .executar();
    });
    const qint64 antes = banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).toLongLong();
    {
        // The caller's transaction is never confirmed; with the count afterwards equal to `antes`,
        // neither the callback's rows nor the insert's remain.
        Transacao transacao(a());
        EXPECT_THROW(inserePessoa(numeracao, a()), ErroBanco);
        // The caller's transaction is still usable after every refused row.
        EXPECT_NO_THROW(Consulta(a(), QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).executar());
    }
    // The callback ran exactly once for each allowed try before the ErroBanco.
    EXPECT_EQ(tentativas, NumeracaoLivre::tentativas);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).toLongLong(), antes);
}

TEST_F(DuasEstacoes, Quadro8SavedByAnotherStationSinceItWasLoadedIsRefusedWritingNothing)
{
    // Both stations load the same version of quadro 8; B's save comes first and moves the version
    // on, leaving A's copy stale.
    ContraprestacoesLiquidas qa(a(), kOper, kTrimestre);
    qa.criarLinhasFaltantes();
    qa.carregar();
    ContraprestacoesLiquidas qb(b(), kOper, kTrimestre);
    qb.carregar();
    naOutraEstacao([&] { EXPECT_TRUE(qb.informar(QStringLiteral("SP"), C::RectPre, Moeda::deCentavos(10000))); });
    try {
        qa.informar(QStringLiteral("RJ"), C::RectOutr, Moeda::deCentavos(777));
        FAIL() << "a save over another station's was accepted";
    } catch (const ErroConflito &e) {
        // The detail names the station and what it changed (SP), never what A was trying to write
        // (RJ).
        EXPECT_EQ(e.mensagem(), QStringLiteral("Os dados deste quadro foram alterados em outra estação."));
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-B"))) << e.detalhe().toStdString();
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("SP"))) << e.detalhe().toStdString();
        EXPECT_FALSE(e.detalhe().contains(QStringLiteral("RJ"))) << e.detalhe().toStdString();
    }
    // State and column are pasted into the SQL text; COALESCE makes a never-written amount read as
    // zero.
    const auto guardado = [&](const char *uf, const char *coluna) {
        return banco
            .escalar(QStringLiteral("SELECT COALESCE(%1, 0) FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' AND CD_UF = '%2'")
                         .arg(QLatin1String(coluna), QLatin1String(uf)))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(guardado("RJ", "VL_RECT_OUTR"), 0.0);
    // B's 10000 cents are stored as 100.0; RJ still reads zero, so A's refused save wrote nothing.
    EXPECT_DOUBLE_EQ(guardado("SP", "VL_RECT_PRE"), 100.0);
    // Every later write is refused too, until the quadro is loaded again.
    EXPECT_THROW(qa.finalizar(false, {}, false), ErroConflito);
    // Reloading takes the current version, so A's next save passes and stores 777 cents as 7.77.
    qa.carregar();
    EXPECT_TRUE(qa.informar(QStringLiteral("RJ"), C::RectOutr, Moeda::deCentavos(777)));
    EXPECT_DOUBLE_EQ(guardado("RJ", "VL_RECT_OUTR"), 7.77);
    // Now B's copy is the stale one.
    EXPECT_THROW(qb.informar(QStringLiteral("SP"), C::RectPre, Moeda::deCentavos(1)), ErroConflito);
}

TEST_F(DuasEstacoes, Quadro9ChoosingAStateOverQuadro8SavedOnAnotherStationIsRefused)
{
    // Quadros 8 and 9 keep their amounts in the same rows, and choosing the single state
    // in either one zeroes all eight amounts of the other states: one version for both.
    ContraprestacoesLiquidas q9(a(), kOper, kTrimestre, LadoReceitaDespesa::Despesas);
    q9.criarLinhasFaltantes();
    q9.carregar();
    ContraprestacoesLiquidas q8(b(), kOper, kTrimestre);
    q8.carregar();
    naOutraEstacao([&] { EXPECT_TRUE(q8.informar(QStringLiteral("RJ"), C::RectPre, Moeda::deCentavos(50000))); });
    // Choosing SP on quadro 9 would zero B's RJ amount, so it is refused: RJ keeps 500.0 (50000
    // cents) and no single state is stored.
    EXPECT_THROW(q9.escolherUF(QStringLiteral("SP")), ErroConflito);
    EXPECT_DOUBLE_EQ(banco.escalar(QStringLiteral("SELECT VL_RECT_PRE FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' AND CD_UF = 'RJ'"))
                         .toDouble(),
                     500.0);
    EXPECT_TRUE(banco.escalar(QStringLiteral("SELECT CD_UF_OPER FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '345678'")).toString().isEmpty());
}

TEST_F(DuasEstacoes, OneStationLoadingAndSavingAgainAndAgainNeverConflicts)
{
    ContraprestacoesLiquidas q8(a(), kOper, kTrimestre);
    q8.criarLinhasFaltantes();
    // Each round loads once and saves five times; the amounts differ per round (1.00, 2.00, 3.00),
    // so every save is a real change, and none conflicts because the station's own saves move the
    // version it holds.
    for (int vez = 1; vez <= 3; ++vez) {
        q8.carregar();
        EXPECT_NO_THROW(q8.informar(QStringLiteral("SP"), C::RectPre, Moeda::deCentavos(vez * 100)));
        EXPECT_NO_THROW(q8.informar(QStringLiteral("MG"), C::RectPre, Moeda::deCentavos(vez * 100)));
        EXPECT_NO_THROW(q8.escolherUF(QStringLiteral("SP")));
        EXPECT_NO_THROW(q8.finalizar(false, {}, false));
        EXPECT_NO_THROW(q8.desfazer());
    }
    // A quadro of another quarter, or another statement, is another version.
    DemonstracaoContabil ativo(a(), kOper, kTrimestre, QLatin1Char('A'));
    ativo.carregar();
    ContraprestacoesLiquidas q8b(b(), kOper, kTrimestre);
    q8b.carregar();
    // The first editable account is used; its index is its distance from the start of the list.
    const auto editavel = std::find_if(ativo.contas().cbegin(), ativo.contas().cend(),
                                       [](const ContaDemonstracao &c) { return c.editavel(); });
    ASSERT_NE(editavel, ativo.contas().cend());
    EXPECT_NO_THROW(ativo.digitar(static_cast<int>(editavel - ativo.contas().cbegin()), QStringLiteral("5,00")));
    // B's copy of quadro 8 was loaded before A's statement save and is still accepted: the
    // statement's version is not quadro 8's.
    EXPECT_NO_THROW(q8b.informar(QStringLiteral("AC"), C::RectPre, Moeda::deCentavos(1)));
}

TEST_F(DuasEstacoes, AStatementSavedByAnotherStationIsRefusedNamingTheAccountsItChanged)
{
    // The quadro 8 rows of the quarter are created before the statements are loaded.
    ContraprestacoesLiquidas(a(), kOper, kTrimestre).criarLinhasFaltantes();
    DemonstracaoContabil da(a(), kOper, kTrimestre, QLatin1Char('A'));
    DemonstracaoContabil db(b(), kOper, kTrimestre, QLatin1Char('A'));
    da.carregar();
    db.carregar();
    QList<int> editaveis;
    // The first two editable accounts that are not deductions, so B and A change different
    // accounts of the same statement.
    for (int i = 0; i < da.contas().size() && editaveis.size() < 2; ++i)
        if (da.contas().at(i).editavel() && !da.contas().at(i).deducao())
            editaveis << i;
    ASSERT_EQ(editaveis.size(), 2);
    naOutraEstacao([&] { db.digitar(editaveis.at(0), QStringLiteral("1.000,00")); });
    const QString contaB = da.contas().at(editaveis.at(0)).codigoExibido();
    try {
        da.digitar(editaveis.at(1), QStringLiteral("2,00"));
        FAIL() << "a save over another station's was accepted";
    } catch (const ErroConflito &e) {
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-B")));
        // The detail names the account B changed, by its displayed code.
        EXPECT_TRUE(e.detalhe().contains(contaB)) << e.detalhe().toStdString();
    }
    // Nothing of A's is stored, B's value stays, and A's model still shows what it had.
    DemonstracaoContabil relida(a(), kOper, kTrimestre, QLatin1Char('A'));
    relida.carregar();
    // A's value for the second account is not stored (the reloaded value equals A's model), B's
    // 1.000,00 is stored as 100000 cents, and A's model is not left marked as changed.
    EXPECT_EQ(relida.contas().at(editaveis.at(1)).valor, da.contas().at(editaveis.at(1)).valor);
    EXPECT_EQ(relida.contas().at(editaveis.at(0)).valor, Moeda::deCentavos(100000));
    EXPECT_FALSE(da.alterado());
}

TEST_F(DuasEstacoes, APersonSavedByAnotherStationIsRefused)
{
    CadastroPessoas pa(a(), kOper);
    DadosPessoa d;
    d.nome = QStringLiteral("ANA");
    d.documento = QStringLiteral("11144477735");
    const int id = pa.inclui(d);
    CadastroPessoas pb(b(), kOper);
    auto naA = pa.carrega(id);
    // Both stations load the same person before either saves.
    auto naB = pb.carrega(id);
    ASSERT_TRUE(naA && naB);
    naB->nome = QStringLiteral("ANA DE B");
    naOutraEstacao([&] { pb.grava(*naB); });
    naA->nome = QStringLiteral("ANA DE A");
    EXPECT_THROW(pa.grava(*naA), ErroConflito);
    // This carrega on `pa` is the reload: the next save sends the same data as the refused one and
    // passes because of it.
    EXPECT_EQ(pa.carrega(id)->nome, QStringLiteral("ANA DE B"));
    // Loaded again, A's save goes through.
    naA->nome = QStringLiteral("ANA DE A");
    EXPECT_NO_THROW(pa.grava(*naA));
    EXPECT_EQ(pb.carrega(id)->nome, QStringLiteral("ANA DE A"));
}

TEST_F(DuasEstacoes, AnAssetSavedOrDeletedOverAnotherStationsSaveIsRefused)
{
    Ativos aa(a(), kOper);
    Ativos ab(b(), kOper);
    Ativo novo;
    novo.custodia = 1;
    novo.codigo = QStringLiteral("LTN");
    novo.bem = QStringLiteral("1001");
    aa.grava(novo);
    // `grava` filled `novo.sequencia`, which both stations now load.
    auto naA = aa.carrega(novo.sequencia);
    auto naB = ab.carrega(novo.sequencia);
    ASSERT_TRUE(naA && naB);
    naB->codigo = QStringLiteral("LTN B");
    naOutraEstacao([&] { ab.grava(*naB); });
    naA->codigo = QStringLiteral("LTN A");
    EXPECT_THROW(aa.grava(*naA), ErroConflito);
    // Deleting from a stale copy is refused like saving, and B's code remains.
    EXPECT_THROW(aa.exclui(novo.sequencia), ErroConflito);
    EXPECT_EQ(ab.carrega(novo.sequencia)->codigo, QStringLiteral("LTN B"));
    // New rows of both stations never share a code.
    Ativo outroA = novo, outroB = novo;
    // An empty sequence makes each save a new row; the two stations must get different sequences.
    outroA.sequencia.clear();
    outroB.sequencia.clear();
    aa.grava(outroA);
    ab.grava(outroB);
    EXPECT_NE(outroA.sequencia, outroB.sequencia);
}

// Two stations adding the same quarter at the same moment: the second finds the first's
// rows there as it writes, and that is no error and no second row.
TEST_F(DuasEstacoes, AQuarterAddedByAnotherStationAtTheSameMomentIsNeitherAnErrorNorTwice)
{
    const QString arquivo = banco.arquivo();
    // B's transaction is opened in place and kept open, so the quarter B adds stays uncommitted
    // while A tries to add it.
    std::optional<Transacao> deB(std::in_place, b());
    ASSERT_TRUE(Periodos::IncluiTrimestre(b(), kOper, kTrimestre));
    std::atomic<bool> pronto = false;
    QString erro;
    std::thread estacaoA([&] {
        // A connection is used by the thread that opened it.
        auto conexao = ConexaoBanco::abrir(arquivo);
        pronto = true;
        const Resultado r = Periodos::IncluiTrimestre(conexao->db(), kOper, kTrimestre);
        if (!r)
            erro = r.texto();
    });
    // After A is ready the main thread gives it time to reach the write and wait on B's rows; the
    // pause only makes that likely.
    while (!pronto)
        std::this_thread::yield();
    // A is now waiting for B's rows, which B commits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // B commits, and the reset ends its transaction before waiting for A; `erro` is read only
    // after the join, once A's thread has finished writing it.
    deB->confirmar();
    deB.reset();
    estacaoA.join();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Each table holds one row for the operator: A found B's rows and wrote no second one.
    for (const char *tabela : {"QUADRORECEITASDESPESASUF", "DADOSGERENCIAIS"})
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CD_OPER = '345678'").arg(QLatin1String(tabela))).toInt(), 1)
            << tabela;
}

TEST_F(DuasEstacoes, AQuarterAnotherStationSavedSinceItWasLoadedIsNotDeleted)
{
    ContraprestacoesLiquidas qa(a(), kOper, kTrimestre);
    qa.criarLinhasFaltantes();
    // The load moment is taken before the load; deletion compares other stations' saves with it.
    const QDateTime carregado = QDateTime::currentDateTime();
    qa.carregar();
    // This station's own saves never stand in the way of its deletion.
    qa.informar(QStringLiteral("SP"), C::RectPre, Moeda::deCentavos(100));
    ContraprestacoesLiquidas qb(b(), kOper, kTrimestre);
    qb.carregar();
    naOutraEstacao([&] { qb.informar(QStringLiteral("RJ"), C::RectPre, Moeda::deCentavos(200)); });
    // B saved after `carregado`, so the deletion is refused: the result is false, exigir throws
    // the conflict, the text names B, and the quarter's rows are all still there.
    const Resultado excluido = Periodos::ExcluiTrimestre(a(), kOper, kTrimestre, carregado);
    EXPECT_FALSE(excluido);
    EXPECT_THROW(excluido.exigir(), ErroConflito);
    EXPECT_TRUE(excluido.texto().contains(QStringLiteral("ESTACAO-B"))) << excluido.texto().toStdString();
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM RECEITASDESPESASUF WHERE CD_OPER = '345678'")).toInt(), 27);
    // Loaded again (later), the deletion goes through.
    EXPECT_TRUE(Periodos::ExcluiTrimestre(a(), kOper, kTrimestre, QDateTime::currentDateTime().addSecs(1)));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM RECEITASDESPESASUF WHERE CD_OPER = '345678'")).toInt(), 0);
}

TEST(VersoesQuadros, AnOlderDatabaseGetsTheVersionTableWithItsKey)
{
    BancoTemporario banco;
    // Dropping the version table makes the database look like one from before it existed; the
    // update must create it again.
    banco.sql(QStringLiteral("DROP TABLE TB_VERSAO_QUADRO"));
    ASSERT_FALSE(DriverBanco::de(banco.db()).tabelaExiste(banco.db(), QStringLiteral("TB_VERSAO_QUADRO")));
    AtualizacaoBase::executar(banco.db());
    ASSERT_TRUE(DriverBanco::de(banco.db()).tabelaExiste(banco.db(), QStringLiteral("TB_VERSAO_QUADRO")));
    // Saves are checked on it at once, and a second row for the same quadro is refused.
    VersaoQuadro versao(banco.db(), kOper, QStringLiteral("Q"));
    // The order is lembrar, conferir inside the transaction, confirmar, then aceitar.
    versao.lembrar(VersaoQuadro::chave(kTrimestre));
    {
        Transacao transacao(banco.db());
        versao.conferir(VersaoQuadro::chave(kTrimestre));
        transacao.confirmar();
        versao.aceitar();
    }
    QSqlQuery repetida(banco.db());
    // The insert repeats operator, quadro and the quarter's key; the table's key must refuse it,
    // and the one row left has version 1 after the single accepted save.
    EXPECT_FALSE(repetida.exec(QStringLiteral("INSERT INTO TB_VERSAO_QUADRO (CD_OPER, CD_QUADRO, DE_CHAVE, NR_VERSAO) "
                                              "VALUES ('345678', 'Q', '2007-01-01', 5)")));
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT NR_VERSAO FROM TB_VERSAO_QUADRO")).toInt(), 1);
}

namespace {

// A second period, added in the exclusion fixture's setup and deleted by its tests.
const QDate kNovoPeriodo(2006, 1, 1);

// A registration window of one station: it loads on its connection when opened, and
// saves `valor` over what it loaded as often as asked.
using Janela = std::function<void(const QString &valor)>;
using AbreJanela = std::function<Janela(const QSqlDatabase &db, const QDate &periodo, int pessoa)>;

Janela quadroUm(const QSqlDatabase &db, const QDate &periodo, const std::function<void(PeriodoCadastro &, const QString &)> &muda)
{
    // Cadastro and data live in shared pointers so the std::function stays copyable and every call
    // uses the same object. The data is loaded once, when the window opens, so after a refusal the
    // same window stays stale; only opening it again loads the current version.
    auto cadastro = std::make_shared<CadastroComplementar>(db, kOper);
    auto dados = std::make_shared<PeriodoCadastro>(cadastro->carrega(periodo));
    return [cadastro, dados, muda](const QString &valor) {
        muda(*dados, valor);
        cadastro->grava(*dados);
    };
}

// The phone dialog of a person: its own object, loading as it opens.
Janela dialogoTelefone(const QSqlDatabase &db, const QDate &periodo, int pessoa)
{
    auto pessoas = std::make_shared<CadastroPessoas>(db, kOper);
    // The first phone of the person in the period; value(0) gives a default phone when there is
    // none. The sequence returned by each save is kept, so the next save changes that same phone.
    auto telefone = std::make_shared<Telefone>(pessoas->carregaTelefones(pessoa, periodo).value(0));
    return [pessoas, telefone, periodo, pessoa](const QString &valor) {
        telefone->numero = valor;
        telefone->sequencia = pessoas->gravaTelefone(pessoa, periodo, *telefone);
    };
}

const AbreJanela kNomeFantasia = [](const QSqlDatabase &db, const QDate &periodo, int) {
    return quadroUm(db, periodo, [](PeriodoCadastro &p, const QString &valor) { p.nomeFantasia = valor; });
};
const AbreJanela kMunicipios = [](const QSqlDatabase &db, const QDate &periodo, int) {
    return quadroUm(db, periodo, [db](PeriodoCadastro &p, const QString &valor) {
        // The value is a municipality code as text; the lookup is dereferenced, so the code must
        // exist, and the region is worked out again from the new list.
        p.municipiosAtuacao = QList<Municipio>{*Municipios::PorCodigo(db, valor.toInt())};
        p.regiao = RegiaoAtuacao::CalculaRegiao(db, *p.municipiosAtuacao);
    });
};
const AbreJanela kTelefonesDoQuadro = [](const QSqlDatabase &db, const QDate &periodo, int) {
    return quadroUm(db, periodo, [](PeriodoCadastro &p, const QString &valor) {
        // The first phone of the loaded period is changed, so the loaded data must already hold at
        // least one phone.
        p.telefones[0].numero = valor;
        p.telefonesAlterados = true;
    });
};
const AbreJanela kDialogoTelefone = dialogoTelefone;
// The person dialog's delete button: the phone goes, and a phone is added back with
// the value, so that the next save has something to change.
const AbreJanela kExclusaoTelefone = [](const QSqlDatabase &db, const QDate &periodo, int pessoa) -> Janela {
    auto pessoas = std::make_shared<CadastroPessoas>(db, kOper);
    auto lista = std::make_shared<QList<Telefone>>(pessoas->carregaTelefones(pessoa, periodo));
    return [pessoas, lista, periodo, pessoa](const QString &valor) {
        // The sequence comes from the list loaded at opening or after the last change; after the
        // other station's save that list is stale, so this deletion is what is refused.
        pessoas->excluiTelefone(pessoa, periodo, lista->value(0).sequencia);
        Telefone t;
        t.ddd = QStringLiteral("11");
        t.numero = valor;
        pessoas->gravaTelefone(pessoa, periodo, t);
        // The list is shown again after each change, as the person dialog does.
        *lista = pessoas->carregaTelefones(pessoa, periodo);
    };
};

struct CasoGravacao {
    const char *nome;
    // A's and B's windows may be of different kinds, so a save through one kind over the other's
    // is tested too.
    AbreJanela estacaoA;
    AbreJanela estacaoB;
    bool doOperador; // person 0 of Quadro 1's period, or a person of the register
    const char *guardado; // what is stored of the value, for the person and period as :P and :D
    // The two values differ, so the stored value shows whose save is there.
    QString valorA;
    QString valorB;
};

// Makes gtest print a case by its name.
void PrintTo(const CasoGravacao &c, std::ostream *os) { *os << c.nome; }

// MIN gives one value even if the person has more than one phone of that type.
const char *const kNumeroTelefone = "SELECT MIN(NR_TELF) FROM TELEFONESPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = :P "
                                    "AND DT_INIC_VIGN = :D AND TP_TELF = 'T'";

class EstacoesCadastro : public DuasEstacoes, public ::testing::WithParamInterface<CasoGravacao>
{
protected:
    void SetUp() override
    {
        // Before any case: Quadro 1's first period filled and saved, and the person BRUNO with one
        // phone on his own date; every window loads one of these.
        DuasEstacoes::SetUp();
        CadastroComplementar cadastro(a(), kOper);
        cadastro.garantirPrimeiroPeriodo();
        primeiro = cadastro.Periodos().first();
        cadastro.grava(kelpa::teste::preencheCadastro(banco, cadastro, kOper, primeiro));
        CadastroPessoas pessoas(a(), kOper);
        DadosPessoa d;
        d.nome = QStringLiteral("BRUNO");
        d.documento = QStringLiteral("11144477735");
        pessoa = pessoas.inclui(d);
        dataPessoa = pessoas.carrega(pessoa)->dataDados;
        Telefone t;
        t.ddd = QStringLiteral("21");
        t.numero = QStringLiteral("22220000");
        pessoas.gravaTelefone(pessoa, dataPessoa, t);
    }
    // Person 0 goes with Quadro 1's period, the registered person with his own date.
    int pessoaDoCaso() const { return GetParam().doOperador ? 0 : pessoa; }
    QDate periodoDoCaso() const { return GetParam().doOperador ? primeiro : dataPessoa; }
    QString guardado() const
    {
        Consulta q(a(), QString::fromUtf8(GetParam().guardado));
        q.bind(QStringLiteral(":P"), pessoaDoCaso()).bind(QStringLiteral(":D"), periodoDoCaso());
        // An empty string when the query gives no row.
        return q.primeira() ? q.valor(0).toString() : QString();
    }

    QDate primeiro;
    int pessoa = 0;
    QDate dataPessoa;
};

} // namespace

TEST_P(EstacoesCadastro, ASaveOverAnotherStationsIsRefusedWritingNothingAndNamesIt)
{
    const CasoGravacao &caso = GetParam();
    // Both windows load before B saves, so A's copy is stale when it saves.
    const Janela janelaA = caso.estacaoA(a(), periodoDoCaso(), pessoaDoCaso());
    const Janela janelaB = caso.estacaoB(b(), periodoDoCaso(), pessoaDoCaso());
    naOutraEstacao([&] { janelaB(caso.valorB); });
    ASSERT_EQ(guardado(), caso.valorB);
    try {
        janelaA(caso.valorA);
        FAIL() << "a save over another station's was accepted";
    } catch (const ErroConflito &e) {
        EXPECT_EQ(e.mensagem(), VersaoQuadro::mensagemConflito());
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-B"))) << e.detalhe().toStdString();
    }
    EXPECT_EQ(guardado(), caso.valorB);
    // Opened again, the same window saves.
    caso.estacaoA(a(), periodoDoCaso(), pessoaDoCaso())(caso.valorA);
    EXPECT_EQ(guardado(), caso.valorA);
}

TEST_P(EstacoesCadastro, OneStationSavingAgainAndAgainNeverConflicts)
{
    const CasoGravacao &caso = GetParam();
    const Janela janela = caso.estacaoA(a(), periodoDoCaso(), pessoaDoCaso());
    // The values alternate, so each of the three saves is a real change; a window's own saves
    // never make it stale.
    for (const QString &valor : {caso.valorA, caso.valorB, caso.valorA}) {
        EXPECT_NO_THROW(janela(valor));
        EXPECT_EQ(guardado(), valor);
    }
    // The other kind of window of the same station, opened after those saves, saves too.
    const Janela outraJanela = caso.estacaoB(a(), periodoDoCaso(), pessoaDoCaso());
    EXPECT_NO_THROW(outraJanela(caso.valorB));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EstacoesCadastro,
    ::testing::Values(
        CasoGravacao{"QuadroUmNomeFantasia", kNomeFantasia, kNomeFantasia, true,
                     "SELECT NM_FANT FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = :P AND DT_INIC_VIGN = :D",
                     QStringLiteral("NOME DE A"), QStringLiteral("NOME DE B")},
        CasoGravacao{"QuadroUmRegiaoDeAtuacao", kMunicipios, kMunicipios, true,
                     "SELECT MAX(ID_MUNC) FROM RL_MUNICIPIO_ATUACAO_OPERADORA WHERE CD_OPER = '345678' AND ID_PSOA = :P "
                     "AND DT_INIC_VIGN = :D",
                     QStringLiteral("3304557"), QStringLiteral("3550308")},
        CasoGravacao{"QuadroUmTelefones", kTelefonesDoQuadro, kTelefonesDoQuadro, true, kNumeroTelefone, QStringLiteral("31110001"),
                     QStringLiteral("31110002")},
        CasoGravacao{"QuadroUmSobreODialogoDeTelefone", kTelefonesDoQuadro, kDialogoTelefone, true, kNumeroTelefone,
                     QStringLiteral("31110001"), QStringLiteral("31110002")},
        CasoGravacao{"DialogoDeTelefoneSobreOQuadroUm", kDialogoTelefone, kTelefonesDoQuadro, true, kNumeroTelefone,
                     QStringLiteral("31110001"), QStringLiteral("31110002")},
        CasoGravacao{"DialogoDeTelefoneDeUmaPessoa", kDialogoTelefone, kDialogoTelefone, false, kNumeroTelefone,
                     QStringLiteral("31110001"), QStringLiteral("31110002")},
        CasoGravacao{"ExclusaoDeTelefoneSobreODialogo", kExclusaoTelefone, kDialogoTelefone, false, kNumeroTelefone,
                     QStringLiteral("31110001"), QStringLiteral("31110002")}),
    [](const ::testing::TestParamInfo<CasoGravacao> &caso) { return std::string(caso.param.nome); });

namespace {

// A registration period deleted by station A after it was loaded there, while
// station B saved some quadro of the same date.
struct CasoExclusao {
    const char *nome;
    std::function<void(const QSqlDatabase &db)> gravaB;
    std::function<void(const QSqlDatabase &db, const QDateTime &carregadoEm)> excluiA;
    // Counted with the new period bound to :D; the count starts at one.
    const char *restante; // rows of the period left, counted with :D
    // When false, B's save was of a quadro other than the one being deleted, and the deletion must
    // go through at once.
    bool recusada;        // false: B's save was of another quadro, which is no reason
};

void PrintTo(const CasoExclusao &c, std::ostream *os) { *os << c.nome; }

const auto kGravaQuadroUm = [](const QSqlDatabase &db) {
    CadastroComplementar c(db, kOper);
    PeriodoCadastro p = c.carrega(kNovoPeriodo);
    p.nomeFantasia = QStringLiteral("DE B");
    c.grava(p);
};
const auto kGravaTelefoneDoOperador = [](const QSqlDatabase &db) {
    Telefone t;
    t.ddd = QStringLiteral("11");
    t.numero = QStringLiteral("30002000");
    CadastroPessoas(db, kOper).gravaTelefone(0, kNovoPeriodo, t);
};
const auto kGravaDadosBasicos = [](const QSqlDatabase &db) {
    DadosBasicos d(db, kOper);
    PeriodoDadosBasicos p = d.carrega(kNovoPeriodo);
    p.capitalProprio = 1000.0;
    d.grava(p);
};
const auto kGravaRepresentante = [](const QSqlDatabase &db) {
    Representante r(db, kOper);
    r.carrega(kNovoPeriodo);
    // The representative is loaded and saved as loaded.
    r.grava(kNovoPeriodo, 0);
};
const auto kExcluiQuadroUm = [](const QSqlDatabase &db, const QDateTime &desde) {
    // `desde` is the moment the period was loaded on this station.
    CadastroComplementar(db, kOper).excluiPeriodo(kNovoPeriodo, desde);
};
const auto kExcluiDadosBasicos = [](const QSqlDatabase &db, const QDateTime &desde) {
    DadosBasicos(db, kOper).excluiPeriodo(kNovoPeriodo, desde);
};
const auto kExcluiRepresentante = [](const QSqlDatabase &db, const QDateTime &desde) {
    Representante(db, kOper).periodos().excluiPeriodo(kNovoPeriodo, desde);
};

const char *const kRestaQuadroUm = "SELECT COUNT(*) FROM CADASTRO WHERE CD_OPER = '345678' AND DT_INIC_VIGN = :D";
const char *const kRestaDadosBasicos = "SELECT COUNT(*) FROM DADOSBASICOS WHERE CD_OPER = '345678' AND DT_INIC_VIGN = :D";
const char *const kRestaRepresentante = "SELECT COUNT(*) FROM DIRETORRELACOES WHERE CD_OPER = '345678' AND DT_INIC_VIGN = :D";

class ExclusaoPeriodoEstacoes : public DuasEstacoes, public ::testing::WithParamInterface<CasoExclusao>
{
protected:
    void SetUp() override
    {
        // The new period is added to Quadro 1, the basic data and the representative, each
        // required to succeed, so every count starts at one.
        DuasEstacoes::SetUp();
        CadastroComplementar cadastro(a(), kOper);
        cadastro.garantirPrimeiroPeriodo();
        ASSERT_TRUE(cadastro.incluiPeriodo(kNovoPeriodo));
        ASSERT_TRUE(DadosBasicos(a(), kOper).incluiPeriodo(kNovoPeriodo));
        ASSERT_TRUE(Representante(a(), kOper).periodos().incluiPeriodo(kNovoPeriodo));
    }
    int restante() const
    {
        Consulta q(a(), QString::fromUtf8(GetParam().restante));
        q.bind(QStringLiteral(":D"), kNovoPeriodo);
        // Returns -1 when the query gives no row, keeping a missing result apart from zero.
        return q.primeira() ? q.valor(0).toInt() : -1;
    }
};

} // namespace

TEST_P(ExclusaoPeriodoEstacoes, APeriodAnotherStationSavedSinceItWasLoadedIsNotDeleted)
{
    const CasoExclusao &caso = GetParam();
    // The load moment comes before B's save, so B's save counts against it.
    const QDateTime carregado = QDateTime::currentDateTime();
    naOutraEstacao([&] { caso.gravaB(b()); });
    ASSERT_EQ(restante(), 1);
    if (caso.recusada) {
        try {
            caso.excluiA(a(), carregado);
            FAIL() << "a period another station saved was deleted";
        } catch (const ErroConflito &e) {
            EXPECT_EQ(e.mensagem(), VersaoQuadro::mensagemConflito());
            EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-B"))) << e.detalhe().toStdString();
        }
        EXPECT_EQ(restante(), 1);
        // Loaded again (later), the deletion goes through.
        caso.excluiA(a(), QDateTime::currentDateTime().addSecs(1));
    } else {
        caso.excluiA(a(), carregado);
    }
    EXPECT_EQ(restante(), 0);
}

TEST_P(ExclusaoPeriodoEstacoes, ThisStationsOwnSavesNeverStandInTheWay)
{
    const CasoExclusao &caso = GetParam();
    const QDateTime carregado = QDateTime::currentDateTime();
    // Two saves by this station after the load moment, which must not block its own deletion.
    caso.gravaB(a());
    caso.gravaB(a());
    EXPECT_NO_THROW(caso.excluiA(a(), carregado));
    EXPECT_EQ(restante(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ExclusaoPeriodoEstacoes,
    ::testing::Values(CasoExclusao{"QuadroUm", kGravaQuadroUm, kExcluiQuadroUm, kRestaQuadroUm, true},
                      CasoExclusao{"QuadroUmTelefoneDoDialogo", kGravaTelefoneDoOperador, kExcluiQuadroUm, kRestaQuadroUm, true},
                      CasoExclusao{"DadosBasicos", kGravaDadosBasicos, kExcluiDadosBasicos, kRestaDadosBasicos, true},
                      CasoExclusao{"Representante", kGravaRepresentante, kExcluiRepresentante, kRestaRepresentante, true},
                      CasoExclusao{"RepresentanteAposDadosBasicos", kGravaDadosBasicos, kExcluiRepresentante, kRestaRepresentante, false},
                      CasoExclusao{"QuadroUmAposRepresentante", kGravaRepresentante, kExcluiQuadroUm, kRestaQuadroUm, false}),
    [](const ::testing::TestParamInfo<CasoExclusao> &caso) { return std::string(caso.param.nome); });
