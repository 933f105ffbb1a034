// Quadro 2: first period, period rules, responsible persons and the transmission state.

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"
#include "cadastro_apoio.h"

#include "app/banco/ErroBanco.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/DadosBasicos.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::contaLinhas;
using kelpa::teste::plantarFalha;

namespace {
// Covers Quadro 2, the basic data, on a temporary database. It checks how the first period comes
// from the registration, which questions each period and operator type asks, the three responsible
// persons (type 1 accounting, type 2 actuary, type 3 audit), and the LG_ALTR_TRAM state through
// save, copy and delete. The fixture registers operator 345678, adds three people whose ids fill
// types 1 to 3 in that order, and inserts an empty 2001-01-01 header flagged 'N'. Values are read
// back through carrega or by SQL, and rows are set to 'T' directly to mark them as transmitted.
const QString kOper = QStringLiteral("345678");

// A responsible of the given type with no person chosen, as when the field is left empty.
ResponsavelBasico nenhum(int tipo)
{
    ResponsavelBasico r;
    r.tipo = tipo;
    return r;
}

class DadosBasicosTeste : public ::testing::Test
{
protected:
    // The order of the three pairs fixes ids[0], ids[1] and ids[2] as the people for types 1, 2
    // and 3.
    void SetUp() override
    {
        kelpa::teste::registraOperadora(banco, kOper);
        CadastroPessoas pessoas(banco.db(), kOper);
        for (const auto &[nome, cpf] : {std::pair{"CONTADORA", "31854027662"}, std::pair{"ATUARIO", "52791360425"},
                                        std::pair{"AUDITORA", "64028719313"}}) {
            DadosPessoa d;
            d.nome = QString::fromLatin1(nome);
            d.documento = QString::fromLatin1(cpf);
            ids << pessoas.inclui(d);
        }
        banco.sql(QStringLiteral("INSERT INTO DADOSBASICOS (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM) VALUES ('345678', '2001-01-01', 'N')"));
    }
    // Loads the period and fills all three types with the fixture people. nome is set to 'X', yet
    // after saving carrega returns CONTADORA, so the name read back comes from the person and not
    // from this field.
    PeriodoDadosBasicos completo(const QDate &periodo)
    {
        PeriodoDadosBasicos d = basicos.carrega(periodo);
        for (int tipo = 1; tipo <= 3; ++tipo) {
            d.responsavel(tipo).idPsoa = ids.at(tipo - 1);
            d.responsavel(tipo).nome = QStringLiteral("X");
            d.responsavel(tipo).registro = QStringLiteral("REG-%1").arg(tipo);
        }
        return d;
    }
    // Reads the transmission flag of one responsible row, chosen by period and type.
    QString estado(const char *data, int tipo)
    {
        return banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM RESPONSAVEIS WHERE DT_INIC_VIGN = '%1' AND ID_RPSV = %2")
                                 .arg(QLatin1String(data))
                                 .arg(tipo))
            .toString();
    }
    BancoTemporario banco;
    DadosBasicos basicos{banco.db(), kOper};
    QList<int> ids;
};
} // namespace

// A 1999 registration is raised to 2001-01-01, a 2003 one is kept, and no registration gives no
// period. The header it creates is 'N' with capital 0.0.
TEST(DadosBasicosPeriodos, FirstPeriodFollowsTheRegistrationNotBefore2001)
{
    const struct {
        const char *cadastro; // nullptr: no registration
        QList<QDate> periodos;
    } casos[] = {
        {"1999-05-01", {QDate(2001, 1, 1)}},
        {"2003-04-10", {QDate(2003, 4, 10)}},
        {nullptr, {}},
    };
    for (const auto &c : casos) {
        BancoTemporario banco;
        if (c.cadastro)
            banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA) VALUES ('345678', '%1', 0)").arg(QLatin1String(c.cadastro)));
        DadosBasicos basicos(banco.db(), kOper);
        basicos.garantirPrimeiroPeriodo();
        EXPECT_EQ(basicos.Periodos(), c.periodos) << (c.cadastro ? c.cadastro : "none");
        EXPECT_EQ(basicos.Periodos(), c.periodos);
        if (c.cadastro) {
            // A fresh database holds only this one header row, so the unfiltered SELECT reads it.
            EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM || VL_CAPT_PPIO FROM DADOSBASICOS")).toString(), QStringLiteral("N0.0"));
        }
    }
}

