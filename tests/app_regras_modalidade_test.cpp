// The answers drawn from the registration's modality codes, and which findings keep
// the data from being sent: each asked in one place, so every caller agrees.

#include "apoio/BancoTemporario.h"

#include "app/BloqueioEnvio.h"
#include "app/RegrasModalidade.h"
#include "app/ServicosOperadora.h"
#include "app/SituacaoOperadora.h"
#include "quadros/cadastro/Administradores.h"
#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/DadosBasicos.h"
#include "relatorios/ListaValidacao.h"
#include "validacao/Constatacao.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

TEST(RegrasModalidade, EachModalityGetsTheSameAnswerFromEveryCaller)
{
    struct Caso {
        const char *modalidade;
        const char *submodalidade;
        bool patrocinada;         // sponsored self-management (main window, reports)
        bool semDeclaracao;       // not declared unsponsored (Quadros 1 and 2)
        bool submodalidadePatroc; // technical officer, validation
        bool dispensadaPlano;     // chart of accounts
    };
    const Caso casos[] = {
        {"AUTOG", "PATRM", true, true, true, true},
        {"AUTOG", "PATRS", true, true, true, true},
        {"AUTOG", "NPATR", false, false, false, false},
        // A maintained or not yet segmented self-management is sponsored only for the registration.
        {"AUTOG", "MANTI", false, true, false, false},
        {"AUTOG", "", false, true, false, false},
        {"ADMIN", "ADMPL", false, false, false, true},
        {"ADMIN", "ADMSV", false, false, false, false},
        {"MEGRP", "SPP", false, false, false, false},
        {"MEGRP", "PATRS", false, false, true, false},
    };
    for (const Caso &c : casos) {
        const QString m = QLatin1String(c.modalidade);
        const QString s = QLatin1String(c.submodalidade);
        const std::string rotulo = std::string(c.modalidade) + "/" + c.submodalidade;
        EXPECT_EQ(RegrasModalidade::autogestaoPatrocinada(m, s), c.patrocinada) << rotulo;
        EXPECT_EQ(RegrasModalidade::autogestaoSemDeclaracaoNaoPatrocinada(m, s), c.semDeclaracao) << rotulo;
        EXPECT_EQ(RegrasModalidade::submodalidadePatrocinada(s), c.submodalidadePatroc) << rotulo;
        EXPECT_EQ(RegrasModalidade::dispensadaPlanoContas(m, s), c.dispensadaPlano) << rotulo;

        // The registration quadros ask through the same predicates.
        EXPECT_EQ(CadastroComplementar::patrocinada(m, s), c.semDeclaracao) << rotulo;
        EXPECT_EQ(DadosBasicos::dispensada(QDate(2005, 1, 1), m, s), c.semDeclaracao) << rotulo;
        EXPECT_FALSE(DadosBasicos::dispensada(QDate(2004, 12, 1), m, s)) << rotulo;
        EXPECT_EQ(Administradores::responsavelTecnicoAplica(s), !c.submodalidadePatroc) << rotulo;

        BancoTemporario banco;
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, CD_NATZ_JURD) "
                                 "VALUES ('345678', '2006-01-01', 0, '%1', '%2', 'C', 'SCOTA')")
                      .arg(m, s));
        const ServicosOperadora servicos(banco.db(), QStringLiteral("345678"));
        EXPECT_EQ(servicos.AutogestaoPatrocinada(), c.patrocinada) << rotulo;
        EXPECT_EQ(servicos.DispensadaPlanoContas(), c.dispensadaPlano) << rotulo;
    }
}

