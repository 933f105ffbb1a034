// Two stations on the registration lists kept by period (administrators, shareholders,
// companies held, branches): a row saved or deleted over what another station saved in
// the same period since it was read writes nothing and names that station and the rows
// it changed; one station saving again and again never meets itself. And two stations
// writing the validation's findings at once never repeat a number.

#include "apoio/BancoTemporario.h"
#include "cadastro_apoio.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Transacao.h"
#include "plataforma/Erro.h"
#include "quadros/cadastro/Acionistas.h"
#include "quadros/cadastro/Administradores.h"
#include "quadros/cadastro/Dependencias.h"
#include "quadros/cadastro/Participadas.h"
#include "validacao/GravacaoConstatacoes.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

const QString kOper = QStringLiteral("345678");
const QDate kPeriodo(2007, 1, 1);

// One register as both stations use it: each row is a person's, with one value the
// dialog changes (an office's title, a number of shares, a kind of branch).
class Registro
{
public:
    virtual ~Registro() = default;
    // Lists the period, as the grid does when it shows it.
    virtual void listar() = 0;
    // A new row of the person; returns the row's key.
    virtual int incluir(int idPsoa, int valor) = 0;
    // The listed row of that key, changed and saved.
    virtual void alterar(int chave, int valor) = 0;
    virtual void excluir(int chave) = 0;
    // The value stored now (read by a fresh object); nullopt when the row is gone.
    virtual std::optional<int> guardado(int chave) = 0;
};

class RegistroAdministradores : public Registro
{
public:
    RegistroAdministradores(const QSqlDatabase &db, const QDate &periodo)
        : m_adm(db, kOper)
        , m_periodo(periodo)
    {
    }
    void listar() override { m_lista = m_adm.Lista(m_periodo); }
    int incluir(int idPsoa, int valor) override
    {
        Administrador a;
        a.idPsoa = idPsoa;
        a.cargo = QString::number(valor);
        a.inicioMandato = QDate(2006, 1, 1);
        return m_adm.grava(m_periodo, a, false).sequencia;
    }
    void alterar(int chave, int valor) override
    {
        Administrador a = listada(chave);
        a.cargo = QString::number(valor);
        m_adm.grava(m_periodo, a, false);
    }
    void excluir(int chave) override { m_adm.exclui(m_periodo, listada(chave).idPsoa, chave); }
    std::optional<int> guardado(int chave) override
    {
        for (const Administrador &a : m_adm.Lista(m_periodo))
            if (a.sequencia == chave)
                return a.cargo.toInt();
        return std::nullopt;
    }

private:
    Administrador listada(int chave) const
    {
        for (const Administrador &a : m_lista)
            if (a.sequencia == chave)
                return a;
        ADD_FAILURE() << "row not listed";
        return {};
    }
    Administradores m_adm;
    QDate m_periodo;
    QList<Administrador> m_lista;
};

// Quadros 5 and 6 share their rows' logic; each has its own tables.
template <class Quadro>
class RegistroParticipacoes : public Registro
{
public:
    RegistroParticipacoes(const QSqlDatabase &db, const QDate &periodo)
        : m_quadro(db, kOper)
        , m_periodo(periodo)
    {
    }
    void listar() override { m_lista = m_quadro.participacoes().Lista(m_periodo); }
    int incluir(int idPsoa, int valor) override
    {
        Participacao p;
        p.idPsoa = idPsoa;
        p.quantidade = valor;
        p.totalEmpresa = 1000;
        EXPECT_TRUE(m_quadro.participacoes().grava(m_periodo, p));
        return p.sequencia;
    }
    void alterar(int chave, int valor) override
    {
        Participacao p = listada(chave);
        p.quantidade = valor;
        m_quadro.participacoes().grava(m_periodo, p);
    }
    void excluir(int chave) override { m_quadro.participacoes().exclui(m_periodo, listada(chave).idPsoa); }
    std::optional<int> guardado(int chave) override
    {
        for (const Participacao &p : m_quadro.participacoes().Lista(m_periodo))
            if (p.sequencia == chave)
                return static_cast<int>(p.quantidade);
        return std::nullopt;
    }

private:
    Participacao listada(int chave) const
    {
        for (const Participacao &p : m_lista)
            if (p.sequencia == chave)
                return p;
        ADD_FAILURE() << "row not listed";
        return {};
    }
    Quadro m_quadro;
    QDate m_periodo;
    QList<Participacao> m_lista;
};

