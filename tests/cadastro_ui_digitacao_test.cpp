// Checks made where the value is typed, driven with real keys: the CNPJ box takes the
// alphanumeric CNPJ (letters turned capital), phones take two-digit area codes and 8
// or 9-digit numbers, a wrong date is told when its box is left, Quadro 5's quantities
// are whole numbers grouped with "." and "12,5" is refused; and a phone added to a
// person whose dialog is cancelled is gone, as is one added to Quadro 1 and not kept
// when the quadro is left; fax boxes follow the phones' lengths.

#include "apoio/Capturas.h"
#include "cadastro_apoio.h"
#include "cadastro_ui_apoio.h"

#include "app/Utilitarios.h"
#include "app/ui/CampoCnpj.h"
#include "app/ui/DialogosOperadora.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/ui/TfrmCadastroDependencia.h"
#include "quadros/cadastro/ui/TFrameCadComplemento.h"
#include "quadros/cadastro/ui/TfrmCadastroPessoa.h"
#include "quadros/cadastro/ui/TfrmCadastroTelefone.h"
#include "quadros/cadastro/ui/TfrmGridAcionistas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// One typed CNPJ, the text the box must show after typing, and whether the check on leaving
// accepts it.
struct CasoCnpj {
    const char *nome;
    const char *digitado;
    const char *exibido;
    bool valido;
};

// Makes gtest print a case by its name rather than by its raw bytes.
void PrintTo(const CasoCnpj &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

// The last two cases read as follows. An X in a check-digit place is not taken, so the box shows
// "-5". The Ç is not taken either, so the box ends as in the valid alphanumeric case.
const CasoCnpj casosCnpj[] = {
    {"NumericoValido", "11222333000181", "11.222.333/0001-81", true},
    {"NumericoInvalido", "11222333000182", "11.222.333/0001-82", false},
    {"AlfanumericoValido", "12ABC34501DE35", "12.ABC.345/01DE-35", true},
    {"AlfanumericoInvalido", "12ABC34501DE36", "12.ABC.345/01DE-36", false},
    {"MinusculasViramMaiusculas", "12abc34501de35", "12.ABC.345/01DE-35", true},
    {"ComPontuacao", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", true},
    {"LetraNoDigitoVerificador", "12ABC34501DEX5", "12.ABC.345/01DE-5", false},
    {"LetraAcentuadaNaoEntra", "12ÇABC34501DE35", "12.ABC.345/01DE-35", true},
};

// Runs the registration fixture once for each CNPJ case.
class DigitacaoCnpj : public CadastroUiTeste, public ::testing::WithParamInterface<CasoCnpj>
{
};

} // namespace

TEST_P(DigitacaoCnpj, TheLegalPersonsBoxTakesTheAlphanumericCnpjAndChecksItOnLeaving)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmCadastroPessoa dialogo(dados.db(), kOper);
    // The label assertion below checks that this preselection gives the CNPJ box.
    dialogo.setTipoPreSelecionado(1);
    dialogo.setDisposicao(TfrmCadastroPessoa::ListaGenerica);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    ASSERT_EQ(dialogo.lblDocumento()->text(), QStringLiteral("CNPJ"));
    digita(dialogo.edtCPF_CNPJ(), QString::fromUtf8(GetParam().digitado));
    EXPECT_EQ(dialogo.edtCPF_CNPJ()->text(), QString::fromUtf8(GetParam().exibido));
    // Moving focus to another box and processing events lets the box's leave check run before the
    // messages are read.
    dialogo.edtSegundoNome()->setFocus();
    QCoreApplication::processEvents();
    // Refusal is known only by the invalid-CNPJ message, which must appear exactly when the case
    // is invalid.
    const bool recusado = textos(mensagens).contains(QStringLiteral("CNPJ inválido. Digite corretamente!!"));
    EXPECT_EQ(recusado, !GetParam().valido) << textos(mensagens).join(u';').toStdString();
    // Only the valid alphanumeric case takes a screenshot.
    if (GetParam().valido && QLatin1String(GetParam().nome) == QLatin1String("AlfanumericoValido"))
        capturar(&dialogo, QStringLiteral("cadastro-pessoa-cnpj-alfanumerico"));
}

