// The reports of the register's persons, assets and real estate ("Relatórios" of
// Arquivo > Cadastrar): each read for one operator from a small fixture, laid out,
// and (for one document) rendered to PDF and read back. With KELPA_CAPTURAS=dir the
// pages are also written there as PNG, to be looked at.

#include "relatorios_apoio.h"

#include "apoio/ExecutaCli.h"

#include "relatorios/ImpressaoComposta.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/TqrpAtivos.h"
#include "relatorios/TqrpImoveis.h"
#include "relatorios/TqrpPessoasFisicas.h"
#include "relatorios/TqrpPessoasJuridicas.h"

#include <QDir>
#include <QProcess>
#include <type_traits>

using namespace kelpa;
using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::relatorios;

namespace {

// Fixture data: five persons of operator 345678, plus one of operator 999999 who shares Maria's
// CPF and must never print. Each person has detail rows with start dates, and Maria also has phone
// rows.
class CadastroImpresso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastrarOperadora(banco);
        const QString pessoa = QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, CD_CPF_CNPJ, NM_PSOA, LG_ESTRANGEIRO, "
                                              "LG_ALTR_TRAM) VALUES ");
        // Fixture persons: John is flagged foreign and has no CPF, Ângela's details mark her
        // inactive, person 4 is the only legal person, and Pedro's details start only in 2008.
        banco.sql(pessoa + QStringLiteral("('345678', 1, 'F', '12345678909', 'Maria Souza', 'F', 'N'), "
                                          "('345678', 2, 'F', '', 'John Smith', 'T', 'N'), "
                                          "('345678', 3, 'F', '52791360425', 'Ângela Ramos', 'F', 'T'), "
                                          "('345678', 4, 'J', '11222333000181', 'Holding Exemplo S.A.', 'F', 'N'), "
                                          "('345678', 5, 'F', '31854027662', 'Pedro Novo', 'F', 'N'), "
                                          "('999999', 1, 'F', '12345678909', 'Outra Operadora', 'F', 'N')"));
        const QString dados = QStringLiteral(
            "INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, NM_PSOA, NM_MAE, NM_FANT, DT_NASCIMENTO, DE_ENDR, "
            "NR_ENDERECO, DE_COMPLEMENTO_ENDR, NM_BAIR, CD_CEP, ID_MUNC, DE_MAIL, LG_INAT, LG_ALTR_TRAM) VALUES ");
        // Maria has two details rows: the one in force on the date prints, once.
        banco.sql(dados + QStringLiteral(
                      "('345678', '2001-01-01', 1, 'F', 'Maria Souza', 'Ana Souza', NULL, '1960-05-04', 'RUA VELHA', '1', NULL, "
                      "'CENTRO', '01001000', 3550308, 'maria@velho.com.br', 'F', 'N'), "
                      "('345678', '2006-01-01', 1, 'F', 'Maria Souza', 'Ana Souza', NULL, '1960-05-04', 'RUA AUGUSTA', '100', "
                      "'AP 12', 'CONSOLAÇÃO', '01304000', 3550308, 'maria@exemplo.com.br', 'F', 'N'), "
                      "('345678', '2001-01-01', 2, 'F', 'John Smith', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                      "'john@x.com', 'F', 'N'), "
                      "('345678', '2001-01-01', 3, 'F', 'Ângela Ramos', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                      "NULL, 'T', 'T'), "
                      "('345678', '2001-01-01', 4, 'J', 'Holding Exemplo S.A.', NULL, 'HOLDING', NULL, 'AV PAULISTA', '1000', NULL, "
                      "'BELA VISTA', '01310100', 3550308, 'contato@holding.com.br', 'F', 'N'), "
                      "('345678', '2008-01-01', 5, 'F', 'Pedro Novo', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                      "NULL, 'F', 'N')"));
        // Maria's phones: two T rows and one F row (sequence 0) dated 2006, plus a T row dated
        // 2001. The tests expect only the two 2006 T phones in her list, with the F number
        // appearing in the details band.
        banco.sql(QStringLiteral(
            "INSERT INTO TELEFONESPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, NR_SEQL_TELF, TP_TELF, CD_DDI, CD_DDD, NR_TELF, NR_RAML, "
            "LG_ALTR_TRAM) VALUES ('345678', '2006-01-01', 1, 1, 'T', '', '11', '32851100', '21', 'N'), "
            "('345678', '2006-01-01', 1, 2, 'T', '351', '', '213456789', '', 'N'), "
            "('345678', '2006-01-01', 1, 0, 'F', '', '11', '32851200', '', 'N'), "
            "('345678', '2001-01-01', 1, 1, 'T', '', '11', '11110000', '', 'N')"));
    }

    // Builds and loads report type T. The inactive and detail options exist only on TqrpPessoas
    // types. if constexpr keeps those calls out of other instantiations, such as assets and real
    // estate. All settings are made before carregar, since the load reads them.
    template<typename T>
    std::unique_ptr<T> le(const QDate &data, bool inativos = false, bool detalhes = false)
    {
        auto r = std::make_unique<T>();
        if constexpr (std::is_base_of_v<TqrpPessoas, T>) {
            r->setMostraInativos(inativos);
            r->setMostraDetalhes(detalhes);
        }
        r->setOperadora(operadora);
        r->setDataReferencia(data);
        r->setEmissao(QDateTime(QDate(2007, 3, 5), QTime(9, 7, 0)));
        r->carregar(banco.db());
        return r;
    }
    // The texts of the report's body, band by band.
    static QList<QStringList> bandas(const TqrpModRelatorioQOR &r)
    {
        QList<QStringList> lista;
        for (const Banda &b : r.montar().corpo)
            lista << b.textosVisiveis();
        return lista;
    }
    // Returns names in the order the report holds its persons, which is the order the assertions
    // compare.
    static QStringList nomes(const TqrpPessoas &r)
    {
        QStringList lista;
        for (const PessoaImpressa &p : r.pessoas())
            lista << p.dados.nome;
        return lista;
    }

    BancoTemporario banco;
};

} // namespace