class RegistroDependencias : public Registro
{
public:
    RegistroDependencias(const QSqlDatabase &db, const QDate &periodo)
        : m_dep(db, kOper)
        , m_periodo(periodo)
    {
    }
    void listar() override { m_lista = m_dep.Lista(m_periodo); }
    int incluir(int idPsoa, int valor) override
    {
        Dependencia d;
        d.idPsoa = idPsoa;
        d.tipo = valor;
        EXPECT_TRUE(m_dep.grava(m_periodo, d, true));
        return idPsoa;
    }
    void alterar(int chave, int valor) override
    {
        Dependencia d = listada(chave);
        d.tipo = valor;
        m_dep.grava(m_periodo, d, false);
    }
    void excluir(int chave) override { m_dep.exclui(m_periodo, chave); }
    std::optional<int> guardado(int chave) override
    {
        for (const Dependencia &d : m_dep.Lista(m_periodo))
            if (d.idPsoa == chave)
                return d.tipo;
        return std::nullopt;
    }

private:
    Dependencia listada(int chave) const
    {
        for (const Dependencia &d : m_lista)
            if (d.idPsoa == chave)
                return d;
        ADD_FAILURE() << "row not listed";
        return {};
    }
    Dependencias m_dep;
    QDate m_periodo;
    QList<Dependencia> m_lista;
};

struct Caso {
    const char *nome;
    std::function<std::unique_ptr<Registro>(const QSqlDatabase &, const QDate &)> criar;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

const Caso kCasos[] = {
    {"Administradores", [](const QSqlDatabase &db, const QDate &p) { return std::make_unique<RegistroAdministradores>(db, p); }},
    {"Acionistas", [](const QSqlDatabase &db, const QDate &p) { return std::make_unique<RegistroParticipacoes<Acionistas>>(db, p); }},
    {"Participadas", [](const QSqlDatabase &db, const QDate &p) { return std::make_unique<RegistroParticipacoes<Participadas>>(db, p); }},
    {"Dependencias", [](const QSqlDatabase &db, const QDate &p) { return std::make_unique<RegistroDependencias>(db, p); }},
};

// Station A is the test's connection; station B a second connection to the same store.
class LinhasPorPeriodo : public ::testing::TestWithParam<Caso>
{
protected:
    void SetUp() override
    {
        kelpa::teste::registraOperadora(banco, kOper);
        outra = ConexaoBanco::abrir(banco.arquivo());
        const struct {
            int id;
            const char *nome;
        } pessoas[] = {{11, "ANA LIMA"}, {12, "BRUNO REIS"}, {13, "CARLA DIAS"}};
        for (const auto &p : pessoas)
            banco.sql(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, NM_PSOA, CD_CPF_CNPJ, LG_ALTR_TRAM) "
                                     "VALUES ('345678', %1, 'F', '%2', '%3', 'N')")
                          .arg(p.id)
                          .arg(QLatin1String(p.nome), QString::number(p.id).repeated(3)));
        qputenv("KELPA_ESTACAO", "ESTACAO-A");
        a = GetParam().criar(banco.db(), kPeriodo);
        b = GetParam().criar(outra->db(), kPeriodo);
    }
    void TearDown() override { qunsetenv("KELPA_ESTACAO"); }
    template <class F>
    void naOutraEstacao(F acao)
    {
        qputenv("KELPA_ESTACAO", "ESTACAO-B");
        acao();
        qputenv("KELPA_ESTACAO", "ESTACAO-A");
    }
    std::optional<int> guardado(int chave) { return GetParam().criar(banco.db(), kPeriodo)->guardado(chave); }

    BancoTemporario banco;
    std::unique_ptr<ConexaoBanco> outra;
    std::unique_ptr<Registro> a;
    std::unique_ptr<Registro> b;
};

} // namespace

