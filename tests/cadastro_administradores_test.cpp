// Quadros 3 and 4 without a window: periods created, copied and deleted with their
// rows, administrators' offices and the technical officer, the representative.

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"
#include "cadastro_apoio.h"

#include "app/banco/ErroBanco.h"
#include "quadros/cadastro/Administradores.h"
#include "quadros/cadastro/CadastroDemonstracao.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/PeriodosQuadroCadastro.h"
#include "quadros/cadastro/Representante.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::contaLinhas;
using kelpa::teste::plantarFalha;

namespace {

// Exercises the administrators' register (Quadro 3) and the representative (Quadro 4) against a
// temporary database, with no window. Each fixture test starts from a CADASTRO row for operator
// 345678 dated 2003-06-15, two people added through CadastroPessoas, and two administrator
// periods: the first, derived from the registration, and 2005-01-01 added on top. Offices are
// written with grava and read back through Lista or by direct SQL over ADMINISTRADORES.
// LG_ALTR_TRAM is set to 'T' directly to mark rows as transmitted, so the copy, edit and delete
// checks can show how each treats transmitted rows. kOper must match the '345678' literal in the
// SQL strings.
const QString kOper = QStringLiteral("345678");
// Period start dates. k2006 is later than k2005, so a copy made to it becomes the newest period,
// and the period lists, which come newest first, show it at the front.
const QDate k2005(2005, 1, 1);
const QDate k2006(2006, 7, 1);

// Adds a person through the same register a user would and returns the id that inclui gives back.
// The second name is built from the name ("MÃE DE " + nome), so the list check can find it in the
// mae field.
int incluiPessoa(const BancoTemporario &banco, const QString &nome, const QString &cpf, const QString &tipo = QStringLiteral("F"))
{
    DadosPessoa p;
    p.tipo = tipo;
    p.nome = nome;
    p.documento = cpf;
    p.segundoNome = QStringLiteral("MÃE DE ") + nome;
    return CadastroPessoas(banco.db(), kOper).inclui(p);
}

// Builds an office from only the person, the position and the start of term. Every other field
// keeps Administrador's defaults; once saved, those defaults show as 'F' and 'M' in the technical
// officer columns (see the 1NFM check).
Administrador oficio(int idPsoa, const QString &cargo, const QDate &inicio)
{
    Administrador a;
    a.idPsoa = idPsoa;
    a.cargo = cargo;
    a.inicioMandato = inicio;
    return a;
}

class AdministradoresTeste : public ::testing::Test
{
protected:
    // The CADASTRO row has to come first. garantirPrimeiroPeriodo takes the first period from its
    // start date, so without that row the period list would be empty, as the no-registration case
    // below shows, and the ASSERT would stop the test. Adding k2005 afterwards gives every fixture
    // test a second, newer period to write to.
    void SetUp() override
    {
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '2003-06-15', 0)"));
        ana = incluiPessoa(banco, QStringLiteral("ANA PAULA REIS"), QStringLiteral("31854027662"));
        bruno = incluiPessoa(banco, QStringLiteral("BRUNO REIS"), QStringLiteral("52791360425"));
        adm.periodos().garantirPrimeiroPeriodo();
        ASSERT_EQ(adm.periodos().Periodos(), QList<QDate>{QDate(2003, 6, 15)});
        ASSERT_TRUE(adm.periodos().incluiPeriodo(k2005));
    }
    // Runs one scalar query and returns it as text, so a check can compare several columns joined
    // with || as a single string.
    QString valor(const QString &sql) const { return banco.escalar(sql).toString(); }

    BancoTemporario banco;
    // Declared after banco, so banco is constructed first; this initialiser calls banco.db().
    Administradores adm{banco.db(), kOper};
    int ana = 0;
    int bruno = 0;
};

} // namespace