TEST_F(CadastroImpresso, NaturalPersonsPrintTheirDetailsInForceOnTheDate)
{
    // On 2007-06-30, Ângela is left out as inactive and Pedro because his details begin later. The
    // operator 999999 row never appears.
    const auto r = le<TqrpPessoasFisicas>(QDate(2007, 6, 30));
    EXPECT_EQ(r->titulo(), QStringLiteral("Relatório de Pessoas Físicas"));
    // The person whose details begin after the date and the operator itself are not listed.
    EXPECT_EQ(nomes(*r), QStringList({QStringLiteral("John Smith"), QStringLiteral("Maria Souza")}));
    // Matches the start of Maria's details in force on the date (2006-01-01).
    EXPECT_EQ(r->vigencia(), QStringLiteral("Vigência: 01/01/2006"));
    EXPECT_EQ(r->pessoas().last().dados.logradouro, QStringLiteral("RUA AUGUSTA"));
    ASSERT_EQ(r->pessoas().last().telefones.size(), 2);

    const QList<QStringList> b = bandas(*r);
    // Band 0 is John and band 1 is Maria, as the assertions below use them.
    ASSERT_EQ(b.size(), 2); // one band a person: no details asked
    EXPECT_TRUE(b.at(1).contains(QStringLiteral("MARIA SOUZA")));
    EXPECT_TRUE(b.at(1).contains(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(b.at(1).contains(QStringLiteral("CPF")));
    // Both phones print on one line. The first has a DDD and an extension; the second has a DDI
    // and no DDD, so the parts each one lacks are left out.
    EXPECT_TRUE(b.at(1).contains(QStringLiteral("DDD : 11  32851100  Ramal: 21      DDI : 351  213456789"))) << b.at(1).join(u'|').toStdString();
    // The address and the situation appear only when details or inactive persons are asked for.
    EXPECT_FALSE(b.at(1).contains(QStringLiteral("RUA AUGUSTA")));
    EXPECT_FALSE(b.at(1).contains(QStringLiteral("Situação :")));
    EXPECT_TRUE(b.at(0).contains(QStringLiteral("[ESTRANGEIRO]")));
    EXPECT_FALSE(b.at(1).contains(QStringLiteral("[ESTRANGEIRO]")));

    // An earlier date prints the earlier details; before any, nothing.
    EXPECT_EQ(le<TqrpPessoasFisicas>(QDate(2005, 1, 1))->pessoas().last().dados.logradouro, QStringLiteral("RUA VELHA"));
    EXPECT_TRUE(le<TqrpPessoasFisicas>(QDate(2000, 12, 31))->vazio());
}

TEST_F(CadastroImpresso, InactivePersonsPrintOnlyWhenAskedAndThenWithTheirSituation)
{
    const auto ativos = le<TqrpPessoasFisicas>(QDate(2007, 6, 30), false);
    EXPECT_FALSE(nomes(*ativos).contains(QStringLiteral("Ângela Ramos")));

    const auto todos = le<TqrpPessoasFisicas>(QDate(2007, 6, 30), true);
    // Asking for inactive persons adds Ângela, ahead of the others in this order.
    EXPECT_EQ(nomes(*todos), QStringList({QStringLiteral("Ângela Ramos"), QStringLiteral("John Smith"), QStringLiteral("Maria Souza")}));
    const QList<QStringList> b = bandas(*todos);
    ASSERT_EQ(b.size(), 3);
    // Once inactive persons are listed, every band carries a situation: band 0 (Ângela) reads
    // Inactive and band 2 (Maria) reads Active.
    EXPECT_TRUE(b.at(0).contains(QStringLiteral("Situação :")));
    EXPECT_TRUE(b.at(0).contains(QStringLiteral("Inativo")));
    EXPECT_TRUE(b.at(2).contains(QStringLiteral("Ativo")));

    // Nobody active: nothing to print unless the inactive ones are asked for.
    banco.sql(QStringLiteral("UPDATE DADOSPESSOAS SET LG_INAT = 'T' WHERE ID_PSOA <> 0"));
    EXPECT_TRUE(le<TqrpPessoasFisicas>(QDate(2007, 6, 30), false)->vazio());
    EXPECT_FALSE(le<TqrpPessoasFisicas>(QDate(2007, 6, 30), true)->vazio());
}

TEST_F(CadastroImpresso, DetailsAddTheAddressEmailAndFaxUnderEachPerson)
{
    const auto r = le<TqrpPessoasFisicas>(QDate(2007, 6, 30), false, true);
    const QList<Banda> corpo = r->montar().corpo;
    // Four bands: a detail band and a sub-detail band for each of the two listed persons. Index 3
    // is Maria's sub-detail.
    ASSERT_EQ(corpo.size(), 4);
    EXPECT_EQ(corpo.at(2).tipo(), TipoBanda::Detalhe);
    EXPECT_EQ(corpo.at(3).tipo(), TipoBanda::SubDetalhe); // in the person's colour
    const QStringList detalhe = corpo.at(3).textosVisiveis();
    // The municipality code resolves to a city name and a UF, the CEP is formatted with a hyphen,
    // the number and complement are joined by " / ", and the F phone prints here.
    for (const char *texto : {"RUA AUGUSTA", "100 / AP 12", "CONSOLAÇÃO", "São Paulo", "SP", "01304-000", "maria@exemplo.com.br",
                              "DDD : 11  32851200"})
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(texto))) << texto << " in " << detalhe.join(u'|').toStdString();
}