TEST_P(LinhasPorPeriodo, ASaveOrDeletionOverAnotherStationsSaveIsRefusedNamingItAndWritingNothing)
{
    a->listar();
    const int ana = a->incluir(11, 1);
    const int bruno = a->incluir(12, 2);
    a->listar();
    b->listar();
    naOutraEstacao([&] { b->alterar(ana, 3); });
    try {
        a->alterar(bruno, 4);
        FAIL() << "a save over another station's was accepted";
    } catch (const ErroConflito &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Os dados deste quadro foram alterados em outra estação."));
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-B"))) << e.detalhe().toStdString();
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ANA LIMA"))) << e.detalhe().toStdString();
        EXPECT_FALSE(e.detalhe().contains(QStringLiteral("BRUNO REIS"))) << e.detalhe().toStdString();
    }
    EXPECT_EQ(guardado(bruno), 2);
    EXPECT_EQ(guardado(ana), 3);
    // A deletion and a new row are refused the same way, until the period is read again.
    EXPECT_THROW(a->excluir(bruno), ErroConflito);
    EXPECT_EQ(guardado(bruno), 2);
    EXPECT_THROW(a->incluir(13, 5), ErroConflito);
    a->listar();
    EXPECT_NO_THROW(a->alterar(bruno, 4));
    EXPECT_EQ(guardado(bruno), 4);
    // Now B's reading is the old one; a row A added is named to B.
    const int carla = a->incluir(13, 6);
    try {
        naOutraEstacao([&] { b->excluir(ana); });
        FAIL() << "a deletion over another station's save was accepted";
    } catch (const ErroConflito &e) {
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-A"))) << e.detalhe().toStdString();
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("CARLA DIAS"))) << e.detalhe().toStdString();
    }
    EXPECT_EQ(guardado(ana), 3);
    EXPECT_EQ(guardado(carla), 6);
}

TEST_P(LinhasPorPeriodo, OneStationSavingAgainAndAgainNeverConflicts)
{
    a->listar();
    const int ana = a->incluir(11, 1);
    for (int vez = 2; vez <= 4; ++vez) {
        a->listar();
        EXPECT_NO_THROW(a->alterar(ana, vez));
        // Without listing again in between too: its own saves are what it read.
        EXPECT_NO_THROW(a->alterar(ana, vez + 10));
    }
    const int bruno = a->incluir(12, 7);
    a->listar();
    EXPECT_NO_THROW(a->excluir(bruno));
    EXPECT_EQ(guardado(ana), 14);
    EXPECT_EQ(guardado(bruno), std::nullopt);
    // The other station, having read after all that, saves without conflict too.
    b->listar();
    naOutraEstacao([&] { EXPECT_NO_THROW(b->alterar(ana, 20)); });
    EXPECT_EQ(guardado(ana), 20);
}

TEST_P(LinhasPorPeriodo, AnotherPeriodIsAnotherVersion)
{
    a->listar();
    const int ana = a->incluir(11, 1);
    a->listar();
    // B saves a row of another period of the same register.
    auto anterior = GetParam().criar(outra->db(), kPeriodo.addYears(-1));
    anterior->listar();
    naOutraEstacao([&] { anterior->incluir(12, 9); });
    EXPECT_NO_THROW(a->alterar(ana, 2));
    EXPECT_EQ(guardado(ana), 2);
}

INSTANTIATE_TEST_SUITE_P(Registros, LinhasPorPeriodo, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &caso) { return std::string(caso.param.nome); });