// Sends the same three registration dates through both the administrators' and the
// representative's period tables. A 1999 date is raised to 2001-01-01, 2003-06-15 is kept, and no
// CADASTRO row gives no period at all. Each case gets a fresh database, so no row from one case
// reaches the next.
TEST(PeriodosQuadroCadastro, FirstPeriodStartsWithTheRegistrationButNotBefore2001)
{
    const struct {
        const char *cadastro;
        QDate esperado;
    } casos[] = {{"1999-06-15", QDate(2001, 1, 1)}, {"2003-06-15", QDate(2003, 6, 15)}, {nullptr, QDate()}};
    for (const auto &caso : casos) {
        BancoTemporario banco;
        if (caso.cadastro)
            banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '%1', 0)")
                          .arg(QLatin1String(caso.cadastro)));
        // TabelasPeriodo names the header table in cabecalho, which serves both as the failure
        // message and as the table the rows are counted in.
        for (const TabelasPeriodo &tabelas : {Administradores::tabelas(), Representante::tabelas()}) {
            PeriodosQuadroCadastro periodos(banco.db(), kOper, tabelas);
            const QList<QDate> esperado = caso.esperado.isValid() ? QList<QDate>{caso.esperado} : QList<QDate>{};
            periodos.garantirPrimeiroPeriodo();
            EXPECT_EQ(periodos.Periodos(), esperado) << tabelas.cabecalho.toStdString();
            // One header row flagged 'N' is created for each expected period: one when there is a
            // date, none otherwise.
            EXPECT_EQ(contaLinhas(banco, tabelas.cabecalho, QStringLiteral("LG_ALTR_TRAM = 'N'")), esperado.size());
        }
    }
}

// Ana gets two offices and Bruno one, all in the 2005 period. The ordered concatenation shows
// sequences 1, 2 and 3 in save order, so Bruno's office takes 3 rather than starting again at 1.
TEST_F(AdministradoresTeste, TwoOfficesOfOnePersonGetTheNextSequencesAndBothAreListed)
{
    adm.grava(k2005, oficio(ana, QStringLiteral("diretora"), QDate(2004, 1, 1)), true);
    const Administrador segundo = adm.grava(k2005, oficio(ana, QStringLiteral("conselheira"), QDate(2004, 2, 1)), true);
    adm.grava(k2005, oficio(bruno, QStringLiteral("diretor"), QDate(2004, 3, 1)), true);
    EXPECT_EQ(segundo.sequencia, 2);
    // Sorted by Cargo, CONSELHEIRA comes before the DIRETOR/DIRETORA offices; the lower-case input
    // comes back in upper case.
    const QList<Administrador> lista = adm.Lista(k2005, Administradores::Coluna::Cargo);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0).cargo, QStringLiteral("CONSELHEIRA"));
    EXPECT_EQ(lista.at(0).sequencia, 2);
    EXPECT_EQ(lista.at(0).mae, QStringLiteral("MÃE DE ANA PAULA REIS"));
    // With true as the third argument the name order is descending, so BRUNO REIS comes before ANA
    // PAULA REIS.
    EXPECT_EQ(adm.Lista(k2005, Administradores::Coluna::Nome, true).first().nome, QStringLiteral("BRUNO REIS"));
    // Each row reads as the sequence, 'N' for never transmitted, and then the technical officer
    // flag and kind left at 'F' and 'M'.
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(SQ_PSOA || LG_ALTR_TRAM || LG_RESPONSAVEL_TECNICO || LG_TIPO_RESPONSAVEL_TECNICO, ' ') "
                    "FROM (SELECT * FROM ADMINISTRADORES ORDER BY SQ_PSOA)")),
              QStringLiteral("1NFM 2NFM 3NFM"));
    // Offices belong to a single period, so the 2003 period stays empty.
    EXPECT_TRUE(adm.Lista(QDate(2003, 6, 15)).isEmpty());
}

// Ana is saved as technical officer of kind 'O', with a council number padded with spaces. The
// stored CD_CRM_CRO comes back trimmed, which gives TO12345.
TEST_F(AdministradoresTeste, TheTechnicalOfficerIsKeptOnlyWhereItIsAsked)
{
    Administrador a = oficio(ana, QStringLiteral("DIRETORA MÉDICA"), QDate(2004, 1, 1));
    a.responsavelTecnico = true;
    a.tipoResponsavel = QStringLiteral("O");
    a.conselho = QStringLiteral(" 12345 ");
    const Administrador gravado = adm.grava(k2005, a, true);
    EXPECT_EQ(adm.responsavelTecnico(k2005), QStringLiteral("ANA PAULA REIS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_RESPONSAVEL_TECNICO || LG_TIPO_RESPONSAVEL_TECNICO || CD_CRM_CRO FROM ADMINISTRADORES")),
              QStringLiteral("TO12345"));

    // A sponsored self-management operator is never asked: "F", "M" and no council number.
    EXPECT_FALSE(Administradores::perguntaResponsavel(k2005, QStringLiteral("PATRM")));
    EXPECT_FALSE(Administradores::perguntaResponsavel(k2005, QStringLiteral("PATRS")));
    // The answer also depends on the period: for NPATR it is false on 2004-12-31 and true from
    // 2005-01-01.
    EXPECT_FALSE(Administradores::perguntaResponsavel(QDate(2004, 12, 31), QStringLiteral("NPATR")));
    EXPECT_TRUE(Administradores::perguntaResponsavel(k2005, QStringLiteral("NPATR")));
    // Saving the same office with false as the third argument clears the technical officer. The
    // flags fall back to 'F' and 'M' and the council number becomes NULL, which COALESCE turns
    // into an empty string.
    adm.grava(k2005, gravado, false);
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_RESPONSAVEL_TECNICO || LG_TIPO_RESPONSAVEL_TECNICO || COALESCE(CD_CRM_CRO, '') FROM ADMINISTRADORES")),
              QStringLiteral("FM"));
    // Empty when no office in the period carries the technical officer flag.
    EXPECT_TRUE(adm.responsavelTecnico(k2005).isEmpty());
}