// Foundation is asked up to 2004-12-31 only. The actuary is dropped from 2005 for ADMIN but still
// asked for MEGRP. AUTOG with PATRS is exempt in 2006 but not in 2004, and NPATR is not exempt.
TEST(DadosBasicosPeriodos, WhatEachPeriodAsks)
{
    EXPECT_TRUE(DadosBasicos::mostraFundacao(QDate(2004, 12, 31)));
    EXPECT_FALSE(DadosBasicos::mostraFundacao(QDate(2005, 1, 1)));
    EXPECT_TRUE(DadosBasicos::mostraAtuaria(QDate(2004, 12, 31), QStringLiteral("ADMIN")));
    EXPECT_FALSE(DadosBasicos::mostraAtuaria(QDate(2005, 1, 1), QStringLiteral("ADMIN")));
    EXPECT_TRUE(DadosBasicos::mostraAtuaria(QDate(2005, 1, 1), QStringLiteral("MEGRP")));
    EXPECT_FALSE(DadosBasicos::dispensada(QDate(2006, 1, 1), QStringLiteral("AUTOG"), QStringLiteral("NPATR")));
    EXPECT_TRUE(DadosBasicos::dispensada(QDate(2006, 1, 1), QStringLiteral("AUTOG"), QStringLiteral("PATRS")));
    EXPECT_FALSE(DadosBasicos::dispensada(QDate(2004, 1, 1), QStringLiteral("AUTOG"), QStringLiteral("PATRS")));
    EXPECT_FALSE(DadosBasicos::dispensada(QDate(2006, 1, 1), QStringLiteral("MEGRP"), QStringLiteral("SPP")));
}

// An empty period misses only accounting and audit, each as a person and a registration, in that
// order. Once those are set, type 2 may be left empty. A registration made only of spaces counts
// as missing.
TEST_F(DadosBasicosTeste, RequiredResponsiblesAreAccountingAndAudit)
{
    PeriodoDadosBasicos d = basicos.carrega(QDate(2001, 1, 1));
    EXPECT_EQ(DadosBasicos::itensFaltantes(d), (QStringList{QStringLiteral(">> Responsável Contabilidade"), QStringLiteral(">> Registro Responsável Contabilidade"),
                                                           QStringLiteral(">> Responsável Auditoria"), QStringLiteral(">> Registro Responsável Auditoria")}));
    d = completo(QDate(2001, 1, 1));
    d.responsavel(2) = nenhum(2);
    EXPECT_TRUE(DadosBasicos::itensFaltantes(d).isEmpty());
    d.responsavel(3).registro = QStringLiteral("  ");
    EXPECT_EQ(DadosBasicos::itensFaltantes(d), QStringList{QStringLiteral(">> Registro Responsável Auditoria")});
}

