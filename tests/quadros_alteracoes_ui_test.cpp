// Values not yet written are never lost without the user saying so: typed into
// quadros of every kind (kept until "Confirmar", or written as typed), the title
// shows a mark, and closing, Escape or another quarter ask "Deseja gravar as
// alterações?"; Sim saves through the quadro's own checks, Não drops exactly as
// "Cancelar", Cancelar goes back to the quadro with what was typed.

#include "demonstracoes_ui_apoio.h"

#include "apoio/Capturas.h"

#include "quadros/cadastro/ui/RegistroQuadrosCadastro.h"
#include "quadros/cadastro/ui/TFrameCadComplemento.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/demonstracoes/ui/ModeloDemonstracao.h"
#include "quadros/demonstracoes/ui/TframeGridBalanco.h"
#include "quadros/receitas_despesas/ReceitasSus.h"
#include "quadros/receitas_despesas/ui/ModeloValoresCabecalho.h"
#include "quadros/receitas_despesas/ui/TfraQuadroCabecalhoTrimestre.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// One quadro of the table: how it opens, what a user types into it, and the stored
// rows that typing may change.
struct CasoQuadro {
    // Used as the parameter's test name and in the screenshot name, so it must be a valid gtest
    // name (no spaces).
    const char *nome;
    int numero;
    // Empty for quadros opened without an account type. "A" selects the asset side of quadro 16.
    const char *tipoConta;
    // The table that guardado dumps for operator 345678 to see whether typing reached the
    // database.
    const char *tabela;
    // Types one value as a user does; `aceitar` presses Enter after it.
    std::function<void(TfraModeloQuadroPeriodo *, bool aceitar)> digitar;
};

// Lets gtest print a failing case by its name instead of raw struct bytes.
void PrintTo(const CasoQuadro &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

// Without Return, the editor stays open with its text not yet committed to the model.
void digitarNaGrade(QAbstractItemView *grade, const QModelIndex &indice, const QString &texto, bool aceitar)
{
    QLineEdit *editor = kelpa::teste::digitar(grade, indice, texto);
    // The ASSERT only leaves this helper, so the caller goes on and later checks fail instead.
    ASSERT_NE(editor, nullptr) << "a célula não abriu para digitação";
    if (aceitar)
        QTest::keyClick(editor, Qt::Key_Return);
}

const CasoQuadro casos[] = {
    {"Quadro1", 1, "", "DADOSPESSOAS",
     [](TfraModeloQuadroPeriodo *q, bool) {
         auto *quadro = qobject_cast<TFrameCadComplemento *>(q);
         ASSERT_NE(quadro, nullptr);
         // Focus and End come first, so the keys are appended to the existing name instead of
         // landing elsewhere.
         quadro->edtNomeFantasia()->setFocus();
         QTest::keyClick(quadro->edtNomeFantasia(), Qt::Key_End);
         QTest::keyClicks(quadro->edtNomeFantasia(), QStringLiteral(" NOVO"));
     }},
    {"Quadro8A", 15, "", "QUADRORECEITASDESPESASUF",
     [](TfraModeloQuadroPeriodo *q, bool aceitar) {
         auto *quadro = qobject_cast<TfraQuadroCabecalhoTrimestre *>(q);
         ASSERT_NE(quadro, nullptr);
         // "1.500" uses the dot as a thousands separator, so it is entered as fifteen hundred.
         digitarNaGrade(quadro->grade(), quadro->modelo()->indiceDoCampo(ReceitasSus::ReceitasDoSus), QStringLiteral("1.500"),
                        aceitar);
     }},
    {"Quadro11", 16, "A", "PLANOCONTASVALOR",
     [](TfraModeloQuadroPeriodo *q, bool aceitar) {
         auto *quadro = qobject_cast<TframeGridBalanco *>(q);
         ASSERT_NE(quadro, nullptr);
         const ModeloDemonstracao *m = quadro->modelo();
         // Takes the first account whose value cell is editable; total lines are skipped. If no
         // account can be edited, the case fails.
         for (int l = 0; l < m->rowCount(); ++l) {
             const QModelIndex i = m->index(l, ModeloDemonstracao::Valor);
             if (m->flags(i) & Qt::ItemIsEditable) {
                 digitarNaGrade(quadro->AdvStrGrdBalanco(), i, QStringLiteral("4.321"), aceitar);
                 return;
             }
         }
         FAIL() << "nenhuma conta editável";
     }},
    {"InformacoesGerais", 26, "", "DADOSGERENCIAIS",
     [](TfraModeloQuadroPeriodo *q, bool) {
         // The comment box is looked up by object name, since the case only has the base quadro
         // type.
         auto *comentario = q->findChild<QPlainTextEdit *>(QStringLiteral("memSugestao"));
         ASSERT_NE(comentario, nullptr);
         comentario->setFocus();
         QTest::keyClicks(comentario, QStringLiteral("Revisado"));
     }},
};

class AlteracoesQuadro : public QuadroEconomicoTeste, public ::testing::WithParamInterface<CasoQuadro>
{
protected:
    void SetUp() override
    {
        QuadroEconomicoTeste::SetUp();
        // Runs after the base SetUp, before any test builds a host, so that quadro 1 can be
        // opened.
        registrarQuadrosCadastro();
    }
    // The window is shown, exposed and made active before typing, because key clicks and focus
    // only reach widgets of an active window. It also stores the quadro for the helpers below.
    std::unique_ptr<TfrmExibeQuadro> abrir()
    {
        auto host = std::make_unique<TfrmExibeQuadro>(contexto, GetParam().numero, QString::fromLatin1(GetParam().tipoConta));
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        quadro = host->quadro();
        return host;
    }
    // Every stored row of the quadro's table for the operator, as text.
    QString guardado() const
    {
        // Rows are ordered by their first three columns, so two dumps of the same data compare
        // equal. Fields are joined with '|' and rows with newlines.
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 WHERE CD_OPER = '345678' ORDER BY 1, 2, 3")
                               .arg(QLatin1String(GetParam().tabela))));
        QStringList linhas;
        while (q.next()) {
            QStringList campos;
            for (int c = 0; c < q.record().count(); ++c)
                campos << q.value(c).toString();
            linhas << campos.join(u'|');
        }
        return linhas.join(u'\n');
    }
    void digitar(bool aceitar = true)
    {
        GetParam().digitar(quadro, aceitar);
        // Runs the event loop twice, so events posted while the first batch is handled are also
        // delivered before the title is checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The " *" at the end of the title is the mark for values not yet written.
    static bool marcado(TfraModeloQuadroPeriodo *q) { return q->tituloExibido().endsWith(QStringLiteral(" *")); }

    // Owned by the host returned from abrir, so it is valid only while that host lives.
    TfraModeloQuadroPeriodo *quadro = nullptr;
};

} // namespace