// An empty office lists each missing item with a '>> ' prefix, and Responsável Técnico is among
// them when the second argument is false. A filled office passed with true lists nothing, even
// though responsavelTecnico was never set.
TEST_F(AdministradoresTeste, ChecksListWhatIsMissingAndTheTermOrder)
{
    EXPECT_EQ(Administradores::itensFaltantes(Administrador{}, false),
              (QStringList{QStringLiteral(">> Nome"), QStringLiteral(">> Cargo/Função"), QStringLiteral(">> Início de Mandato"),
                           QStringLiteral(">> Responsável Técnico")}));
    Administrador a = oficio(ana, QStringLiteral("DIRETORA"), QDate(2005, 3, 10));
    // oficio leaves nome empty, so it is filled here before the office is expected to be complete.
    a.nome = QStringLiteral("ANA");
    EXPECT_TRUE(Administradores::itensFaltantes(a, true).isEmpty());
    // erroMandato accepts no end date, an end on the start day itself (2005-03-10) or a later one.
    // It rejects 2005-03-09, one day before the start.
    const struct {
        QDate fim;
        bool aceito;
    } casos[] = {{QDate(), true}, {QDate(2005, 3, 10), true}, {QDate(2007, 1, 1), true}, {QDate(2005, 3, 9), false}};
    for (const auto &caso : casos) {
        a.fimMandato = caso.fim;
        EXPECT_EQ(Administradores::erroMandato(a).isEmpty(), caso.aceito) << caso.fim.toString(Qt::ISODate).toStdString();
    }
    // The rejected case is repeated to check the exact message.
    a.fimMandato = QDate(2005, 3, 9);
    EXPECT_EQ(Administradores::erroMandato(a), QStringLiteral("Fim de Mandato MENOR que Início de Mandato"));
}

// An office is saved, marked 'T', then saved again with a new position. It keeps sequence 1, stays
// a single row, is stored as PRESIDENTE and is flagged 'A'. exclui then removes it by period,
// person and sequence.
TEST_F(AdministradoresTeste, EditingATransmittedOfficeMarksItChanged)
{
    Administrador a = adm.grava(k2005, oficio(ana, QStringLiteral("DIRETORA"), QDate(2004, 1, 1)), true);
    banco.sql(QStringLiteral("UPDATE ADMINISTRADORES SET LG_ALTR_TRAM = 'T'"));
    a.cargo = QStringLiteral("presidente");
    a = adm.grava(k2005, a, true);
    EXPECT_EQ(a.sequencia, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT DE_CARG || '|' || LG_ALTR_TRAM FROM ADMINISTRADORES")), QStringLiteral("PRESIDENTE|A"));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("ADMINISTRADORES"), QStringLiteral("1 = 1")), 1);
    adm.exclui(k2005, a.idPsoa, a.sequencia);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("ADMINISTRADORES"), QStringLiteral("1 = 1")), 0);
}

