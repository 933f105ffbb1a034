// The demo operator's registration, made by kelpa-cli init --demo through the quadros' classes.

#include "apoio/BancoTemporario.h"
#include "apoio/ExecutaCli.h"
#include "apoio/TextoPdf.h"
#include "cadastro_apoio.h"

#include "app/BaseDemonstracao.h"
#include "app/ServicosOperadora.h"
#include "app/Utilitarios.h"
#include "app/banco/ConexaoBanco.h"
#include "quadros/cadastro/Administradores.h"
#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/CadastroDemonstracao.h"
#include "quadros/cadastro/DadosBasicos.h"
#include "quadros/cadastro/RegiaoAtuacao.h"
#include "quadros/cadastro/Representante.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;

namespace {

// Checks the demo operator's registration, so that the build run in process and the one made by
// the command line must agree. The cadastro is complete, with two periods, newest first. Each
// period has nothing missing under its own region rule, valid values, the expected classification
// and an allowed segmentation. The 2005 region is 4, matching the six municipalities of operation.
// The last basic-data period names three responsible people with valid CPFs. The single 2005
// administrator is the technical officer and also the representative.
void confereCadastroDemonstracao(const QSqlDatabase &db)
{
    const QString cod = BaseDemonstracao::codigoOperadora();
    ServicosOperadora servicos(db, cod);
    EXPECT_TRUE(servicos.CadastroCompleto());
    EXPECT_EQ(servicos.ModalidadeOperadora(), QStringLiteral("MEGRP"));

    CadastroComplementar cadastro(db, cod);
    const QList<QDate> periodos = cadastro.Periodos();
    // ASSERT rather than EXPECT, because the checks that follow rely on exactly these two dates.
    ASSERT_EQ(periodos, (QList<QDate>{QDate(2005, 1, 1), QDate(2001, 1, 1)}));
    for (const QDate &periodo : periodos) {
        const PeriodoCadastro p = cadastro.carrega(periodo);
        // The region rule is computed per period with plans set to true, so 2001 and 2005 are each
        // judged by their own date.
        const bool habilitada = CadastroComplementar::regiaoHabilitada(periodo, p.modalidade, p.submodalidade, true);
        // On failure the message lists the missing items, joined by spaces.
        EXPECT_TRUE(CadastroComplementar::itensFaltantes(p, habilitada).isEmpty()) << CadastroComplementar::itensFaltantes(p, habilitada).join(u' ').toStdString();
        EXPECT_FALSE(CadastroComplementar::erroValores(p).has_value());
        // The classification agrees with the code tables.
        EXPECT_EQ(p.natureza, QStringLiteral("SCOTA"));
        EXPECT_EQ(p.sociedade, QStringLiteral("C"));
        // The segmentation must be among those the modality and society type allow; the first
        // element of each pair is the code.
        const auto permitidas = cadastro.submodalidadesPermitidas(p.modalidade, p.sociedade);
        EXPECT_TRUE(std::any_of(permitidas.cbegin(), permitidas.cend(), [&p](const auto &s) { return s.first == p.submodalidade; }));
        EXPECT_EQ(p.matriz.nomeMunicipio, QStringLiteral("São Paulo"));
        EXPECT_EQ(p.correspondencia.nomeMunicipio, QStringLiteral("Santo André"));
        EXPECT_EQ(p.telefones.size(), 2);
        EXPECT_FALSE(p.faxNumero.isEmpty());
    }
    const PeriodoCadastro atual = cadastro.carrega(QDate(2005, 1, 1));
    const auto atuacao = RegiaoAtuacao::Carrega(db, cod, QDate(2005, 1, 1));
    EXPECT_EQ(atuacao.size(), 6);
    EXPECT_EQ(atual.regiao, 4);
    // The stored region must equal the one computed from the six municipalities.
    EXPECT_EQ(RegiaoAtuacao::CalculaRegiao(db, atuacao), 4);

    DadosBasicos basicos(db, cod);
    // The last listed period is the one checked.
    const PeriodoDadosBasicos b = basicos.carrega(basicos.Periodos().last());
    EXPECT_TRUE(b.fundacao.isValid());
    EXPECT_GT(b.funcionarios.value_or(0), 0);
    EXPECT_GT(b.capitalProprio, 0.0);
    EXPECT_TRUE(DadosBasicos::itensFaltantes(b).isEmpty());
    CadastroPessoas pessoas(db, cod);
    // Types 1 to 3 are the three responsible people, and each must have a loaded person record and
    // a registration number.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const auto pessoa = pessoas.carrega(b.responsavel(tipo).idPsoa);
        ASSERT_TRUE(pessoa.has_value()) << tipo;
        EXPECT_TRUE(DocumentoValido(pessoa->documento, TipoDocumento::Cpf)) << pessoa->documento.toStdString();
        EXPECT_FALSE(b.responsavel(tipo).registro.isEmpty());
    }
    // The three professionals and the medical director (administrator and representative).
    EXPECT_EQ(pessoas.Lista(CadastroPessoas::FiltroTipo::Fisicas, false, CadastroPessoas::Coluna::Nome, false).size(), 4);

