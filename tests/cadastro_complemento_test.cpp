// Quadro 1: the first-period setup, completeness, new and copied periods, deletion and
// failed saves.

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"
#include "cadastro_apoio.h"

#include "app/ServicosOperadora.h"
#include "app/banco/ErroBanco.h"
#include "quadros/cadastro/Acionistas.h"
#include "quadros/cadastro/Administradores.h"
#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/DadosBasicos.h"
#include "quadros/cadastro/Dependencias.h"
#include "quadros/cadastro/Participadas.h"
#include "quadros/cadastro/Representante.h"
#include "quadros/cadastro/RegiaoAtuacao.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::contaLinhas;
using kelpa::teste::preencheCadastro;
using kelpa::teste::registraOperadora;
using kelpa::teste::plantarFalha;
using kelpa::teste::removerFalha;

namespace {
// kOper is the operator code every test below works on; the fixture also registers 312345, so the
// copy tests can plant rows of a second operator next to it.
const QString kOper = QStringLiteral("345678");

// Returns the single value of the query as text. The callers join several columns with || in one
// SELECT, so one comparison checks them all and a failure prints every field together.
QString linha(const BancoTemporario &banco, const QString &sql)
{
    return banco.escalar(sql).toString();
}
} // namespace

// Each case is traced through the first period it should create. 399001, listed since 2000-03-15,
// starts at 2001-01-01 for both the period and the quarter. 399002, listed since 2006-08-20, keeps
// that day as its period but its first quarter is 2006-07-01. 001234 has no row in LISTAOPERADORAS
// and starts at 2007-01-01.
TEST(CadastroComplementar, FirstPeriodSetsUpTheOperatorsQuadrosAndFirstQuarter)
{
    BancoTemporario banco;
    // These official-list rows carry the natureza and modalidade codes that the case table expects
    // back, as the first two parts of the CADASTRO classification.
    banco.sql(QStringLiteral("INSERT INTO LISTAOPERADORAS VALUES ('399001', '2000-03-15', 'Primeira Ltda.', '48273165000163', 'Primeira', 'SCOTA', 'MEGRP')"));
    banco.sql(QStringLiteral("INSERT INTO LISTAOPERADORAS VALUES ('399002', '2006-08-20', 'Segunda Ltda.', '12038459000163', 'Segunda', 'SCOOP', 'COOPM')"));
    // The expected classification is the four codes joined by '/'. The query at the next check
    // appends the two flags to it.
    const struct {
        const char *codigo;
        QDate primeiro;
        QDate trimestre;
        const char *classificacao; // natureza/modalidade/sociedade/segmentacao
    } casos[] = {
        {"399001", QDate(2001, 1, 1), QDate(2001, 1, 1), "SCOTA/MEGRP/C/SPP"},
        {"399002", QDate(2006, 8, 20), QDate(2006, 7, 1), "SCOOP/COOPM/S/SPP"},
        {"001234", QDate(2007, 1, 1), QDate(2007, 1, 1), "SOCIA/SES/C/SEM"}, // an insurer
    };
    // Each case uses its own operator code, and every count below is keyed by that code, so rows
    // left by earlier cases never match.
    for (const auto &c : casos) {
        const QString cod = QString::fromLatin1(c.codigo);
        registraOperadora(banco, cod);
        CadastroComplementar cadastro(banco.db(), cod);
        // garantirPrimeiroPeriodo returns true only when it creates the period. The second call
        // further down must return false.
        EXPECT_TRUE(cadastro.garantirPrimeiroPeriodo()) << c.codigo;
        EXPECT_EQ(cadastro.Periodos(), QList<QDate>{c.primeiro}) << c.codigo;
        // chave selects the tables dated by the period itself. trimestre, just below, selects the
        // tables dated by the start of the quarter, which differ only for 399002.
        const QString chave = QStringLiteral("CD_OPER = '%1' AND DT_INIC_VIGN = '%2'").arg(cod, c.primeiro.toString(Qt::ISODate));
        // CD_SUBM, LG_ALTR_TRAM and LG_COMERCIALIZACAO_SEDE are joined without separators, so the
        // expected text ends in "NF". For 399001 the whole value is "SCOTA/MEGRP/C/SPPNF".
        EXPECT_EQ(linha(banco, QStringLiteral("SELECT CD_NATZ_JURD || '/' || CD_MODL || '/' || CD_SOCI || '/' || CD_SUBM || LG_ALTR_TRAM "
                                              "|| LG_COMERCIALIZACAO_SEDE FROM CADASTRO WHERE ID_PSOA = 0 AND ") + chave),
                  QString::fromLatin1(c.classificacao) + QStringLiteral("NF"));
        // Each of the six period tables must get exactly one row for the period, flagged
        // LG_ALTR_TRAM = 'N'.
        for (const char *tabela : {"DADOSBASICOS", "QUADROADMINISTRADORES", "DIRETORRELACOES", "QUADROPARTICIPACOES",
                                   "QUADROPARTICIPADAS", "QUADRODEPENDENCIAS"})
            EXPECT_EQ(contaLinhas(banco, QString::fromLatin1(tabela), chave + QStringLiteral(" AND LG_ALTR_TRAM = 'N'")), 1) << tabela << " " << c.codigo;
        const QString trimestre = QStringLiteral("CD_OPER = '%1' AND DT_INIC_VIGN = '%2'").arg(cod, c.trimestre.toString(Qt::ISODate));
        EXPECT_EQ(contaLinhas(banco, QStringLiteral("QUADRORECEITASDESPESASUF"), trimestre), 1) << c.codigo;
        // The first quarter also gets one ATIVOS_VINCULADOS row, with that fixed sequence value.
        EXPECT_EQ(contaLinhas(banco, QStringLiteral("ATIVOS_VINCULADOS"), trimestre + QStringLiteral(" AND CD_SEQ_ATIVO = '9999999999'")), 1) << c.codigo;
        // The details row is the one with ID_PSOA 0, the same person key the CADASTRO query above
        // filters on.
        EXPECT_EQ(contaLinhas(banco, QStringLiteral("DADOSPESSOAS"), chave + QStringLiteral(" AND ID_PSOA = 0")), 1) << c.codigo;

        // Opening again creates nothing more.
        EXPECT_FALSE(cadastro.garantirPrimeiroPeriodo()) << c.codigo;
        // The counts below span every date of the operator, so the second call would fail them by
        // adding a row under any date, not just the first one.
        EXPECT_EQ(cadastro.Periodos().size(), 1);
        EXPECT_EQ(contaLinhas(banco, QStringLiteral("QUADRORECEITASDESPESASUF"), QStringLiteral("CD_OPER = '%1'").arg(cod)), 1);
        EXPECT_EQ(contaLinhas(banco, QStringLiteral("CADASTRO"), QStringLiteral("CD_OPER = '%1'").arg(cod)), 1);
    }
}