// Both offices and the header are marked 'T' before the copy. The checks show that the 2006 copy
// resets the flag to 'N' on every copied row while matching the 2005 rows column for column,
// including the organ, the end of term and the council number.
TEST_F(AdministradoresTeste, ACopiedPeriodKeepsEveryOfficeNeverTransmitted)
{
    Administrador a = oficio(ana, QStringLiteral("DIRETORA MÉDICA"), QDate(2004, 1, 1));
    a.fimMandato = QDate(2008, 12, 31);
    a.orgao = QStringLiteral("1");
    a.responsavelTecnico = true;
    a.conselho = QStringLiteral("84512");
    adm.grava(k2005, a, true);
    adm.grava(k2005, oficio(bruno, QStringLiteral("DIRETOR"), QDate(2004, 1, 1)), true);
    banco.sql(QStringLiteral("UPDATE ADMINISTRADORES SET LG_ALTR_TRAM = 'T'"));
    banco.sql(QStringLiteral("UPDATE QUADROADMINISTRADORES SET LG_ALTR_TRAM = 'T'"));

    ASSERT_TRUE(adm.periodos().copiaPeriodo(k2006));
    EXPECT_FALSE(adm.periodos().copiaPeriodo(k2006)); // already a period: nothing doubled
    // COALESCE turns a NULL end date or council number into '-'; without it, || with NULL would
    // make the whole row NULL.
    const QString colunas = QStringLiteral("ID_PSOA || '' || SQ_PSOA || CD_ORGA || DE_CARG || DT_INIC_MAND || COALESCE(DT_FIM_MAND, '-') || "
                                           "LG_RESPONSAVEL_TECNICO || LG_TIPO_RESPONSAVEL_TECNICO || COALESCE(CD_CRM_CRO, '-')");
    // Joins one period's rows in sequence order, so two periods compare equal only if each office
    // matches the one at the same position.
    auto linhas = [&](const QDate &periodo) {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(L, ' ') FROM (SELECT %1 AS L FROM ADMINISTRADORES WHERE DT_INIC_VIGN = '%2' "
                                    "ORDER BY SQ_PSOA)")
                         .arg(colunas, periodo.toString(Qt::ISODate)));
    };
    EXPECT_EQ(linhas(k2006), linhas(k2005));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("ADMINISTRADORES"), QStringLiteral("DT_INIC_VIGN = '2006-07-01' AND LG_ALTR_TRAM = 'N'")), 2);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("QUADROADMINISTRADORES"), QStringLiteral("DT_INIC_VIGN = '2006-07-01' AND LG_ALTR_TRAM = 'N'")), 1);
    EXPECT_EQ(adm.periodos().Periodos(), (QList<QDate>{k2006, k2005, QDate(2003, 6, 15)}));
}

// A trigger planted on INSERT into ADMINISTRADORES makes the copy throw ErroBanco. Afterwards no
// 2006 header row remains and 2005 is still the newest period.
TEST_F(AdministradoresTeste, AFailedCopyLeavesNothingAndSaysSo)
{
    adm.grava(k2005, oficio(ana, QStringLiteral("DIRETORA"), QDate(2004, 1, 1)), true);
    plantarFalha(banco.db(), QStringLiteral("RECUSA"), QStringLiteral("INSERT"), QStringLiteral("ADMINISTRADORES"), QStringLiteral("disco cheio"));
    EXPECT_THROW(adm.periodos().copiaPeriodo(k2006), ErroBanco);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("QUADROADMINISTRADORES"), QStringLiteral("DT_INIC_VIGN = '2006-07-01'")), 0);
    EXPECT_EQ(adm.periodos().Periodos().first(), k2005);
}

// In the copied 2006 period Bruno's office is marked 'T' and Ana's stays 'N'. excluiPeriodo
// returns false, removes Ana's row and keeps both Bruno's row and the period. Once every row is
// back to 'N' it returns true, the rows go, and 2005 is the newest period again.
TEST_F(AdministradoresTeste, DeletingThePeriodKeepsWhatWasTransmitted)
{
    ASSERT_TRUE(adm.periodos().copiaPeriodo(k2006));
    adm.grava(k2006, oficio(ana, QStringLiteral("DIRETORA"), QDate(2004, 1, 1)), true);
    adm.grava(k2006, oficio(bruno, QStringLiteral("DIRETOR"), QDate(2004, 1, 1)), true);
    banco.sql(QStringLiteral("UPDATE ADMINISTRADORES SET LG_ALTR_TRAM = 'T' WHERE ID_PSOA = %1").arg(bruno));
    EXPECT_FALSE(adm.periodos().excluiPeriodo(k2006));
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(ID_PSOA) FROM ADMINISTRADORES WHERE DT_INIC_VIGN = '2006-07-01'")), QString::number(bruno));
    EXPECT_EQ(adm.periodos().Periodos().first(), k2006);

    banco.sql(QStringLiteral("UPDATE ADMINISTRADORES SET LG_ALTR_TRAM = 'N'"));
    EXPECT_TRUE(adm.periodos().excluiPeriodo(k2006));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("ADMINISTRADORES"), QStringLiteral("DT_INIC_VIGN = '2006-07-01'")), 0);
    EXPECT_EQ(adm.periodos().Periodos().first(), k2005);
}