    // Quadros 3 and 4 from 2005: the medical director is the technical officer and the representative.
    Administradores administradores(db, cod);
    const QDate desde2005(2005, 1, 1);
    EXPECT_EQ(administradores.periodos().Periodos(), (QList<QDate>{desde2005, QDate(2001, 1, 1)}));
    const QList<Administrador> lista = administradores.Lista(desde2005);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_TRUE(lista.first().responsavelTecnico);
    EXPECT_EQ(lista.first().conselho, QStringLiteral("84512"));
    EXPECT_EQ(administradores.responsavelTecnico(desde2005), QStringLiteral("PAULO HENRIQUE SOUZA MARTINS"));
    Representante representante(db, cod);
    EXPECT_EQ(representante.periodos().Periodos(), (QList<QDate>{desde2005, QDate(2001, 1, 1)}));
    // The representative from 2005 is the same person as the single administrator.
    EXPECT_EQ(representante.carrega(desde2005).idPsoa, lista.first().idPsoa);
    ASSERT_TRUE(representante.pessoa(lista.first().idPsoa).has_value());
}

} // namespace

TEST(CadastroDemonstracao, FillsQuadrosOneAndTwoOfTheDemoOperator)
{
    // Builds the demo base and its registration directly, without the command line.
    kelpa::teste::BancoTemporario banco;
    BaseDemonstracao::criar(banco.db());
    CadastroDemonstracao::criar(banco.db(), BaseDemonstracao::codigoOperadora());
    confereCadastroDemonstracao(banco.db());
}

TEST(CadastroDemonstracao, InitDemoGivesACompleteRegistration)
{
    QTemporaryDir home;
    // init --demo writes Kelpa.db under the --home directory, which the next lines open.
    const auto saida = kelpa::teste::executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("init"), QStringLiteral("--demo")});
    ASSERT_EQ(saida.codigo, 0) << saida.err.toStdString();
    auto conexao = ConexaoBanco::abrir(home.filePath(QStringLiteral("Kelpa.db")));
    confereCadastroDemonstracao(conexao->db());
}

TEST(CadastroDemonstracao, QuadrosThreeAndFourPrintFromTheCommandLine)
{
    QTemporaryDir home;
    ASSERT_EQ(kelpa::teste::executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("init"), QStringLiteral("--demo")}).codigo, 0);
    // A 2006 date falls in the 2005 period and must print with exit code 0. A 2003 date falls in
    // the 2001 period, which has nothing to print, and must exit with 1.
    const struct {
        const char *quadro;
        const char *data;
        int codigo;
        QStringList textos;
    } casos[] = {
        {"3", "15/03/2006", 0,
         {QStringLiteral("Quadro 3: Administradores"), QStringLiteral("Vigência : A partir de 01/01/2005"),
          QStringLiteral("PAULO HENRIQUE SOUZA MARTINS"), QStringLiteral("418.237.956-09"), QStringLiteral("DIRETOR MÉDICO"),
          QStringLiteral("01/04/2004"), QStringLiteral("RESPONSÁVEL TÉCNICO"), QStringLiteral("CRM: 84512")}},
        {"4", "15/03/2006", 0,
         {QStringLiteral("Quadro 4: Representante junto à QOR"), QStringLiteral("Vigência: A partir de 01/01/2005"),
          QStringLiteral("PAULO HENRIQUE SOUZA MARTINS"), QStringLiteral("418.237.956-09"), QStringLiteral("RUA DOS PINHEIROS"),
          QStringLiteral("Nº : 870"), QStringLiteral("05422-001"), QStringLiteral("diretoria.medica@saudeexemplo.com.br")}},
        // The 2001 periods have no administrator and no representative: nothing to print.
        {"3", "15/03/2003", 1, {}},
        {"4", "15/03/2003", 1, {}},
    };
    for (const auto &caso : casos) {
        // The path is per quadro and is removed after a successful case, so the exists check of a
        // failing case cannot see a file left by an earlier one.
        const QString pdf = home.filePath(QStringLiteral("quadro%1.pdf").arg(QLatin1String(caso.quadro)));
        const auto saida = kelpa::teste::executarCli({QStringLiteral("--home"), home.path(), QStringLiteral("print"), QStringLiteral("--operator"),
                                                      BaseDemonstracao::codigoOperadora(), QStringLiteral("--quadro"),
                                                      QLatin1String(caso.quadro), QStringLiteral("--period"), QLatin1String(caso.data),
                                                      QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(saida.codigo, caso.codigo) << caso.quadro << " " << caso.data << " " << saida.err.toStdString();
        if (caso.codigo != 0) {
            EXPECT_FALSE(QFile::exists(pdf));
            // The error output must name the quadro that had nothing to print.
            EXPECT_TRUE(saida.err.contains(QStringLiteral("Quadro %1:").arg(QLatin1String(caso.quadro)))) << saida.err.toStdString();
            continue;
        }
        // Pages are joined by form feeds and whitespace is collapsed, so text that the PDF breaks
        // across lines still matches.
        const QString texto = kelpa::teste::paginasPdf(pdf).join(u'\f').simplified();
        for (const QString &esperado : caso.textos)
            EXPECT_TRUE(texto.contains(esperado)) << caso.quadro << ": " << esperado.toStdString() << "\n" << texto.toStdString();
        QFile::remove(pdf);
    }
}