// Completeness is judged on what grava commits. It is read through ServicosOperadora on the same
// database, not from the in-memory PeriodoCadastro.
TEST(CadastroComplementar, CompleteOnlyWhenEveryFieldIsFilled)
{
    BancoTemporario banco;
    registraOperadora(banco, kOper);
    CadastroComplementar cadastro(banco.db(), kOper);
    // The return value is not needed here; the test only needs the period to exist so that it can
    // load and save it.
    cadastro.garantirPrimeiroPeriodo();
    const QDate periodo = cadastro.Periodos().first();
    ServicosOperadora servicos(banco.db(), kOper);
    EXPECT_FALSE(servicos.CadastroCompleto());

    const PeriodoCadastro vazio = cadastro.carrega(periodo);
    // With the region not asked (false), a freshly created period lacks twelve items. The
    // comparison is ordered: the five matriz address parts, then telephones, e-mail and the five
    // correspondence parts.
    EXPECT_EQ(CadastroComplementar::itensFaltantes(vazio, false),
              (QStringList{QStringLiteral(">> Endereço da Matriz, Logradouro"), QStringLiteral(">> Endereço da Matriz, Nº"), QStringLiteral(">> Endereço da Matriz, Bairro"),
                           QStringLiteral(">> Endereço da Matriz, CEP"), QStringLiteral(">> Endereço da Matriz, Município"), QStringLiteral(">> Telefone(s)"), QStringLiteral(">> E-mail da Operadora"),
                           QStringLiteral(">> Endereço Correspondência, Logradouro"), QStringLiteral(">> Endereço Correspondência, Nº"),
                           QStringLiteral(">> Endereço Correspondência, Bairro"), QStringLiteral(">> Endereço Correspondência, CEP"),
                           QStringLiteral(">> Endereço Correspondência, Município")}));

    // preencheCadastro saves a filled-in period and returns it. From then on nothing is missing
    // and erroValores reports no wrong value.
    PeriodoCadastro p = preencheCadastro(banco, cadastro, kOper, periodo);
    EXPECT_TRUE(CadastroComplementar::itensFaltantes(p, false).isEmpty());
    EXPECT_FALSE(CadastroComplementar::erroValores(p).has_value());
    cadastro.grava(p);
    // 2001: no region is asked, and "none" is stored so that the quadro is complete.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT CD_REG_ATUACAO FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 0")).toInt(), 0);
    // The out-parameter receives the date of the period that was judged, which here is the only
    // one.
    QDate ultimo;
    EXPECT_TRUE(servicos.CadastroCompleto(&ultimo));
    EXPECT_EQ(ultimo, periodo);

    // Reloading resolves codes into names from the code tables: the municipality, the natureza
    // description and the modalidade name.
    const PeriodoCadastro lido = cadastro.carrega(periodo);
    EXPECT_EQ(lido.matriz.nomeMunicipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(lido.correspondencia.uf, QStringLiteral("SP"));
    EXPECT_EQ(lido.descricaoNatureza, QStringLiteral("Sociedade por Quotas de Responsabilidade Limitada"));
    EXPECT_EQ(lido.nomeModalidade, QStringLiteral("Medicina de Grupo"));

    // Emptying one field makes it incomplete again.
    p.correspondencia.idMunc = 0;
    cadastro.grava(p);
    EXPECT_FALSE(servicos.CadastroCompleto());
}

// The cases pin where regions are enabled. MEGRP/SPP with plans is enabled from 2005-01-01 but not
// on 2004-12-31. In 2006, AUTOG is enabled only with NPATR among the three submodalities. SES/SEM
// without plans is not enabled.
TEST(CadastroComplementar, RegionRulesByPeriodAndOperator)
{
    const struct {
        QDate periodo;
        const char *modalidade;
        const char *submodalidade;
        bool planos;
        bool habilitada;
    } casos[] = {
        {QDate(2005, 1, 1), "MEGRP", "SPP", true, true},   {QDate(2004, 12, 31), "MEGRP", "SPP", true, false},
        {QDate(2006, 1, 1), "AUTOG", "NPATR", true, true}, {QDate(2006, 1, 1), "AUTOG", "PATRS", true, false},
        {QDate(2006, 1, 1), "AUTOG", "MANTI", true, false}, {QDate(2007, 1, 1), "SES", "SEM", false, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CadastroComplementar::regiaoHabilitada(c.periodo, QLatin1String(c.modalidade), QLatin1String(c.submodalidade), c.planos),
                  c.habilitada)
            << c.modalidade << " " << c.submodalidade << " " << c.periodo.toString(Qt::ISODate).toStdString();

    PeriodoCadastro p;
    p.periodo = QDate(2006, 1, 1);
    p.submodalidade = QStringLiteral("SPP");
    EXPECT_TRUE(CadastroComplementar::itensFaltantes(p, true).contains(QStringLiteral(">> Região de Atuação")));
    EXPECT_FALSE(CadastroComplementar::itensFaltantes(p, false).contains(QStringLiteral(">> Região de Atuação")));
    p.regiao = 0;
    EXPECT_FALSE(CadastroComplementar::itensFaltantes(p, true).contains(QStringLiteral(">> Região de Atuação")));
    // With the segmentation empty, ">> Segmentação" comes last in the list, after every address
    // and contact item.
    p.submodalidade.clear();
    EXPECT_EQ(CadastroComplementar::itensFaltantes(p, true).last(), QStringLiteral(">> Segmentação"));
}

// The cases show the priority when several values are wrong. E-mail wins over the matriz CEP, and
// the matriz CEP wins over the correspondence CEP. A CEP of eight characters with a space ("0100
// 100") is still rejected.
TEST(CadastroComplementar, ValueChecksTellTheLastWrongValue)
{
    PeriodoCadastro p;
    // Baseline: two eight-digit CEPs and an e-mail containing '@' give no error.
    p.matriz.cep = QStringLiteral("01001000");
    p.correspondencia.cep = QStringLiteral("01001000");
    p.email = QStringLiteral("a@b.com");
    EXPECT_FALSE(CadastroComplementar::erroValores(p).has_value());
    using C = CadastroComplementar::Campo;
    const struct {
        const char *matriz;
        const char *correspondencia;
        const char *email;
        C campo;
        const char *mensagem;
    } casos[] = {
        {"0100100", "01001000", "a@b.com", C::CepMatriz, "Informe o CEP do Endereço da Matriz com 8 dígitos."},
        {"01001000", "0100 100", "a@b.com", C::CepCorrespondencia, "Informe o CEP do Endereço para Correspondência com 8 dígitos."},
        {"0100100", "0100100", "a@b.com", C::CepMatriz, "Informe o CEP do Endereço da Matriz com 8 dígitos."},
        {"0100100", "01001000", "ab.com", C::Email, "E-mail inválido."},
    };
    // Every case overwrites all three fields, so nothing carries over from the previous case even
    // though p is shared.
    for (const auto &c : casos) {
        p.matriz.cep = QLatin1String(c.matriz);
        p.correspondencia.cep = QLatin1String(c.correspondencia);
        p.email = QLatin1String(c.email);
        const auto erro = CadastroComplementar::erroValores(p);
        // ASSERT ends the case here because erro is dereferenced on the next lines.
        ASSERT_TRUE(erro.has_value()) << c.mensagem;
        EXPECT_EQ(erro->campo, c.campo);
        EXPECT_EQ(erro->mensagem, QString::fromUtf8(c.mensagem));
    }
}

// The fixture saves a filled first period for kOper, with a fax and one municipality of operation
// (3550308). The copy, delete and failure tests read these values back from later periods.
class PeriodosCadastro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registraOperadora(banco, kOper);
        registraOperadora(banco, QStringLiteral("312345"));
        cadastro.garantirPrimeiroPeriodo();
        primeiro = cadastro.Periodos().first();
        PeriodoCadastro p = preencheCadastro(banco, cadastro, kOper, primeiro);
        p.faxCodigo = QStringLiteral("11");
        p.faxNumero = QStringLiteral("30001001");
        // PorCodigo is dereferenced directly, so the code must exist in the municipality table of
        // the temporary database.
        p.municipiosAtuacao = QList<Municipio>{*Municipios::PorCodigo(banco.db(), 3550308)};
        cadastro.grava(p);
    }
    BancoTemporario banco;
    // banco is declared first, so it is built before cadastro uses banco.db(). Reordering these
    // members would hand cadastro an unopened database.
    CadastroComplementar cadastro{banco.db(), kOper};
    QDate primeiro;
};

