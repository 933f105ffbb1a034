// Quadro 14A without a window: the quarter's securities and properties with the codes
// their registers know them by, never the quarter's placeholder; each link written or
// deleted in its own transaction, refused when another station got there first; the
// operators exempt from the quadro.

#include "apoio/BancoTemporario.h"

#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "quadros/demonstracoes/AtivosVinculados.h"
#include "app/RegrasModalidade.h"

#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// Every seeded row belongs to this operator, except the security 'A000000003', which belongs to
// '999999' so the tests can show that assets are filtered by operator.
const QString oper = QStringLiteral("345678");
// Two quarters, each with its own header and placeholder row, so the tests can show that links are
// kept per quarter.
const QDate k2006(2006, 10, 1);
const QDate k2007(2007, 1, 1);

class AtivosVinculadosTeste : public ::testing::Test
{
protected:
    // Each quarter gets a header row in QUADRORECEITASDESPESASUF and a link row with CD_SEQ_ATIVO
    // '9999999999', marked 'N'. That link row plays the quarter's placeholder: the counts below
    // always leave it standing, and Lista never returns it.
    void SetUp() override
    {
        for (const QDate &t : {k2006, k2007}) {
            banco.sql(QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM) VALUES ('%1', '%2', 'N')")
                          .arg(oper, t.toString(Qt::ISODate)));
            banco.sql(QStringLiteral("INSERT INTO ATIVOS_VINCULADOS (CD_OPER, DT_INIC_VIGN, CD_SEQ_ATIVO, LG_ALTR_TRAM) "
                                     "VALUES ('%1', '%2', '9999999999', 'N')")
                          .arg(oper, t.toString(Qt::ISODate)));
        }
        // The securities register. This operator's CETIP security (custody 1) and its SELIC
        // security (custody 2) are inserted out of sequence order, and custody 3 gets nothing.
        banco.sql(QStringLiteral("INSERT INTO ATIVOS (CD_SEQ_ATIVO, CD_OPER, CD_ATIVO, CD_CENTRAL_CUSTODIA, CD_BEM, LG_ALTR_TRAM) VALUES "
                                 "('A000000002', '345678', 'NTN-B 2010', 2, '1004', 'N'), "
                                 "('A000000001', '345678', 'LH BANCO ALFA', 1, '1009', 'N'), "
                                 "('A000000003', '999999', 'OUTRA OPERADORA', 1, '1009', 'N')"));
        // The properties register, all custody 0. 'I000000002' is inserted before 'I000000001', so
        // an offer listed in sequence order differs from insertion order. Only '48213' is flagged
        // own network ('S').
        banco.sql(QStringLiteral("INSERT INTO IMOVEIS (CD_OPER, CD_SEQ_ATIVO, CD_RGI, CD_CENTRAL_CUSTODIA, CD_BEM, LG_REDE_PROPRIA, "
                                 "LG_ALTR_TRAM) VALUES ('345678', 'I000000002', '777', 0, '3002', 'N', 'N'), "
                                 "('345678', 'I000000001', '48213', 0, '3001', 'S', 'N')"));
    }
    // Builds an unsaved link to a registered security, CETIP by default. The book value is
    // quantity times unit price: 2000 × 951.2345 = 1902469.0.
    AtivoVinculado titulo(const QString &seq = QStringLiteral("A000000001"), int custodia = 1) const
    {
        AtivoVinculado a;
        a.sequencia = seq;
        a.custodia = custodia;
        a.quantidade = 2000;
        a.precoUnitario = 951.2345;
        a.valorContabil = 1902469.0;
        return a;
    }
    // A link to a registered property. The quantity is filled in only to show that the save drops
    // it: the stored row reads "0||850000.0|...".
    AtivoVinculado imovel(const QString &seq = QStringLiteral("I000000001")) const
    {
        AtivoVinculado a;
        a.sequencia = seq;
        a.custodia = AtivosVinculados::kCustodiaImoveis;
        a.quantidade = 5; // never stored for real estate
        a.precoUnitario = 850000.0;
        a.valorContabil = 850000.0;
        return a;
    }
    // Reads one stored link as a pipe-joined string of the chosen columns. COALESCE turns a NULL
    // into an empty field, so a missing quantity or price shows as two adjacent pipes.
    QString linha(const QDate &t, const QString &seq, const QString &colunas = QStringLiteral(
                      "COALESCE(CD_CENTRAL_CUSTODIA, '') || '|' || COALESCE(QT_ATIVO, '') || '|' || COALESCE(VL_PU, '') || '|' || "
                      "COALESCE(VL_CONTAB, '') || '|' || LG_ALTR_TRAM || '|' || COALESCE(ID_GRUPO, '')")) const
    {
        return banco.escalar(QStringLiteral("SELECT %1 FROM ATIVOS_VINCULADOS WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '%2' "
                                            "AND CD_SEQ_ATIVO = '%3'")
                                 .arg(colunas, t.toString(Qt::ISODate), seq))
            .toString();
    }
    // Counts link rows matching a raw SQL condition. The default condition counts every row,
    // placeholders included.
    int quantos(const QString &onde = QStringLiteral("1 = 1")) const
    {
        return banco.escalar(QStringLiteral("SELECT COUNT(*) FROM ATIVOS_VINCULADOS WHERE %1").arg(onde)).toInt();
    }

    // Declared before q2006: members are built in declaration order, and q2006's initializer needs
    // banco.db() to already exist.
    BancoTemporario banco;
    // The object under test for the 2006 quarter. Other quarters are built inline where a test
    // needs them.
    AtivosVinculados q2006{banco.db(), oper, k2006};
};

} // namespace