// The first save writes three responsible rows as 'N'. After everything is marked 'T', changing
// only type 1's registration turns just that row to 'A'; type 3 and the header stay 'T' because
// nothing in them changed. Changing funcionarios then turns the header to 'A' as well.
TEST_F(DadosBasicosTeste, SavingWritesOnlyWhatChangedAndMarksTransmittedRowsAsChanged)
{
    PeriodoDadosBasicos d = completo(QDate(2001, 1, 1));
    d.fundacao = QDate(1990, 2, 3);
    d.funcionarios = 120;
    basicos.grava(d);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("LG_ALTR_TRAM = 'N'")), 3);
    d = basicos.carrega(QDate(2001, 1, 1));
    EXPECT_EQ(d.fundacao, QDate(1990, 2, 3));
    EXPECT_EQ(d.funcionarios, 120);
    EXPECT_EQ(d.responsavel(1).nome, QStringLiteral("CONTADORA"));
    EXPECT_EQ(d.responsavel(3).registro, QStringLiteral("REG-3"));

    banco.sql(QStringLiteral("UPDATE RESPONSAVEIS SET LG_ALTR_TRAM = 'T'"));
    banco.sql(QStringLiteral("UPDATE DADOSBASICOS SET LG_ALTR_TRAM = 'T'"));
    d = basicos.carrega(QDate(2001, 1, 1));
    d.responsavel(1).registro = QStringLiteral("SP-999/O-1");
    basicos.grava(d);
    EXPECT_EQ(estado("2001-01-01", 1), QStringLiteral("A"));
    EXPECT_EQ(estado("2001-01-01", 3), QStringLiteral("T")); // unchanged: still as transmitted
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM FROM DADOSBASICOS")).toString(), QStringLiteral("T"));
    d.funcionarios = 121;
    basicos.grava(d);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT LG_ALTR_TRAM || QT_FUNC FROM DADOSBASICOS")).toString(), QStringLiteral("A121"));
}

// podeRetirar is false for a row flagged 'T' and true for an 'N' row or an empty slot. Setting
// idPsoa to -1 asks grava to take a responsible out. With the transmitted type 3 among them, grava
// throws and removes neither, so type 2 stays too. Once type 3 is restored, type 2 goes.
TEST_F(DadosBasicosTeste, ATransmittedResponsibleCannotBeTakenOut)
{
    basicos.grava(completo(QDate(2001, 1, 1)));
    banco.sql(QStringLiteral("UPDATE RESPONSAVEIS SET LG_ALTR_TRAM = 'T' WHERE ID_RPSV = 3"));
    PeriodoDadosBasicos d = basicos.carrega(QDate(2001, 1, 1));
    EXPECT_TRUE(DadosBasicos::podeRetirar(d.responsavel(2)));
    EXPECT_FALSE(DadosBasicos::podeRetirar(d.responsavel(3)));
    EXPECT_TRUE(DadosBasicos::podeRetirar(nenhum(2)));

    d.responsavel(2).idPsoa = -1;
    d.responsavel(3).idPsoa = -1;
    EXPECT_THROW(basicos.grava(d), ErroBanco);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("1 = 1")), 3); // nothing taken out
    d.responsavel(3) = basicos.carrega(QDate(2001, 1, 1)).responsavel(3);
    basicos.grava(d);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("ID_RPSV = 2")), 0);
}

// After two copies there are three periods, each with three rows. For ADMIN the actuary is removed
// from 2005 and 2006, two rows, even though the 2006 row is 'T'. The 2001 row, before 2005, stays,
// and the six rows of the other types are untouched. MEGRP removes nothing.
TEST_F(DadosBasicosTeste, AdministratorsLoseTheActuaryFrom2005)
{
    basicos.grava(completo(QDate(2001, 1, 1)));
    ASSERT_TRUE(basicos.copiaPeriodo(QDate(2005, 1, 1)));
    ASSERT_TRUE(basicos.copiaPeriodo(QDate(2006, 3, 1)));
    banco.sql(QStringLiteral("UPDATE RESPONSAVEIS SET LG_ALTR_TRAM = 'T' WHERE DT_INIC_VIGN = '2006-03-01'"));
    EXPECT_EQ(basicos.removeAtuariaAdministradora(QStringLiteral("MEGRP")), 0);
    EXPECT_EQ(basicos.removeAtuariaAdministradora(QStringLiteral("ADMIN")), 2);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("ID_RPSV = 2")), 1);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("ID_RPSV = 2 AND DT_INIC_VIGN = '2001-01-01'")), 1);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("ID_RPSV <> 2")), 6);
}