TEST_F(PeriodosCadastro, CopyTakesTheOperatorsOwnPreviousPeriod)
{
    // Later details rows of another person and of another operator must not be taken for the source.
    banco.sql(QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, NM_PSOA) VALUES ('345678', '2004-06-01', 7, 'F', 'OUTRA')"));
    banco.sql(QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, NM_PSOA) VALUES ('312345', '2004-07-01', 0, 'J', 'COOP')"));

    // copiaPeriodo returns true when it creates the period. Copying onto the same date again
    // returns false, as the last line checks.
    ASSERT_TRUE(cadastro.copiaPeriodo(QDate(2004, 9, 1), QStringLiteral("SPP")));
    const PeriodoCadastro copia = cadastro.carrega(QDate(2004, 9, 1));
    EXPECT_TRUE(copia.existe);
    EXPECT_EQ(copia.matriz.logradouro, QStringLiteral("RUA AUGUSTA"));
    EXPECT_EQ(copia.correspondencia.idMunc, 3509502);
    EXPECT_EQ(copia.email, QStringLiteral("contato@exemplo.com.br"));
    EXPECT_EQ(copia.submodalidade, QStringLiteral("SPP"));
    EXPECT_EQ(copia.telefones.size(), 1);
    EXPECT_EQ(copia.faxNumero, QStringLiteral("30001001"));
    // Two telephone rows, while one telephone is loaded and the fax is also copied.
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("DT_INIC_VIGN = '2004-09-01' AND ID_PSOA = 0 AND LG_ALTR_TRAM = 'N'")), 2);
    // The new CADASTRO row gets LG_ALTR_TRAM 'N' and LG_COMERCIALIZACAO_SEDE 'F', as for the first
    // period.
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("CADASTRO"), QStringLiteral("DT_INIC_VIGN = '2004-09-01' AND LG_ALTR_TRAM = 'N' AND LG_COMERCIALIZACAO_SEDE = 'F'")), 1);
    // Municipalities of operation are copied only into a period after 2004.
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN = '2004-09-01'")), 0);
    // The source is untouched.
    EXPECT_EQ(cadastro.carrega(primeiro).matriz.logradouro, QStringLiteral("RUA AUGUSTA"));
    EXPECT_FALSE(cadastro.copiaPeriodo(QDate(2004, 9, 1), QStringLiteral("SPP")));
}