TEST_F(CadastroImpresso, LegalPersonsPrintTheirCnpjAndTradeName)
{
    const auto r = le<TqrpPessoasJuridicas>(QDate(2007, 6, 30));
    EXPECT_EQ(r->titulo(), QStringLiteral("Relatório de Pessoas Jurídicas"));
    EXPECT_EQ(nomes(*r), QStringList({QStringLiteral("Holding Exemplo S.A.")}));
    // The legal-person report uses a different vigência format, with "A partir de" after a double
    // space.
    EXPECT_EQ(r->vigencia(), QStringLiteral("Vigência:  A partir de 01/01/2001"));
    const QStringList b = bandas(*r).first();
    for (const char *texto : {"Razão Social", "HOLDING EXEMPLO S.A.", "CNPJ", "11.222.333/0001-81", "Nome Fantasia", "HOLDING"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(CadastroImpresso, AssetsAndRealEstatePrintEveryRowOfTheRegister)
{
    // Both registers start empty. These reports are loaded with a null date, and the assets report
    // then shows an empty vigência.
    EXPECT_TRUE(le<TqrpAtivos>({})->vazio());
    EXPECT_TRUE(le<TqrpImoveis>({})->vazio());
    // The 999999 row has the same sequence code and must be left out of operator 345678's report.
    banco.sql(QStringLiteral("INSERT INTO ATIVOS (CD_SEQ_ATIVO, CD_OPER, CD_ATIVO, CD_CENTRAL_CUSTODIA, CD_BEM, DT_EMISSAO, DT_VENCIMENTO, "
                             "TP_INDEXADOR, LG_ALTR_TRAM) VALUES ('A000000001', '345678', 'LTN 2009', 1, '1001', '2006-03-15', "
                             "'2009-03-15', NULL, 'N'), ('A000000001', '999999', 'OUTRA', 1, '1001', NULL, NULL, NULL, 'N')"));
    // Two properties: one fully filled, and one with NULLs and its flag set to 'N'.
    banco.sql(QStringLiteral("INSERT INTO IMOVEIS (CD_SEQ_ATIVO, CD_OPER, CD_RGI, NM_CARTORIO, MD_METRAGEM, CD_BEM, DT_AQUISICAO, "
                             "LG_REDE_PROPRIA, DE_ENDR, NM_BAIR, CD_CEP, ID_MUNC, CD_CENTRAL_CUSTODIA, LG_ALTR_TRAM) VALUES "
                             "('I000000001', '345678', '12345', '2º OFÍCIO', 1250.75, '3001', '2004-02-10', 'S', 'AV NORTE-SUL 900', "
                             "'CAMBUÍ', '13025320', 3509502, 0, 'N'), "
                             "('I000000002', '345678', '999', NULL, NULL, '3001', NULL, 'N', NULL, NULL, NULL, NULL, 0, 'N')"));

    const auto ativos = le<TqrpAtivos>({});
    EXPECT_EQ(ativos->titulo(), QStringLiteral("Relatório de Ativos"));
    EXPECT_TRUE(ativos->vigencia().isEmpty());
    ASSERT_EQ(ativos->ativos().size(), 1);
    const QList<QStringList> a = bandas(*ativos);
    ASSERT_EQ(a.size(), 2); // column titles and the asset
    EXPECT_TRUE(a.at(0).contains(QStringLiteral("Código e Nome do Bem")));
    for (const char *texto : {"A000000001", "LTN 2009", "15/03/2006", "15/03/2009"})
        EXPECT_TRUE(a.at(1).contains(QString::fromUtf8(texto))) << texto;

    const auto imoveis = le<TqrpImoveis>({});
    EXPECT_EQ(imoveis->titulo(), QStringLiteral("Relatório de Imóveis"));
    const QList<QStringList> i = bandas(*imoveis);
    // Five bands: the column titles, then property 1 and its address band, then property 2 and its
    // address band.
    ASSERT_EQ(i.size(), 5); // column titles, then each property and its address
    // 1250.75 prints as "1.250,75", the date is in dd/MM/yyyy form, and flag 'S' prints "Sim".
    for (const char *texto : {"I000000001", "12345", "2º OFÍCIO", "1.250,75", "10/02/2004", "Sim"})
        EXPECT_TRUE(i.at(1).contains(QString::fromUtf8(texto))) << texto << " in " << i.at(1).join(u'|').toStdString();
    // The address band joins street, district, city - UF and the formatted CEP into a single text.
    EXPECT_EQ(i.at(2).join(QString()), QStringLiteral("Endereço: AV NORTE-SUL 900, CAMBUÍ, Campinas - SP, CEP 13025-320"));
    EXPECT_TRUE(i.at(3).contains(QStringLiteral("Não")));
}

TEST_F(CadastroImpresso, TheFourReportsPrintTogetherEachOnItsOwnPages)
{
    banco.sql(QStringLiteral("INSERT INTO ATIVOS (CD_SEQ_ATIVO, CD_OPER, CD_ATIVO, CD_CENTRAL_CUSTODIA, CD_BEM, LG_ALTR_TRAM) "
                             "VALUES ('A000000001', '345678', 'LTN', 1, '1001', 'N')"));
    ImpressaoComposta impressao;
    // The keys differ in case, and one carries an accent where the CLI test uses none. The lookup
    // must accept all these spellings.
    for (const char *chave : {"pf", "PJ", "Ativos", "imóveis"}) {
        const FormaImpressao *forma = RegistroRelatorios::localizar(QString::fromUtf8(chave));
        ASSERT_NE(forma, nullptr) << chave;
        forma->montar(impressao);
    }
    impressao.carregar(banco.db(), operadora, QDate(2007, 6, 30), QDateTime(QDate(2007, 3, 5), QTime(9, 7, 0)));
    // Only real estate has no rows, so it alone is named as without data, and only three reports
    // get pages.
    EXPECT_EQ(impressao.legendasSemDados(), QStringList{QStringLiteral("Imóveis")});
    const DocumentoRelatorio documento = impressao.documento();
    ASSERT_EQ(documento.iniciosDosRelatorios().size(), 3);
    QStringList titulos;
    for (qsizetype inicio : documento.iniciosDosRelatorios())
        titulos << documento.textosDaPagina(inicio).filter(QStringLiteral("Relatório de")).value(0);
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Relatório de Pessoas Físicas"), QStringLiteral("Relatório de Pessoas Jurídicas"), QStringLiteral("Relatório de Ativos")}));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("pessoas_bens.pdf"));
    ASSERT_TRUE(Renderizador::gravarPdf(documento, arquivo));
    const QStringList paginas = paginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), documento.totalPaginas());
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("34567-8"))); // the operator line
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("MARIA SOUZA")));
    // Captures are taken only when KELPA_CAPTURAS is set. pdftoppm's exit status is ignored, so
    // its absence does not fail the test.
    const QString capturas = qEnvironmentVariable("KELPA_CAPTURAS");
    if (!capturas.isEmpty()) {
        QDir().mkpath(capturas);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), arquivo,
                                                       QDir(capturas).filePath(QStringLiteral("relatorio_pessoas_bens"))});
    }
}