TEST_F(AtivosVinculadosTeste, ListsSecuritiesAndPropertiesByTheirCodesButNeverThePlaceholder)
{
    // Empty even though the quarter already holds its placeholder row.
    EXPECT_TRUE(q2006.Lista().isEmpty());
    AtivoVinculado t = titulo();
    AtivoVinculado i = imovel();
    // The second argument true saves a new link. The same call with false, further down, updates
    // an existing one.
    q2006.grava(t, true);
    q2006.grava(i, true);
    // grava writes the transmission state back into the object it was given.
    EXPECT_EQ(t.estadoTransmissao, QStringLiteral("N"));
    // A new link is untransmitted, of group "0"; a property has no quantity.
    EXPECT_EQ(linha(k2006, QStringLiteral("A000000001")), QStringLiteral("1|2000.0|951.2345|1902469.0|N|0"));
    EXPECT_EQ(linha(k2006, QStringLiteral("I000000001")), QStringLiteral("0||850000.0|850000.0|N|0"));

    // Lista fills in the custody name, the register's code and the own-network flag from the
    // registers. None of these are stored in the link row.
    const QList<AtivoVinculado> lista = q2006.Lista();
    ASSERT_EQ(lista.size(), 2);
    // By custody name: CETIP, then RGI.
    EXPECT_EQ(lista.at(0).nomeCustodia, QStringLiteral("CETIP"));
    EXPECT_EQ(lista.at(0).codigo, QStringLiteral("LH BANCO ALFA"));
    EXPECT_EQ(lista.at(0).quantidade, std::optional<qint64>(2000));
    EXPECT_FALSE(lista.at(0).deRedePropria());
    EXPECT_EQ(lista.at(0).textoRedePropria(), QStringLiteral("- - -"));
    EXPECT_EQ(lista.at(1).nomeCustodia, QStringLiteral("RGI"));
    EXPECT_EQ(lista.at(1).codigo, QStringLiteral("48213"));
    // A property's quantity comes back empty (nullopt), not zero.
    EXPECT_FALSE(lista.at(1).quantidade.has_value());
    EXPECT_TRUE(lista.at(1).deRedePropria());
    EXPECT_EQ(lista.at(1).textoRedePropria(), QStringLiteral("Sim"));
    // Another quarter shows nothing of this one.
    EXPECT_TRUE(AtivosVinculados(banco.db(), oper, k2007).Lista().isEmpty());
    // Loading the placeholder by its code finds nothing, even though its row exists.
    EXPECT_FALSE(q2006.carrega(AtivosVinculados::Placeholder).has_value());
}

TEST_F(AtivosVinculadosTeste, OffersEachCustodysRegisteredAssetsAndEveryCustodyByName)
{
    QStringList custodias;
    // Each entry pairs a custody code (first) with its name (second). The expected list is sorted
    // by name, not by code.
    for (const auto &c : q2006.custodias())
        custodias << QStringLiteral("%1 %2").arg(c.first).arg(c.second);
    EXPECT_EQ(custodias, QStringList({QStringLiteral("3 CBLC"), QStringLiteral("1 CETIP"), QStringLiteral("4 OUTRAS"), QStringLiteral("0 RGI"), QStringLiteral("2 SELIC")}));

    // Joins each offered asset's sequence code to the code its register shows, e.g. "A000000001=LH
    // BANCO ALFA".
    auto codigos = [this](int custodia) {
        QStringList r;
        for (const AtivoDisponivel &a : q2006.ativosDaCustodia(custodia))
            r << a.sequencia + QLatin1Char('=') + a.codigo;
        return r;
    };
    // Real estate by registry code, in the order of its sequence codes.
    EXPECT_EQ(codigos(0), QStringList({QStringLiteral("I000000001=48213"), QStringLiteral("I000000002=777")}));
    // Another operator's asset is never offered.
    EXPECT_EQ(codigos(1), QStringList({QStringLiteral("A000000001=LH BANCO ALFA")}));
    EXPECT_EQ(codigos(2), QStringList({QStringLiteral("A000000002=NTN-B 2010")}));
    // Custody 3 has a name but no registered asset, so its offer is empty.
    EXPECT_TRUE(codigos(3).isEmpty());
}