TEST_F(PeriodosCadastro, FromTwoThousandFiveTheOfficialListDecidesNameAndModality)
{
    banco.sql(QStringLiteral("UPDATE LISTAOPERADORAS SET NM_PSOA = 'Saúde Exemplo S.A.', NM_FANT = 'Exemplo Saúde', CD_NATZ_JURD = 'SOCIA' "
              "WHERE CD_OPER = '345678'"));
    ASSERT_TRUE(cadastro.copiaPeriodo(QDate(2005, 3, 1), QStringLiteral("SSP")));
    const PeriodoCadastro p = cadastro.carrega(QDate(2005, 3, 1));
    EXPECT_EQ(p.nome, QStringLiteral("Saúde Exemplo S.A."));
    EXPECT_EQ(p.nomeFantasia, QStringLiteral("Exemplo Saúde"));
    EXPECT_EQ(p.natureza, QStringLiteral("SOCIA"));
    EXPECT_EQ(p.submodalidade, QStringLiteral("SSP")); // the segmentation on screen, allowed for the modality
    // The name is followed by the flag, so the expected text ends in 'A': the PESSOAS row for
    // ID_PSOA 0 was rewritten with the official name.
    EXPECT_EQ(linha(banco, QStringLiteral("SELECT NM_PSOA || LG_ALTR_TRAM FROM PESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 0")),
              QStringLiteral("Saúde Exemplo S.A.A"));
    // 2005-03-01 is after 2004, so the fixture's municipality of operation is copied, flagged 'N'.
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN = '2005-03-01' AND ID_MUNC = 3550308 AND LG_ALTR_TRAM = 'N'")), 1);

    // A segmentation the modality does not allow falls back to the first by name.
    ASSERT_TRUE(cadastro.copiaPeriodo(QDate(2006, 1, 1), QStringLiteral("ADMPL")));
    EXPECT_EQ(cadastro.carrega(QDate(2006, 1, 1)).submodalidade, QStringLiteral("SPP"));
    // Periodos lists the dates newest first.
    EXPECT_EQ(cadastro.Periodos(), (QList<QDate>{QDate(2006, 1, 1), QDate(2005, 3, 1), primeiro}));
}