TEST_P(DigitacaoCnpj, TheOperatorsAndTheBranchsBoxesShowItAsThePersonDialogDoes)
{
    // The boxes the program fills from a stored CNPJ: the main window's header, "Nova
    // Operadora" (chosen from the official list) and the branch dialog.
    TfrmPrincipal principal(estado, dados);
    TfrmCadastroOperadora operadora(dados.db());
    TfrmCadastroDependencia dependencia(dados.db(), kOper, QDate(2007, 1, 1));
    const QString armazenado = QString::fromUtf8(GetParam().digitado);
    const QString exibido = QString::fromUtf8(GetParam().exibido);
    // What is stored comes from the typed boxes and the official list: never accented.
    if (std::any_of(armazenado.cbegin(), armazenado.cend(), [](QChar c) { return c.unicode() > 127; }))
        GTEST_SKIP() << "só se digita";
    for (QLineEdit *caixa : {principal.edtCnpj(), operadora.edtCNPJ(), dependencia.edtCNPJ()}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        // None of the three boxes may be editable by the user.
        EXPECT_TRUE(caixa->isReadOnly() || !caixa->isEnabled());
        // FormataDocumento must produce the same text the person dialog shows after typing.
        caixa->setText(FormataDocumento(armazenado));
        EXPECT_EQ(caixa->text(), exibido);
        // documento strips the punctuation: "12.ABC.345/01DE-35" gives "12ABC34501DE35".
        EXPECT_EQ(CampoCnpj::documento(caixa), QString(exibido).remove(u'.').remove(u'/').remove(u'-'));
        // A box the user cannot type in shows no placeholders for what is missing.
        caixa->clear();
        // After clear, the display must contain no '_' and the document must be empty.
        EXPECT_FALSE(caixa->displayText().contains(u'_'));
        EXPECT_TRUE(CampoCnpj::documento(caixa).isEmpty());
    }
}

// Each instantiated test is named after the case's `nome`.
INSTANTIATE_TEST_SUITE_P(Casos, DigitacaoCnpj, ::testing::ValuesIn(casosCnpj),
                         [](const ::testing::TestParamInfo<CasoCnpj> &caso) { return std::string(caso.param.nome); });

namespace {

struct CasoTelefone {
    const char *nome;
    const char *ddd;
    const char *numero;
    const char *guardado; // the number kept by the box
    const char *mensagem; // empty: accepted
};

void PrintTo(const CasoTelefone &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

// Ten digits are cut to nine. Seven digits are kept as typed but refused on confirm. A one-digit
// area code is refused with its own message.
const CasoTelefone casosTelefone[] = {
    {"FixoOitoDigitos", "11", "44445555", "44445555", ""},
    {"CelularNoveDigitos", "11", "944445555", "944445555", ""},
    {"DezDigitosFicamNove", "11", "9444455556", "944445555", ""},
    {"SeteDigitos", "11", "4444555", "4444555", "O número do telefone tem 8 dígitos (fixo) ou 9 dígitos (celular)."},
    {"DddDeUmDigito", "1", "44445555", "44445555", "O código do DDD tem 2 dígitos."},
};

class DigitacaoTelefone : public CadastroUiTeste, public ::testing::WithParamInterface<CasoTelefone>
{
};

} // namespace

TEST_P(DigitacaoTelefone, AreaCodeOfTwoDigitsAndNumbersOfEightOrNine)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    // The dialog writes for person 0, which the checks below query by ID_PSOA = 0.
    TfrmCadastroTelefone dialogo(dados.db(), kOper, 0, QDate(2007, 1, 1), 0);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    digita(dialogo.edtCodigo(), QString::fromLatin1(GetParam().ddd));
    digita(dialogo.edtNumero(), QString::fromLatin1(GetParam().numero));
    // The number box keeps at most nine digits, whatever is typed.
    EXPECT_EQ(dialogo.edtNumero()->text(), QString::fromLatin1(GetParam().guardado));
    QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
    const QString esperada = QString::fromUtf8(GetParam().mensagem);
    // An empty expected message means accepted: no message at all, the dialog Accepted, and the
    // area code and number stored together.
    if (esperada.isEmpty()) {
        EXPECT_TRUE(mensagens.chamadas().isEmpty()) << textos(mensagens).join(u';').toStdString();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(valor(QStringLiteral("SELECT CD_DDD || NR_TELF FROM TELEFONESPESSOAS WHERE ID_PSOA = 0")),
                  QString::fromLatin1(GetParam().ddd) + QString::fromLatin1(GetParam().guardado));
    } else {
        // A refusal shows exactly the expected message, keeps the dialog open and writes no row.
        EXPECT_EQ(textos(mensagens), QStringList{esperada});
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(contaLinhas(banco, QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("ID_PSOA = 0")), 0);
    }
}