TEST_P(AlteracoesQuadro, TheTitleShowsValuesNotYetWrittenAndCancelarOnTheQuestionGoesBack)
{
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    EXPECT_FALSE(marcado(quadro));
    digitar();
    EXPECT_TRUE(marcado(quadro)) << quadro->tituloExibido().toStdString();
    EXPECT_TRUE(host->windowTitle().endsWith(QStringLiteral(" *")));
    capturar(host.get(), QStringLiteral("alteracoes-%1").arg(QLatin1String(GetParam().nome)));

    // Every message box is answered with Cancelar, and each call is recorded for the checks below.
    DesvioMensagens voltar([](const auto &) { return mrCancelar; });
    host->close();
    ASSERT_EQ(voltar.chamadas().size(), 1);
    EXPECT_EQ(voltar.chamadas().at(0).texto, QStringLiteral("Deseja gravar as alterações?"));
    // The question offers all three answers: Sim, Não and Cancelar.
    EXPECT_EQ(voltar.chamadas().at(0).botoes, BotaoMensagem::Sim | BotaoMensagem::Nao | BotaoMensagem::Cancelar);
    // Cancelar keeps the window open and the typed value pending, so the mark stays.
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(marcado(quadro));
}

// Quadro 11 writes values as they are typed, so this case shows that Não undoes rows already
// stored, not only pending ones.
TEST_P(AlteracoesQuadro, NaoDropsWhatWasTypedAsCancelarDoes)
{
    const QString antes = guardado();
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    digitar();
    DesvioMensagens nao([](const auto &) { return mrNao; });
    host->close();
    EXPECT_EQ(nao.chamadas().size(), 1);
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(host->result(), QDialog::Rejected);
    EXPECT_EQ(guardado(), antes);
}

TEST_P(AlteracoesQuadro, SimSavesThroughTheQuadrosOwnChecks)
{
    const QString antes = guardado();
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    digitar();
    // Only the save question gets Sim. Any other message the quadro's own checks show is answered
    // with OK, so saving can go on.
    DesvioMensagens sim([](const DesvioMensagens::Chamada &c) {
        return c.texto == QStringLiteral("Deseja gravar as alterações?") ? mrSim : mrOk;
    });
    host->close();
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(host->result(), QDialog::Accepted);
    // The table differs from the snapshot taken before opening, so the typed value was written.
    EXPECT_NE(guardado(), antes);
}

TEST_P(AlteracoesQuadro, ClosingWithoutChangesAsksNothing)
{
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    // Would answer Sim if asked; the check is that nothing was asked at all.
    DesvioMensagens nenhuma([](const auto &) { return mrSim; });
    host->close();
    EXPECT_TRUE(nenhuma.chamadas().isEmpty());
    EXPECT_FALSE(host->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Quadros, AlteracoesQuadro, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<CasoQuadro> &caso) { return std::string(caso.param.nome); });

namespace {

class AlteracoesTrimestre : public QuadroTrimestralTeste
{
protected:
    QString sus(const char *trimestre) const
    {
        // Formats the stored SUS revenue with two decimals, so 2750 reads "2750.00".
        return escalar(QStringLiteral("SELECT COALESCE(printf('%.2f', VL_RECT_SUS), 'n') FROM QUADRORECEITASDESPESASUF "
                                      "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '%1'")
                           .arg(QLatin1String(trimestre)))
            .toString();
    }
};

} // namespace