TEST_F(AtivosVinculadosTeste, TheSameAssetTwiceInAQuarterIsRefusedEvenWhenAnotherStationLinkedItFirst)
{
    AtivoVinculado primeiro = titulo();
    q2006.grava(primeiro, true);
    // This is the check the dialog makes before saving.
    EXPECT_TRUE(q2006.vinculado(QStringLiteral("A000000001")));

    // The dialog checked before the other station wrote: the save's own check refuses it.
    AtivoVinculado segundo = titulo();
    // The quantity is changed so that an overwrite of the first row would show; the quantity check
    // below reads 2000.
    segundo.quantidade = 1;
    try {
        q2006.grava(segundo, true);
        FAIL() << "a second link of the same asset was accepted";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(e.mensagem(), AtivosVinculados::CodigoJaCadastrado);
    }
    EXPECT_EQ(quantos(QStringLiteral("CD_SEQ_ATIVO = 'A000000001'")), 1);
    // The first link's figures survive the refused save.
    EXPECT_EQ(linha(k2006, QStringLiteral("A000000001"), QStringLiteral("QT_ATIVO")), QStringLiteral("2000"));

    // Another quarter links it as well.
    AtivoVinculado em2007 = titulo();
    // Only one link per asset per quarter is enforced, so the 2007 quarter accepts the same
    // security.
    AtivosVinculados(banco.db(), oper, k2007).grava(em2007, true);
    EXPECT_EQ(quantos(QStringLiteral("CD_SEQ_ATIVO = 'A000000001'")), 2);
}