// The fax boxes of the person dialog and of Quadro 1 keep and check the same lengths.
TEST_P(DigitacaoTelefone, FaxBoxesFollowThePhoneRule)
{
    const QString ddd = QString::fromLatin1(GetParam().ddd);
    const QString guardado = QString::fromLatin1(GetParam().guardado);
    // The fax messages are derived from the phone ones. In the SeteDigitos case the expected text
    // becomes "O número do fax tem 8 ou 9 dígitos.".
    QString esperada = QString::fromUtf8(GetParam().mensagem);
    esperada.replace(QStringLiteral("O número do telefone tem 8 dígitos (fixo) ou 9 dígitos (celular)."),
                     QStringLiteral("O número do fax tem 8 ou 9 dígitos."));
    esperada.replace(QStringLiteral("O código do DDD tem 2 dígitos."), QStringLiteral("O código do DDD do fax tem 2 dígitos."));
    // The demo registration is created so that Quadro 1 opens with its data.
    CadastroDemonstracao::criar(dados.db(), kOper);
    {
        DesvioMensagens mensagens([](const auto &) { return mrOk; });
        TfrmCadastroPessoa dialogo(dados.db(), kOper);
        dialogo.setDisposicao(TfrmCadastroPessoa::ListaGenerica);
        dialogo.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
        digita(dialogo.edtRzSocial(), QStringLiteral("MARIA DA SILVA"));
        digita(dialogo.edtCPF_CNPJ(), QStringLiteral("52998224725"));
        digita(dialogo.edtEmail(), QStringLiteral("maria@exemplo.com.br"));
        // The fax area code box holds two characters. "11" plus "9" shows "11", while "1" plus "9"
        // shows "19". The box is then retyped with the case's area code alone.
        digita(dialogo.edtFaxCodigo(), ddd + QStringLiteral("9"));
        EXPECT_EQ(dialogo.edtFaxCodigo()->text(), ddd.size() == 2 ? ddd : ddd + QStringLiteral("9"));
        digita(dialogo.edtFaxCodigo(), ddd);
        digita(dialogo.edtFax(), QString::fromLatin1(GetParam().numero));
        EXPECT_EQ(dialogo.edtFax()->text(), guardado);
        QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(mensagens.chamadas().isEmpty()) << textos(mensagens).join(u';').toStdString();
            // The person is found by name, and only the row typed 'F' is checked.
            EXPECT_EQ(valor(QStringLiteral("SELECT T.CD_DDD || T.NR_TELF FROM TELEFONESPESSOAS T JOIN PESSOAS P ON P.CD_OPER = T.CD_OPER "
                                           "AND P.ID_PSOA = T.ID_PSOA WHERE P.NM_PSOA = 'MARIA DA SILVA' AND T.TP_TELF = 'F'")),
                      ddd + guardado);
        } else {
            EXPECT_EQ(textos(mensagens), QStringList{esperada});
            EXPECT_TRUE(dialogo.isVisible());
        }
    }
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 1);
    auto *quadro = qobject_cast<TFrameCadComplemento *>(host.quadro());
    ASSERT_NE(quadro, nullptr);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // Quadro 1 must already be in edit mode when it opens, so its boxes can be typed in directly.
    ASSERT_TRUE(quadro->editando());
    digita(quadro->edtDDD(), ddd);
    digita(quadro->edtFax(), QString::fromLatin1(GetParam().numero));
    EXPECT_EQ(quadro->edtFax()->text(), guardado);
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    if (esperada.isEmpty()) {
        EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("Dados Gravados com sucesso...")});
        // On success the fax is read from the newest DT_INIC_VIGN of person 0.
        EXPECT_EQ(valor(QStringLiteral("SELECT CD_DDD || NR_TELF FROM TELEFONESPESSOAS WHERE ID_PSOA = 0 AND TP_TELF = 'F' "
                                       "AND DT_INIC_VIGN = (SELECT MAX(DT_INIC_VIGN) FROM TELEFONESPESSOAS WHERE ID_PSOA = 0)")),
                  ddd + guardado);
    } else {
        EXPECT_EQ(textos(mensagens), QStringList{esperada});
        // A refusal keeps the host open.
        EXPECT_TRUE(host.isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, DigitacaoTelefone, ::testing::ValuesIn(casosTelefone),
                         [](const ::testing::TestParamInfo<CasoTelefone> &caso) { return std::string(caso.param.nome); });

TEST_F(CadastroUiTeste, AWrongBirthDateIsToldWhenItsBoxIsLeft)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmCadastroPessoa dialogo(dados.db(), kOper);
    dialogo.setDisposicao(TfrmCadastroPessoa::ListaGenerica);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    // 30021980 is not a real date. Tab leaves the box, qWait lets the leave handler show its
    // message, and focus is kept on the box.
    digita(dialogo.dtNascimento(), QStringLiteral("30021980"));
    QTest::keyClick(dialogo.dtNascimento(), Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("Data de Nascimento inválida.")});
    EXPECT_EQ(QApplication::focusWidget(), dialogo.dtNascimento());
    // A right date goes on without a word.
    digita(dialogo.dtNascimento(), QStringLiteral("28021980"));
    QTest::keyClick(dialogo.dtNascimento(), Qt::Key_Tab);
    QTest::qWait(20);
    // The right date adds no message, and focus moves on.
    EXPECT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_NE(QApplication::focusWidget(), dialogo.dtNascimento());
}