TEST_F(PeriodosCadastro, NewPeriodStartsEmptyAndOldPeriodsLoseTheirRegion)
{
    // incluiPeriodo refuses a date that already exists and returns false.
    EXPECT_FALSE(cadastro.incluiPeriodo(primeiro));
    ASSERT_TRUE(cadastro.incluiPeriodo(QDate(2002, 6, 1)));
    // A new period takes the name and classification, but its address and telephones start empty.
    PeriodoCadastro p = cadastro.carrega(QDate(2002, 6, 1));
    EXPECT_TRUE(p.existe);
    EXPECT_EQ(p.nome, QStringLiteral("Saúde Exemplo Assistência Médica Ltda."));
    EXPECT_EQ(p.modalidade, QStringLiteral("MEGRP"));
    EXPECT_EQ(p.submodalidade, QStringLiteral("SPP"));
    EXPECT_TRUE(p.matriz.logradouro.isEmpty());
    EXPECT_TRUE(p.telefones.isEmpty());

    banco.sql(QStringLiteral("UPDATE DADOSPESSOAS SET CD_REG_ATUACAO = 3 WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2002-06-01'"));
    // For a 2002 period carrega reports region 0, whatever value is stored.
    EXPECT_EQ(cadastro.carrega(QDate(2002, 6, 1)).regiao, 0);
    // Reading leaves the stored value; the repair step the quadro runs when it opens mends it.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT CD_REG_ATUACAO FROM DADOSPESSOAS WHERE DT_INIC_VIGN = '2002-06-01' AND ID_PSOA = 0")).toInt(), 3);
    // repararDadosPessoas returns how many rows it changed: 1 here. At the later call it returns
    // 0, because the 2002 row is already mended and the 2003 region is kept.
    EXPECT_EQ(cadastro.repararDadosPessoas(), 1);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT CD_REG_ATUACAO FROM DADOSPESSOAS WHERE DT_INIC_VIGN = '2002-06-01' AND ID_PSOA = 0")).toInt(), 0);
    // From 2003 on a stored region stays.
    ASSERT_TRUE(cadastro.incluiPeriodo(QDate(2003, 1, 1)));
    banco.sql(QStringLiteral("UPDATE DADOSPESSOAS SET CD_REG_ATUACAO = 3 WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2003-01-01'"));
    EXPECT_EQ(cadastro.carrega(QDate(2003, 1, 1)).regiao, 3);
    EXPECT_EQ(cadastro.repararDadosPessoas(), 0);
    EXPECT_EQ(cadastro.carrega(QDate(2003, 1, 1)).regiao, 3);
}