// Each case makes one change to the stored rows before a save that must be refused. "SELECT 1"
// makes no change, for cases where only the link itself is at fault.
TEST_F(AtivosVinculadosTeste, ALinkIsRefusedWhenItsAssetOrQuarterWentMeanwhile)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        AtivoVinculado ativo;
        const char *mensagem;
    };
    // The "asset of another custody" case asks for 'A000000002' under custody 1, but its register
    // files it under custody 2.
    const Caso casos[] = {
        {"asset deleted from its register", "DELETE FROM ATIVOS WHERE CD_SEQ_ATIVO = 'A000000001'", titulo(),
         "não está mais cadastrado"},
        {"property deleted from its register", "DELETE FROM IMOVEIS WHERE CD_SEQ_ATIVO = 'I000000001'", imovel(),
         "não está mais cadastrado"},
        {"asset of another custody", "SELECT 1", titulo(QStringLiteral("A000000002"), 1), "não está mais cadastrado"},
        {"quarter deleted", "DELETE FROM QUADRORECEITASDESPESASUF WHERE DT_INIC_VIGN = '2006-10-01'", titulo(),
         "O trimestre não está mais cadastrado"},
        {"no custody", "SELECT 1", titulo(QStringLiteral("A000000001"), -1), "Selecione uma Custódia"},
        {"no code", "SELECT 1", titulo(QString()), "O campo Código precisa ser preenchido"},
        {"the placeholder", "SELECT 1", titulo(AtivosVinculados::Placeholder), "O campo Código precisa ser preenchido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case on the same rows: undone afterwards.
        const Transacao caso(banco.db());
        // Runs inside the case's transaction, so the deletion is undone along with it.
        banco.sql(QString::fromUtf8(c.preparo));
        AtivoVinculado a = c.ativo;
        try {
            q2006.grava(a, true);
            ADD_FAILURE() << "accepted";
        } catch (const ErroBanco &e) {
            // Only containment is checked, so the message may carry more text around the expected
            // phrase.
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
        // After every refusal the only rows left are the placeholders.
        EXPECT_EQ(quantos(QStringLiteral("CD_SEQ_ATIVO <> '9999999999'")), 0);
    }
}

// Rewrites the stored state and group before each update, then checks the state the update leaves:
// 'T' becomes 'A', 'N' and 'A' stay, and an empty state becomes 'N'.
TEST_F(AtivosVinculadosTeste, ChangedFiguresFollowTheTransmissionStateAndAGoneRowIsAnError)
{
    AtivoVinculado t = titulo();
    q2006.grava(t, true);
    const struct {
        const char *antes;
        const char *depois;
    } estados[] = {{"N", "N"}, {"T", "A"}, {"A", "A"}, {"", "N"}};
    for (const auto &e : estados) {
        SCOPED_TRACE(e.antes);
        banco.sql(QStringLiteral("UPDATE ATIVOS_VINCULADOS SET LG_ALTR_TRAM = '%1', ID_GRUPO = 'C' WHERE CD_SEQ_ATIVO = 'A000000001'")
                      .arg(QLatin1String(e.antes)));
        // Dereferenced unchecked: the link was saved above and only its state and group were
        // changed since.
        AtivoVinculado alterado = *q2006.carrega(QStringLiteral("A000000001"));
        alterado.quantidade = 2500;
        // A cleared price is stored as NULL; the expected row shows it as an empty field between
        // pipes.
        alterado.precoUnitario = std::nullopt;
        q2006.grava(alterado, false);
        EXPECT_EQ(alterado.estadoTransmissao, QString::fromLatin1(e.depois));
        // The group is the row's own: a change of figures keeps it.
        EXPECT_EQ(linha(k2006, QStringLiteral("A000000001")), QStringLiteral("1|2500.0||1902469.0|%1|C").arg(QLatin1String(e.depois)));
    }

    // Deleted by another station while the dialog was open: an error, nothing written.
    banco.sql(QStringLiteral("DELETE FROM ATIVOS_VINCULADOS WHERE CD_SEQ_ATIVO = 'A000000001'"));
    AtivoVinculado perdido = titulo();
    // An update of a vanished row throws rather than inserting it again, as the count below
    // confirms.
    EXPECT_THROW(q2006.grava(perdido, false), ErroBanco);
    EXPECT_EQ(quantos(QStringLiteral("CD_SEQ_ATIVO = 'A000000001'")), 0);
    // Deleting a row that is already gone is also an error.
    EXPECT_THROW(q2006.exclui(QStringLiteral("A000000001")), ErroBanco);
}

TEST_F(AtivosVinculadosTeste, OnlyAnUntransmittedLinkIsDeletedAndNeverThePlaceholder)
{
    AtivoVinculado t = titulo();
    AtivoVinculado i = imovel();
    q2006.grava(t, true);
    q2006.grava(i, true);
    AtivoVinculado em2007 = titulo();
    AtivosVinculados(banco.db(), oper, k2007).grava(em2007, true);

    // Marks the property's link as transmitted, so it can no longer be deleted.
    banco.sql(QStringLiteral("UPDATE ATIVOS_VINCULADOS SET LG_ALTR_TRAM = 'T' WHERE CD_SEQ_ATIVO = 'I000000001'"));
    EXPECT_THROW(q2006.exclui(QStringLiteral("I000000001")), ErroBanco);
    EXPECT_THROW(q2006.exclui(AtivosVinculados::Placeholder), ErroBanco);
    // The untransmitted security is deleted from 2006 only; its 2007 link remains, as the last
    // count shows.
    q2006.exclui(QStringLiteral("A000000001"));
    EXPECT_EQ(quantos(QStringLiteral("DT_INIC_VIGN = '2006-10-01'")), 2); // the property and the placeholder
    EXPECT_EQ(quantos(QStringLiteral("DT_INIC_VIGN = '2007-01-01' AND CD_SEQ_ATIVO = 'A000000001'")), 1);
}

// Checks, row by row, whether the quadro is exempt for a given registration. The first five cases
// are exempt and the last three are not.
TEST(AtivosVinculadosModalidade, TheStatementsExemptionsAndEveryAdministrator)
{
    BancoTemporario banco;
    const struct {
        const char *soci, *natureza, *modalidade, *submodalidade;
        bool dispensada;
    } casos[] = {
        {"S", "ASSOC", "AUTOG", "PATRM", true},  {"S", "FUNDA", "AUTOG", "MANTI", true},  {"C", "EMPUB", "AUTOG", "ADMPL", true},
        {"C", "SOCIA", "ADMIN", "ADMPL", true},  {"S", "ASSOC", "ADMIN", "ADMSV", true},  {"C", "SOCIA", "MEGRP", "SPP", false},
        {"S", "SCOOP", "COOPM", "SPP", false},   {"S", "ASSOC", "AUTOG", "NPATR", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modalidade) + "/" + c.submodalidade);
        // Emptied each time, so the registration inserted next is the operator's only one.
        banco.sql(QStringLiteral("DELETE FROM CADASTRO"));
        banco.sql(QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_SOCI, CD_NATZ_JURD, CD_MODL, CD_SUBM) "
                                 "VALUES ('345678', '2005-01-01', 0, '%1', '%2', '%3', '%4')")
                      .arg(QLatin1String(c.soci), QLatin1String(c.natureza), QLatin1String(c.modalidade), QLatin1String(c.submodalidade)));
        EXPECT_EQ(RegraModalidade::ativosVinculados().dispensada(banco.db(), oper), c.dispensada);
    }
}