namespace {

// Quadro 5's header (the total of shares and the spread answer) is saved apart from the
// holders, but under the same version of the period: a save of either by another
// station refuses the header's save here, and this station's own saves never do.
class CabecalhoAcionistasEstacoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelpa::teste::registraOperadora(banco, kOper);
        outra = ConexaoBanco::abrir(banco.arquivo());
        banco.sql(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, NM_PSOA, CD_CPF_CNPJ, LG_ALTR_TRAM) "
                                 "VALUES ('345678', 11, 'F', 'ANA LIMA', '111', 'N')"));
        qputenv("KELPA_ESTACAO", "ESTACAO-A");
        a = std::make_unique<Acionistas>(banco.db(), kOper);
        b = std::make_unique<Acionistas>(outra->db(), kOper);
        ASSERT_TRUE(a->periodos().incluiPeriodo(kPeriodo));
    }
    void TearDown() override { qunsetenv("KELPA_ESTACAO"); }
    template <class F>
    void naOutraEstacao(F acao)
    {
        qputenv("KELPA_ESTACAO", "ESTACAO-B");
        acao();
        qputenv("KELPA_ESTACAO", "ESTACAO-A");
    }
    static CabecalhoAcionistas cabecalho(qint64 total, bool pulverizado = false)
    {
        CabecalhoAcionistas c;
        c.total = total;
        c.pulverizado = pulverizado;
        return c;
    }
    CabecalhoAcionistas guardado() { return Acionistas(banco.db(), kOper).Cabecalho(kPeriodo); }

    BancoTemporario banco;
    std::unique_ptr<ConexaoBanco> outra;
    std::unique_ptr<Acionistas> a;
    std::unique_ptr<Acionistas> b;
};

} // namespace

TEST_F(CabecalhoAcionistasEstacoes, AHeaderSavedOverAnotherStationsHeaderOrRowsWritesNothingAndNamesIt)
{
    struct {
        const char *nome;
        std::function<void(Acionistas &)> outraGrava;
    } casos[] = {
        {"header", [](Acionistas &estacao) { estacao.gravaCabecalho(kPeriodo, cabecalho(500, true)); }},
        {"row",
         [](Acionistas &estacao) {
             Participacao p;
             p.idPsoa = 11;
             p.quantidade = 40;
             estacao.participacoes().Lista(kPeriodo);
             ASSERT_TRUE(estacao.participacoes().grava(kPeriodo, p));
         }},
    };
    qint64 total = 100;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        a->Cabecalho(kPeriodo);
        a->participacoes().Lista(kPeriodo);
        b->Cabecalho(kPeriodo);
        naOutraEstacao([&] { caso.outraGrava(*b); });
        const CabecalhoAcionistas antes = guardado();
        try {
            a->gravaCabecalho(kPeriodo, cabecalho(++total));
            ADD_FAILURE() << "a header saved over another station's save";
        } catch (const ErroConflito &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Os dados deste quadro foram alterados em outra estação."));
            EXPECT_TRUE(e.detalhe().contains(QStringLiteral("ESTACAO-B"))) << e.detalhe().toStdString();
            EXPECT_TRUE(e.detalhe().contains(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))))
                << e.detalhe().toStdString();
        }
        EXPECT_EQ(guardado().total, antes.total);
        EXPECT_EQ(guardado().pulverizado, antes.pulverizado);
        // Listing the holders again does not lift the refusal of the typed header...
        a->participacoes().Lista(kPeriodo);
        EXPECT_THROW(a->gravaCabecalho(kPeriodo, cabecalho(total)), ErroConflito);
        EXPECT_EQ(guardado().total, antes.total);
        // ...reading the header again does.
        a->Cabecalho(kPeriodo);
        EXPECT_NO_THROW(a->gravaCabecalho(kPeriodo, cabecalho(total)));
        EXPECT_EQ(guardado().total, total);
        EXPECT_FALSE(guardado().pulverizado);
    }
}