// The copy to 2004-06-01 carries foundation, staff, capital and all three responsibles, each reset
// to 'N'. Including or copying onto a date that already exists returns false.
TEST_F(DadosBasicosTeste, CopyAndDeleteOfPeriods)
{
    PeriodoDadosBasicos d = completo(QDate(2001, 1, 1));
    d.fundacao = QDate(1990, 2, 3);
    d.funcionarios = 50;
    d.capitalProprio = 1000.5;
    basicos.grava(d);
    banco.sql(QStringLiteral("UPDATE RESPONSAVEIS SET LG_ALTR_TRAM = 'T'"));
    banco.sql(QStringLiteral("UPDATE DADOSBASICOS SET LG_ALTR_TRAM = 'T'"));

    EXPECT_FALSE(basicos.incluiPeriodo(QDate(2001, 1, 1)));
    EXPECT_FALSE(basicos.copiaPeriodo(QDate(2001, 1, 1)));
    ASSERT_TRUE(basicos.copiaPeriodo(QDate(2004, 6, 1)));
    const PeriodoDadosBasicos copia = basicos.carrega(QDate(2004, 6, 1));
    EXPECT_EQ(copia.fundacao, QDate(1990, 2, 3));
    EXPECT_EQ(copia.funcionarios, 50);
    EXPECT_DOUBLE_EQ(copia.capitalProprio, 1000.5);
    EXPECT_EQ(copia.estadoTransmissao, QStringLiteral("N"));
    for (int tipo = 1; tipo <= 3; ++tipo) {
        EXPECT_EQ(copia.responsavel(tipo).idPsoa, ids.at(tipo - 1));
        EXPECT_EQ(copia.responsavel(tipo).estadoTransmissao, QStringLiteral("N"));
    }
    EXPECT_EQ(basicos.Periodos(), (QList<QDate>{QDate(2004, 6, 1), QDate(2001, 1, 1)}));

    // A period whose rows were never transmitted goes; one with a transmitted row stays with that row.
    EXPECT_TRUE(basicos.excluiPeriodo(QDate(2004, 6, 1)));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("DT_INIC_VIGN = '2004-06-01'")), 0);
    // Every 2001 row is 'T', so the period keeps its three responsible rows and its header, and
    // excluiPeriodo returns false.
    EXPECT_FALSE(basicos.excluiPeriodo(QDate(2001, 1, 1)));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("DT_INIC_VIGN = '2001-01-01'")), 3);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("DADOSBASICOS"), QStringLiteral("DT_INIC_VIGN = '2001-01-01'")), 1);

    ASSERT_TRUE(basicos.incluiPeriodo(QDate(2007, 1, 1)));
    ASSERT_TRUE(basicos.copiaPeriodo(QDate(2007, 2, 1)));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("RESPONSAVEIS"), QStringLiteral("DT_INIC_VIGN = '2007-02-01'")), 0); // copied from the empty 2007 period
}

// A trigger rejects any UPDATE on RESPONSAVEIS. grava throws ErroBanco, and the header change is
// undone together with the responsible change: funcionarios stays unset and the registration stays
// REG-1.
TEST_F(DadosBasicosTeste, AFailedSaveLeavesTheDatabaseAsItWas)
{
    basicos.grava(completo(QDate(2001, 1, 1)));
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("UPDATE"), QStringLiteral("RESPONSAVEIS"), QStringLiteral("disco cheio"));
    PeriodoDadosBasicos d = basicos.carrega(QDate(2001, 1, 1));
    d.funcionarios = 77;
    d.responsavel(1).registro = QStringLiteral("NOVO");
    EXPECT_THROW(basicos.grava(d), ErroBanco);
    const PeriodoDadosBasicos depois = basicos.carrega(QDate(2001, 1, 1));
    EXPECT_FALSE(depois.funcionarios.has_value());
    EXPECT_EQ(depois.responsavel(1).registro, QStringLiteral("REG-1"));
}