TEST_F(AlteracoesTrimestre, DigitsTypedButNotYetAcceptedAreAskedAboutAndSaved)
{
    TfraQuadroCabecalhoTrimestre *quadro = nullptr;
    auto host = abrir(15, quadro);
    ASSERT_NE(quadro, nullptr);
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    const QString antes = sus("2007-01-01");
    // The editor is still open: the user presses Escape on the window's close button.
    QLineEdit *editor = digitar(quadro->grade(), quadro->modelo()->indiceDoCampo(ReceitasSus::ReceitasDoSus), QStringLiteral("2.750"));
    ASSERT_NE(editor, nullptr);
    DesvioMensagens sim([](const DesvioMensagens::Chamada &c) {
        return c.texto == QStringLiteral("Deseja gravar as alterações?") ? mrSim : mrOk;
    });
    host->close();
    EXPECT_EQ(host->result(), QDialog::Accepted);
    // Answering Sim commits the open editor first: "2.750" is stored as 2750.00.
    EXPECT_EQ(sus("2007-01-01"), QStringLiteral("2750.00")) << "antes: " << antes.toStdString();
}

TEST_F(AlteracoesTrimestre, AnotherQuarterAsksFirstAndCancelarStaysOnTheQuarterTyped)
{
    TfraQuadroCabecalhoTrimestre *quadro = nullptr;
    auto host = abrir(15, quadro);
    ASSERT_NE(quadro, nullptr);
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    digitarEConfirmar(quadro->grade(), quadro->modelo()->indiceDoCampo(ReceitasSus::ReceitasDoSus), QStringLiteral("1.500"));
    {
        DesvioMensagens voltar([](const auto &) { return mrCancelar; });
        // Picking another quarter asks the question first; Cancelar aborts the change.
        escolher(quadro, QStringLiteral("4º Trimestre de 2006"));
        EXPECT_EQ(voltar.chamadas().size(), 1);
    }
    // The combo box returns to the first quarter, the shared state keeps 2007-01-01, and the typed
    // value is still shown as "1.500,00".
    EXPECT_EQ(quadro->cbxPeriodo()->currentIndex(), 0);
    EXPECT_EQ(estado.dtVigencia(), QDate(2007, 1, 1));
    EXPECT_EQ(quadro->modelo()->indiceDoCampo(ReceitasSus::ReceitasDoSus).data().toString(), QStringLiteral("1.500,00"));
    {
        DesvioMensagens sim([](const DesvioMensagens::Chamada &c) {
            return c.texto == QStringLiteral("Deseja gravar as alterações?") ? mrSim : mrOk;
        });
        // With Sim, the value is saved to 2007-01-01 before the quarter switches to 2006-10-01.
        // The mark is then cleared.
        escolher(quadro, QStringLiteral("4º Trimestre de 2006"));
    }
    EXPECT_EQ(estado.dtVigencia(), QDate(2006, 10, 1));
    EXPECT_EQ(sus("2007-01-01"), QStringLiteral("1500.00"));
    EXPECT_FALSE(quadro->tituloExibido().endsWith(QStringLiteral(" *")));
}

TEST_F(AlteracoesTrimestre, EscapeAsksAndNaoUndoesAmountsWrittenAsTyped)
{
    auto host = std::make_unique<TfrmExibeQuadro>(contexto, 16, QStringLiteral("A"));
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    auto *quadro = qobject_cast<TframeGridBalanco *>(host->quadro());
    ASSERT_NE(quadro, nullptr);
    const QString antes = escalar(QStringLiteral("SELECT group_concat(VL_CONTA_REFERENCIA) FROM PLANOCONTASVALOR "
                                                 "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-01-01'"))
                              .toString();
    const ModeloDemonstracao *m = quadro->modelo();
    int linha = 0;
    // Skips non-editable lines such as totals, up to the first account whose value can be typed.
    while (linha < m->rowCount() && !(m->flags(m->index(linha, ModeloDemonstracao::Valor)) & Qt::ItemIsEditable))
        ++linha;
    ASSERT_LT(linha, m->rowCount());
    digitarEConfirmar(quadro->AdvStrGrdBalanco(), m->index(linha, ModeloDemonstracao::Valor), QStringLiteral("9.999"));
    // Written as typed...
    EXPECT_NE(escalar(QStringLiteral("SELECT group_concat(VL_CONTA_REFERENCIA) FROM PLANOCONTASVALOR "
                                     "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-01-01'"))
                  .toString(),
              antes);
    DesvioMensagens nao([](const auto &) { return mrNao; });
    // ...the first Escape leaves the next cell's editor, the second the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (host->isVisible())
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.get(), Qt::Key_Escape);
    EXPECT_EQ(nao.chamadas().size(), 1);
    EXPECT_FALSE(host->isVisible());
    // After Não, the concatenated values for 2007-01-01 match the snapshot taken before typing.
    EXPECT_EQ(escalar(QStringLiteral("SELECT group_concat(VL_CONTA_REFERENCIA) FROM PLANOCONTASVALOR "
                                     "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-01-01'"))
                  .toString(),
              antes);
}