TEST(CadastroComplementar, ReadingAnOperatorWithoutPeriodsWritesNothing)
{
    BancoTemporario banco;
    registraOperadora(banco, kOper);
    banco.sql(QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, NM_PSOA, CD_REG_ATUACAO) "
              "VALUES ('345678', '2002-01-01', 0, 'J', 'EXEMPLO', 4)"));
    // estadoGravado snapshots the committed state, so comparing two snapshots detects any write.
    const auto impressao = [&banco] { return banco.estadoGravado(); };
    const QByteArray antes = impressao();

    // Declared const, so only const members run on it.
    const CadastroComplementar cadastro(banco.db(), kOper);
    EXPECT_TRUE(cadastro.Periodos().isEmpty());
    const PeriodoCadastro p = cadastro.carrega(QDate(2002, 1, 1));
    // The details row alone is enough for existe to be true. Region 0 is reported for 2002 while 4
    // stays stored, as the checks after the snapshot show.
    EXPECT_TRUE(p.existe);
    EXPECT_EQ(p.regiao, 0);

    // Every committed change shows: equal prints, no write.
    EXPECT_EQ(impressao(), antes);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("CADASTRO"), QStringLiteral("CD_OPER = '345678'")), 0);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT CD_REG_ATUACAO FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2002-01-01'")).toInt(), 4);

    // Quadros 2 to 7 of an operator registered before their first period: listing their
    // periods writes nothing either; the step their windows take on opening does.
    banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '2003-06-15', 0)"));
    const QByteArray registrado = impressao();
    DadosBasicos basicos(banco.db(), kOper);
    EXPECT_TRUE(basicos.Periodos().isEmpty());
    // These five, with DadosBasicos, make up quadros 2 to 7.
    const TabelasPeriodo quadros[] = {Administradores::tabelas(), Representante::tabelas(), Acionistas::tabelas(),
                                      Participadas::tabelas(), Dependencias::tabelas()};
    for (const TabelasPeriodo &tabelas : quadros)
        EXPECT_TRUE(PeriodosQuadroCadastro(banco.db(), kOper, tabelas).Periodos().isEmpty()) << tabelas.cabecalho.toStdString();
    EXPECT_EQ(impressao(), registrado);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("DADOSBASICOS"), QStringLiteral("CD_OPER = '345678'")), 0);

    // The first period takes the CADASTRO date, 2003-06-15. A second call finds it and returns
    // false.
    EXPECT_TRUE(basicos.garantirPrimeiroPeriodo());
    EXPECT_FALSE(basicos.garantirPrimeiroPeriodo());
    EXPECT_EQ(basicos.Periodos(), QList<QDate>{QDate(2003, 6, 15)});
    for (const TabelasPeriodo &tabelas : quadros) {
        PeriodosQuadroCadastro periodos(banco.db(), kOper, tabelas);
        // Each quadro still returns true here, so DadosBasicos creating its period did not create
        // one for the others.
        EXPECT_TRUE(periodos.garantirPrimeiroPeriodo()) << tabelas.cabecalho.toStdString();
        EXPECT_EQ(periodos.Periodos(), QList<QDate>{QDate(2003, 6, 15)}) << tabelas.cabecalho.toStdString();
    }
}