TEST_F(AdministradoresTeste, TheRepresentativeIsKeptByItsNumber)
{
    // Two administrators whose names begin alike: the second is chosen and stays.
    const int anaFilha = incluiPessoa(banco, QStringLiteral("ANA PAULA REIS FILHA"), QStringLiteral("64028719313"));
    // A registered person with no office, used to show that pessoa refuses anyone who is not an
    // administrator.
    const int semCargo = incluiPessoa(banco, QStringLiteral("CARLOS SEM CARGO"), QStringLiteral("41823795609"));
    adm.grava(k2005, oficio(ana, QStringLiteral("DIRETORA"), QDate(2004, 1, 1)), true);
    adm.grava(k2005, oficio(anaFilha, QStringLiteral("DIRETORA"), QDate(2004, 1, 1)), true);
    Representante rep(banco.db(), kOper);
    rep.periodos().garantirPrimeiroPeriodo();
    ASSERT_EQ(rep.periodos().Periodos(), QList<QDate>{QDate(2003, 6, 15)});
    EXPECT_TRUE(rep.haAdministradoresAtivos());
    EXPECT_FALSE(rep.pessoa(semCargo).has_value());
    // Id 0, the person in the CADASTRO row, is refused as well.
    EXPECT_FALSE(rep.pessoa(0).has_value());
    // Looking up by id is what tells ANA PAULA REIS FILHA apart from ANA PAULA REIS.
    ASSERT_TRUE(rep.pessoa(anaFilha).has_value());
    EXPECT_EQ(rep.pessoa(anaFilha)->dados.nome, QStringLiteral("ANA PAULA REIS FILHA"));

    ASSERT_TRUE(rep.periodos().incluiPeriodo(k2005));
    // Including an existing period a second time returns false.
    EXPECT_FALSE(rep.periodos().incluiPeriodo(k2005));
    // A new period with no representative chosen loads with idPsoa 0.
    EXPECT_EQ(rep.carrega(k2005).idPsoa, 0);
    rep.grava(k2005, anaFilha);
    // The row stores the operator code in CD_OPER_DIRE, the chosen person, and 'N'.
    EXPECT_EQ(valor(QStringLiteral("SELECT CD_OPER_DIRE || '|' || ID_PSOA || '|' || LG_ALTR_TRAM FROM DIRETORRELACOES WHERE DT_INIC_VIGN = '2005-01-01'")),
              QStringLiteral("345678|%1|N").arg(anaFilha));

    // A copy keeps the representative; a transmitted row becomes "A" when changed.
    banco.sql(QStringLiteral("UPDATE DIRETORRELACOES SET LG_ALTR_TRAM = 'T'"));
    ASSERT_TRUE(rep.periodos().copiaPeriodo(k2006));
    EXPECT_EQ(rep.carrega(k2006).idPsoa, anaFilha);
    EXPECT_EQ(rep.carrega(k2006).estadoTransmissao, QStringLiteral("N"));
    // The 2005 row was 'T', so choosing Ana there turns it to 'A'. The 2006 copy, taken while the
    // row was 'T', came out 'N'.
    rep.grava(k2005, ana);
    EXPECT_EQ(rep.carrega(k2005).estadoTransmissao, QStringLiteral("A"));

    // Deleting the newest period: a transmitted row keeps it.
    banco.sql(QStringLiteral("UPDATE DIRETORRELACOES SET LG_ALTR_TRAM = 'T' WHERE DT_INIC_VIGN = '2006-07-01'"));
    // While the 2006 row is 'T', excluiPeriodo returns false; once it is set back to 'N', the
    // period goes.
    EXPECT_FALSE(rep.periodos().excluiPeriodo(k2006));
    banco.sql(QStringLiteral("UPDATE DIRETORRELACOES SET LG_ALTR_TRAM = 'N' WHERE DT_INIC_VIGN = '2006-07-01'"));
    EXPECT_TRUE(rep.periodos().excluiPeriodo(k2006));
    EXPECT_EQ(rep.periodos().Periodos(), (QList<QDate>{k2005, QDate(2003, 6, 15)}));
}

// Representante is built before any office exists, and its answer changes as offices are added.
// Setting LG_INAT to 'T' for Ana, the only administrator, leaves no active administrator.
TEST_F(AdministradoresTeste, WithoutActiveAdministratorsNoRepresentativeCanBeChosen)
{
    Representante rep(banco.db(), kOper);
    EXPECT_FALSE(rep.haAdministradoresAtivos());
    adm.grava(k2005, oficio(ana, QStringLiteral("DIRETORA"), QDate(2004, 1, 1)), true);
    EXPECT_TRUE(rep.haAdministradoresAtivos());
    banco.sql(QStringLiteral("UPDATE DADOSPESSOAS SET LG_INAT = 'T' WHERE ID_PSOA = %1").arg(ana));
    EXPECT_FALSE(rep.haAdministradoresAtivos());
}