TEST_F(CadastroUiTeste, APhoneAddedToAPersonWhoseDialogIsCancelledIsGone)
{
    CadastroPessoas pessoas(dados.db(), kOper);
    DadosPessoa existente;
    existente.nome = QStringLiteral("JOSÉ");
    existente.documento = QStringLiteral("31854027662");
    // The person and a fixed phone are written directly through CadastroPessoas. The query joins
    // sequence, area code and number, so the stored phone reads "1" "61" "33334444", that is
    // "16133334444".
    const int id = pessoas.inclui(existente);
    const QDate data = pessoas.carrega(id)->dataDados;
    Telefone fixo;
    fixo.ddd = QStringLiteral("61");
    fixo.numero = QStringLiteral("33334444");
    pessoas.gravaTelefone(id, data, fixo);
    const auto guardados = [&] {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(NR_SEQL_TELF || CD_DDD || NR_TELF, ',') FROM "
                                    "(SELECT * FROM TELEFONESPESSOAS WHERE ID_PSOA = %1 AND TP_TELF = 'T' ORDER BY NR_SEQL_TELF)")
                         .arg(id));
    };
    const QString antes = guardados();
    ASSERT_EQ(antes, QStringLiteral("16133334444"));

    // Every question is answered Sim, so any delete question is confirmed.
    DesvioMensagens mensagens([](const auto &) { return mrSim; });
    TfrmCadastroPessoa dialogo(dados.db(), kOper);
    dialogo.setModo(TfrmCadastroPessoa::Edicao);
    dialogo.setIdPessoa(id);
    dialogo.setDisposicao(TfrmCadastroPessoa::ListaGenerica);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    // Armed before the include click, because the phone dialog runs modally over the person
    // dialog.
    quandoAbrir<TfrmCadastroTelefone>([](TfrmCadastroTelefone *telefone) {
        digita(telefone->edtCodigo(), QStringLiteral("11"));
        digita(telefone->edtNumero(), QStringLiteral("987654321"));
        QTest::mouseClick(telefone->btnConfirmar(), Qt::LeftButton);
    });
    QTest::mouseClick(dialogo.btnIncluirTelefone(), Qt::LeftButton);
    // The grid shows the stored phone and the new one.
    ASSERT_EQ(dialogo.grdTelefones()->rowCount(), 2);
    // The one that was there is removed too; Cancel brings it back.
    dialogo.grdTelefones()->setCurrentCell(0, 0);
    QTest::mouseClick(dialogo.btnExcluirTelefone(), Qt::LeftButton);
    QTest::mouseClick(dialogo.btnDesfaz(), Qt::LeftButton);
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_EQ(guardados(), antes);
}

namespace {
using AcionistasDigitacao = CadastroUiDemonstracaoTeste;
} // namespace