TEST_F(PeriodosCadastro, DeletingAPeriodTakesItsMunicipalitiesOfOperation)
{
    ASSERT_TRUE(cadastro.copiaPeriodo(QDate(2006, 1, 1), QStringLiteral("SPP")));
    ASSERT_EQ(contaLinhas(banco, QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("DT_INIC_VIGN = '2006-01-01'")), 1);
    // The phone rows are marked 'T', yet deletion must still remove them.
    banco.sql(QStringLiteral("UPDATE TELEFONESPESSOAS SET LG_ALTR_TRAM = 'T' WHERE DT_INIC_VIGN = '2006-01-01'"));
    cadastro.excluiPeriodo(QDate(2006, 1, 1));
    for (const char *tabela : {"TELEFONESPESSOAS", "DADOSPESSOAS", "CADASTRO", "RL_MUNICIPIO_ATUACAO_OPERADORA"}) {
        EXPECT_EQ(contaLinhas(banco, QString::fromLatin1(tabela), QStringLiteral("CD_OPER = '345678' AND DT_INIC_VIGN = '2006-01-01'")), 0) << tabela;
        // GE checks that the first period's rows survive the deletion.
        EXPECT_GE(contaLinhas(banco, QString::fromLatin1(tabela), QStringLiteral("CD_OPER = '345678' AND DT_INIC_VIGN = '2001-01-01'")), 1) << tabela;
    }
}

TEST_F(PeriodosCadastro, AFailedSaveLeavesTheDatabaseAsItWas)
{
    ASSERT_TRUE(cadastro.copiaPeriodo(QDate(2006, 1, 1), QStringLiteral("SPP")));
    // Every INSERT into the municipality table now fails with "disco cheio", so grava throws after
    // it has already tried writing the other changes.
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("INSERT"), QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"), QStringLiteral("disco cheio"));
    PeriodoCadastro p = cadastro.carrega(QDate(2006, 1, 1));
    p.matriz.logradouro = QStringLiteral("RUA NOVA");
    p.submodalidade = QStringLiteral("SSP");
    p.faxNumero.clear();
    p.faxCodigo.clear();
    p.municipiosAtuacao = QList<Municipio>{*Municipios::PorCodigo(banco.db(), 3304557)};
    p.regiao = 4;
    EXPECT_THROW(cadastro.grava(p), ErroBanco);
    // After the throw, the address, segmentation, fax and municipality all read back as before the
    // save: none of grava's partial changes was committed.
    const PeriodoCadastro depois = cadastro.carrega(QDate(2006, 1, 1));
    EXPECT_EQ(depois.matriz.logradouro, QStringLiteral("RUA AUGUSTA"));
    EXPECT_EQ(depois.submodalidade, QStringLiteral("SPP"));
    EXPECT_EQ(depois.faxNumero, QStringLiteral("30001001"));
    EXPECT_EQ(RegiaoAtuacao::Carrega(banco.db(), kOper, QDate(2006, 1, 1)).first().id, 3550308);

    // Without the fault, clearing the fax removes it and the new list is stored.
    removerFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA"));
    // The same PeriodoCadastro, saved again without the fault, now goes through completely.
    cadastro.grava(p);
    const PeriodoCadastro gravado = cadastro.carrega(QDate(2006, 1, 1));
    EXPECT_TRUE(gravado.faxNumero.isEmpty());
    // Region 4 is kept in this 2006 period, unlike the pre-2003 periods above.
    EXPECT_EQ(gravado.regiao, 4);
    EXPECT_EQ(RegiaoAtuacao::Carrega(banco.db(), kOper, QDate(2006, 1, 1)).first().id, 3304557);
}