TEST_F(CadastroImpresso, TheCommandLinePrintsThemByName)
{
    // Closed so the CLI process can run against the database.
    banco.fechar();
    QTemporaryDir home;
    const QString pdf = home.filePath(QStringLiteral("pf.pdf"));
    const SaidaCli s = executarCli(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("print")} + banco.argumentosCli() + QStringList{QStringLiteral("--operator"), QStringLiteral("34567-8"), QStringLiteral("--quadro"),
                                    QStringLiteral("pf"), QStringLiteral("--period"), QStringLiteral("30/06/2007"),
                                    QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Joining with form feeds keeps the page boundaries in one searchable string.
    const QString texto = paginasPdf(pdf).join(u'\f');
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Pessoas Físicas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MARIA SOUZA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ÂNGELA RAMOS"))); // inactive: left out unless asked

    // An empty register is named and no file is written.
    const SaidaCli vazio = executarCli(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("print")} + banco.argumentosCli() + QStringList{QStringLiteral("--operator"), QStringLiteral("345678"),
                                        QStringLiteral("--quadro"), QStringLiteral("imoveis"), QStringLiteral("--pdf"),
                                        home.filePath(QStringLiteral("imoveis.pdf"))});
    EXPECT_EQ(vazio.codigo, 1);
    EXPECT_TRUE(vazio.err.contains(QStringLiteral("Imóveis"))) << vazio.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("imoveis.pdf"))));
}