TEST_F(CabecalhoAcionistasEstacoes, OneStationSavingHeaderAndRowsAgainAndAgainNeverConflicts)
{
    a->Cabecalho(kPeriodo);
    a->participacoes().Lista(kPeriodo);
    Participacao p;
    p.idPsoa = 11;
    for (qint64 vez = 1; vez <= 3; ++vez) {
        EXPECT_NO_THROW(a->gravaCabecalho(kPeriodo, cabecalho(100 * vez)));
        p.quantidade = 10 * vez;
        EXPECT_NO_THROW(EXPECT_TRUE(a->participacoes().grava(kPeriodo, p)));
        EXPECT_NO_THROW(a->gravaCabecalho(kPeriodo, cabecalho(100 * vez + 1)));
    }
    EXPECT_EQ(guardado().total, 301);
    EXPECT_EQ(a->participacoes().soma(kPeriodo), 30);
    // The other station, having read after all that, saves the header without conflict;
    // and the rows' check sees the header's save as one of the register's.
    b->Cabecalho(kPeriodo);
    naOutraEstacao([&] { EXPECT_NO_THROW(b->gravaCabecalho(kPeriodo, cabecalho(999))); });
    EXPECT_EQ(guardado().total, 999);
    p.quantidade = 50;
    EXPECT_THROW(a->participacoes().grava(kPeriodo, p), ErroConflito);
    EXPECT_EQ(a->participacoes().soma(kPeriodo), 30);
}

// The findings of a validation run are numbered inside its transaction: a number another
// station's run wrote meanwhile (unseen by this one) is taken again, never repeated.
TEST(NumerosConstatacoes, ANumberAnotherStationWroteMeanwhileIsTakenAgain)
{
    BancoTemporario banco;
    kelpa::teste::registraOperadora(banco, kOper);
    auto outra = ConexaoBanco::abrir(banco.arquivo());
    GravacaoConstatacoes gravacao(banco.db(), kOper);
    QList<qint64> tomados;
    gravacao.aoTomarNumero([&](qint64 numero) {
        tomados << numero;
        if (tomados.size() != 1)
            return;
        if (BancoTemporario::noServidor()) {
            // B's run commits its own finding under the number A just took.
            GravacaoConstatacoes(outra->db(), kOper).inserir(numero, QStringLiteral("3"), QStringLiteral("de B"), QString(),
                                                             QStringLiteral("2"), QStringLiteral("20071"));
        } else {
            // A file is locked against B's write while A's transaction runs: the row that
            // would be there is written in A's own savepoint, which the retry undoes.
            gravacao.inserir(numero, QStringLiteral("3"), QStringLiteral("de B"), QString(), QStringLiteral("2"),
                             QStringLiteral("20071"));
        }
    });
    QList<Constatacao> constatacoes;
    for (int i = 1; i <= 3; ++i) {
        Constatacao c;
        c.quadro = QStringLiteral("11");
        c.mensagem = QStringLiteral("achado %1").arg(i);
        constatacoes << c;
    }
    {
        Transacao transacao(banco.db());
        GravacaoConstatacoes(banco.db(), kOper).apagarTodas();
        ASSERT_NO_THROW(gravacao.gravar(constatacoes));
        transacao.confirmar();
    }
    // The run's three findings go in one block; refused, the block is numbered again past
    // every number it had taken.
    ASSERT_EQ(tomados.size(), 2);
    EXPECT_EQ(tomados.at(1), tomados.at(0) + 3);
    const int deA = banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO WHERE CD_OPER = '345678' AND DE_VLDC_TEXT_UM LIKE 'achado%'")).toInt();
    EXPECT_EQ(deA, 3);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO WHERE CD_OPER = '345678'")).toInt(),
              BancoTemporario::noServidor() ? 4 : 3);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(DISTINCT NR_VLDC_SEQL) FROM VALIDACAO WHERE CD_OPER = '345678'")).toInt(),
              banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO WHERE CD_OPER = '345678'")).toInt());
    // In the order found.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT DE_VLDC_TEXT_UM FROM VALIDACAO WHERE CD_OPER = '345678' AND DE_VLDC_TEXT_UM LIKE 'achado%' "
                                           "ORDER BY NR_VLDC_SEQL DESC"))
                  .toString(),
              QStringLiteral("achado 3"));
}