TEST(RegrasModalidade, ShareholdersQuadroFollowsTheNewestRegistration)
{
    struct Caso {
        const char *linhas; // soci/natureza/modalidade/submodalidade of the newest period, ";" between rows
        bool disponivel;
    };
    const Caso casos[] = {
        {"C/SCOTA/MEGRP/SPP", true},
        {"C/SCOTA/AUTOG/PATRS", true},
        {"C/SCOTA/AUTOG/PATRM", false},
        {"S/SCOTA/MEGRP/SPP", false},
        {"C/SCOOP/MEGRP/SPP", false},
        {"C/SCOOP/MEGRP/SPP;C/SOCIA/SES/SEM", true}, // any row of the newest period
        {"", true}, // without a row of 2006, the qualifying one of 2001 is the newest
    };
    for (const Caso &c : casos) {
        BancoTemporario banco;
        // An older period that qualifies counts only while it is the newest.
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, CD_NATZ_JURD) "
                                 "VALUES ('345678', '2001-01-01', 0, 'MEGRP', 'SPP', 'C', 'SCOTA')"));
        int id = 0;
        for (const QString &linha : QString::fromLatin1(c.linhas).split(u';', Qt::SkipEmptyParts)) {
            const QStringList p = linha.split(u'/');
            banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, CD_NATZ_JURD) "
                                     "VALUES ('345678', '2006-01-01', %1, '%4', '%5', '%2', '%3')")
                          .arg(id++)
                          .arg(p.at(0), p.at(1), p.at(2), p.at(3)));
        }
        EXPECT_EQ(ServicosOperadora(banco.db(), QStringLiteral("345678")).QuadroAcionistasDisponivel(), c.disponivel) << c.linhas;
    }
}

TEST(BloqueioEnvio, FindingsFromTheFirstQuarterOf2005OnBlockSending)
{
    struct Caso {
        QDate periodo;
        const char *dePeri;
        bool bloqueia;
    };
    const Caso casos[] = {
        {QDate(2004, 10, 1), "20044", false},
        {QDate(2005, 1, 1), "20051", true},
        {QDate(2004, 1, 1), "20041", false},
        {QDate(2006, 4, 1), "20062", true},
        {QDate(), "", true},
    };
    for (const Caso &c : casos) {
        const QString dePeri = QLatin1String(c.dePeri);
        EXPECT_EQ(BloqueioEnvio::periodoBloqueia(c.periodo), c.bloqueia) << c.dePeri;
        EXPECT_EQ(BloqueioEnvio::dePeriBloqueia(dePeri), c.bloqueia) << c.dePeri;
        Constatacao k;
        k.periodo = c.periodo;
        EXPECT_EQ(k.erro(), c.bloqueia) << c.dePeri;
        EXPECT_EQ(k.dePeri(), dePeri);
    }
    EXPECT_TRUE(BloqueioEnvio::dePeriBloqueia(QStringLiteral("   ")));
    EXPECT_FALSE(BloqueioEnvio::dePeriBloqueia(QStringLiteral("abc")));
}

TEST(BloqueioEnvio, TheGateTheStartPageAndThePrintedListsAgree)
{
    // Every stored period text: the gate, the count of the start page and the list of
    // errors must tell the same findings apart, the odd texts included.
    const char *periodos[] = {"20044", "20051", "", "   ", "abc", "20062", "20041"};
    for (const char *periodo : periodos) {
        BancoTemporario banco;
        banco.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, TP_VLDC, DE_PERI, DE_VLDC_TEXT_UM) "
                                 "VALUES ('345678', 1, '2', '%1', 'X')")
                      .arg(QLatin1String(periodo)));
        const bool bloqueia = !ServicosOperadora(banco.db(), QStringLiteral("345678")).transmissaoPermitida();
        EXPECT_EQ(SituacaoOperadora(banco.db(), QStringLiteral("345678")).ler().errosAtuais, bloqueia ? 1 : 0) << periodo;
        EXPECT_EQ(ListaValidacao::erros(banco.db(), QStringLiteral("345678")).size(), bloqueia ? 1 : 0) << periodo;
        EXPECT_EQ(ListaValidacao::avisos(banco.db(), QStringLiteral("345678")).size(), bloqueia ? 0 : 1) << periodo;
    }
}