TEST_F(AcionistasDigitacao, QuantitiesAreWholeNumbersGroupedAndAFractionIsRefused)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 5);
    auto *quadro = abre<TfrmGridAcionistas>(host);
    ASSERT_NE(quadro, nullptr);
    // The demo quantity is shown grouped with ".", as "1.000.000".
    EXPECT_EQ(quadro->dedCotas()->text(), QStringLiteral("1.000.000"));
    // "12,5" is refused when Tab leaves the box. The text stays as typed and focus stays in the
    // box.
    digita(quadro->dedCotas(), QStringLiteral("12,5"));
    QTest::keyClick(quadro->dedCotas(), Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("A quantidade é um número inteiro, sem casas decimais.")});
    EXPECT_EQ(quadro->dedCotas()->text(), QStringLiteral("12,5"));
    EXPECT_EQ(QApplication::focusWidget(), quadro->dedCotas());
    // A whole number goes on without a new message and is shown grouped: 2000000 becomes
    // "2.000.000".
    digita(quadro->dedCotas(), QStringLiteral("2000000"));
    QTest::keyClick(quadro->dedCotas(), Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(mensagens.chamadas().size(), 1);
    EXPECT_EQ(quadro->dedCotas()->text(), QStringLiteral("2.000.000"));
    capturar(&host, QStringLiteral("quadro5-quantidades"));
}

// Quadro 1's own phones are values of the quadro like the others: "Não" to the question
// on leaving drops a phone added, "Sim" writes it with the rest.
TEST_F(CadastroUiDemonstracaoTeste, QuadroOnesPhonesAreWrittenOnlyWhenTheQuadroIsSaved)
{
    // Lists person 0's 'T' phones by date and then sequence, each written as sequence, colon, area
    // code and number.
    const auto telefones = [this] {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(NR_SEQL_TELF || ':' || CD_DDD || NR_TELF, ',') FROM (SELECT * FROM TELEFONESPESSOAS "
                                    "WHERE ID_PSOA = 0 AND TP_TELF = 'T' ORDER BY DT_INIC_VIGN, NR_SEQL_TELF)"));
    };
    const QString antes = telefones();
    // The Não pass runs first and leaves the table unchanged, so `antes` still holds for the Sim
    // pass. Each pass opens a fresh host and its own message recorder.
    for (const int resposta : {mrNao, mrSim}) {
        SCOPED_TRACE(resposta == mrNao ? "Nao" : "Sim");
        // Only the save question gets the pass's answer; every other message gets Ok.
        DesvioMensagens mensagens([resposta](const DesvioMensagens::Chamada &c) {
            return c.texto == QStringLiteral("Deseja gravar as alterações?") ? resposta : mrOk;
        });
        TfrmExibeQuadro host(contexto, 1);
        auto *quadro = abre<TFrameCadComplemento>(host);
        ASSERT_NE(quadro, nullptr);
        ASSERT_TRUE(quadro->editando());
        const int linhas = quadro->grdTelefones()->rowCount();
        quandoAbrir<TfrmCadastroTelefone>([](TfrmCadastroTelefone *telefone) {
            digita(telefone->edtCodigo(), QStringLiteral("21"));
            digita(telefone->edtNumero(), QStringLiteral("987650000"));
            QTest::keyClick(telefone->edtNumero(), Qt::Key_Return); // Enter moves on to the extension
            QTest::mouseClick(telefone->btnConfirmar(), Qt::LeftButton);
        });
        QTest::mouseClick(quadro->btIncluirTelefone(), Qt::LeftButton);
        ASSERT_EQ(quadro->grdTelefones()->rowCount(), linhas + 1);
        // Adding the phone writes nothing yet and only marks the title with " *".
        EXPECT_EQ(telefones(), antes) << "written before the quadro was saved";
        EXPECT_TRUE(quadro->tituloExibido().endsWith(QStringLiteral(" *")));

        // Escape goes to the focused widget, or to the host when nothing has focus. It closes the
        // host after the save question.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &host, Qt::Key_Escape);
        EXPECT_TRUE(textos(mensagens).contains(QStringLiteral("Deseja gravar as alterações?"))) << textos(mensagens).join(u';').toStdString();
        EXPECT_FALSE(host.isVisible());
        // With Não the table is unchanged. With Sim the success message appears, and the new phone
        // is appended after the earlier ones, which stay as a prefix.
        if (resposta == mrNao) {
            EXPECT_EQ(telefones(), antes);
        } else {
            EXPECT_TRUE(textos(mensagens).contains(QStringLiteral("Dados Gravados com sucesso..."))) << textos(mensagens).join(u';').toStdString();
            EXPECT_TRUE(telefones().endsWith(QStringLiteral(":21987650000"))) << telefones().toStdString();
            EXPECT_TRUE(telefones().startsWith(antes)) << telefones().toStdString();
        }
        // Each pass must end with no transaction left open.
        confereSemTransacaoAberta();
    }
}
