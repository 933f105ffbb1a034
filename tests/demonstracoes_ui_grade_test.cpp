// Quadros 11, 12 and 13 in their host, driven with real keys: every total above a
// typed amount follows as the user types and once it is accepted, deductions turn
// negative and red, Enter goes on to the next account, "Confirmar" checks the
// statement and keeps the amounts across a restart, "Cancelar" and a new quarter
// put back what was not confirmed, and an exempt operator sees the notice.

#include "demonstracoes_ui_apoio.h"

#include "apoio/Capturas.h"
#include "apoio/Modal.h"

#include "app/ServicosOperadora.h"
#include "app/banco/ConexaoBanco.h"
#include "plataforma/CaminhosPrograma.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmPrincipal.h"
#include "quadros/base/ui/DelegadoGrade.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/demonstracoes/ui/ModeloDemonstracao.h"
#include "quadros/demonstracoes/ui/TframeGridBalanco.h"
#include "relatorios/ImpressaoComposta.h"
#include "relatorios/TqrpBalPatrAtivo.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QMap>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// Tests the balance-sheet and income-statement grid in its host dialog against a small chart of
// accounts and the demo database. The fixture swaps in the chart below, opens the host as quadro
// 16 with a statement type, finds an account's amount cell through the loaded statement's index,
// and reads back the stored amount and change flag with SQL. Each test drives the grid with QTest
// keys and mouse clicks, and answers message boxes through DesvioMensagens. It then checks what
// the model shows and what is stored. A second fixture keeps the demo data to check sums,
// printing, and the main window's actions.
struct ContaSintetica {
    const char *tipo, *referencia, *contabil, *descricao, *editar, *compoe, *ordem;
};

// Two levels under the total, a deduction in each group, and a liabilities and income
// side so that each statement has its own total.
const ContaSintetica planoSintetico[] = {
    {"A", "1100", "11", "Circulante", "N", "1900", "01"},
    {"A", "1110", "111", "Disponível", "N", "1100", "02"},
    {"A", "1111", "1111", "Caixa", "S", "1110", "03"},
    {"A", "1112", "1112", "Bancos Conta Depósitos", "S", "1110", "04"},
    {"A", "1120", "112", "Clientes", "S", "1100", "05"},
    {"A", "1130", "113", "(-) Provisão para Perdas", "S", "1100", "06"},
    {"A", "1200", "12", "Permanente", "N", "1900", "07"},
    {"A", "1210", "121", "Imóveis", "S", "1200", "08"},
    {"A", "1220", "122", "(-) Depreciação Acumulada", "S", "1200", "09"},
    {"A", "1900", "1", "Total do Ativo", "N", "0", "10"},
    {"P", "2100", "21", "Fornecedores", "S", "2900", "01"},
    {"P", "2900", "2", "Total do Passivo", "N", "0", "09"},
    {"R", "3100", "31", "Receitas", "S", "3900", "01"},
    {"R", "3200", "32", "(-) Despesas", "S", "3900", "02"},
    {"R", "3900", "3", "Resultado Líquido", "N", "0", "09"},
};

// Fixture whose SetUp leaves only planoSintetico in the chart, so the asset statement has 10 rows,
// the liabilities statement 2 and the result statement 3. `quadro` is set by each call to abrir.
class GradeBalancoUi : public QuadroEconomicoTeste
{
protected:
    void SetUp() override
    {
        QuadroEconomicoTeste::SetUp();
        // Stored amounts are cleared together with the chart, so the quarter's value rows are
        // rebuilt from the synthetic chart when the quadro opens.
        sql(QStringLiteral("DELETE FROM PLANOCONTASVALOR"));
        sql(QStringLiteral("DELETE FROM TB_PLANOCONTAS"));
        // One prepared insert is reused for every account. Plan type and start date are fixed, and
        // the hint is built as 'Conta ' plus the reference, which later reads back as the tooltip
        // "Conta 1111".
        Consulta insere(db(), QStringLiteral("INSERT INTO TB_PLANOCONTAS (ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, TP_CONTA_CONTABIL, "
                                             "CD_CONTA_REFERENCIA, CD_CONTA_CONTABIL, DE_CONTA_CONTABIL, TP_EDITAR, "
                                             "CD_CONTA_COMPOE, CD_CONTA_ORDEM, DE_HINT_CONTA_CONTABIL) "
                                             "VALUES ('20', '2001-01-01', :T, :R, :C, :D, :E, :P, :O, 'Conta ' || :R)"));
        // Binds by name, so the order of the struct's fields does not have to match the column
        // list.
        for (const ContaSintetica &c : planoSintetico)
            insere.bind(QStringLiteral(":T"), QString::fromUtf8(c.tipo))
                .bind(QStringLiteral(":R"), QString::fromUtf8(c.referencia))
                .bind(QStringLiteral(":C"), QString::fromUtf8(c.contabil))
                .bind(QStringLiteral(":D"), QString::fromUtf8(c.descricao))
                .bind(QStringLiteral(":E"), QString::fromUtf8(c.editar))
                .bind(QStringLiteral(":P"), QString::fromUtf8(c.compoe))
                .bind(QStringLiteral(":O"), QString::fromUtf8(c.ordem))
                .executar();
    }

    // Opens quadro 16 for the statement type "A", "P" or "R" and waits until it is on screen.
    // `quadro` is null when the hosted frame is not a TframeGridBalanco, which is why callers
    // assert on it. It points into the returned host and is overwritten by the next call.
    std::unique_ptr<TfrmExibeQuadro> abrir(const QString &tipo)
    {
        auto host = std::make_unique<TfrmExibeQuadro>(contexto, 16, tipo);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        quadro = qobject_cast<TframeGridBalanco *>(host->quadro());
        return host;
    }
    // Finds the row of a reference code through the loaded statement's indice and returns its
    // Valor column. This needs a statement to be loaded.
    QModelIndex valor(const char *referencia) const
    {
        const int linha = quadro->demonstracao()->indice(QString::fromLatin1(referencia));
        return quadro->modelo()->index(linha, ModeloDemonstracao::Valor);
    }
    // Formats the stored amount to two decimals with '.' and appends the change flag, for example
    // "1234.56 N". It is scoped to operator 345678, and the quarter defaults to 2007-01-01.
    QString guardado(const char *referencia, const QString &trimestre = QStringLiteral("2007-01-01")) const
    {
        return escalar(QStringLiteral("SELECT printf('%.2f', VL_CONTA_REFERENCIA) || ' ' || LG_ALTR_TRAM FROM PLANOCONTASVALOR "
                                      "WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '%1' AND CD_CONTA_REFERENCIA = '%2'")
                           .arg(trimestre, QLatin1String(referencia)))
            .toString();
    }

    // Frame of the host most recently opened by abrir.
    TframeGridBalanco *quadro = nullptr;
};

} // namespace

TEST_F(GradeBalancoUi, TypedAmountsRollUpIntoEveryTotalAsTheUserTypes)
{
    auto host = abrir(QStringLiteral("A"));
    ASSERT_NE(quadro, nullptr);
    // Fatal mode aborts the test the moment any edit below leaves the model inconsistent.
    QAbstractItemModelTester testador(quadro->modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 11: Balanço Patrimonial Ativo"));
    EXPECT_EQ(host->windowTitle(), QStringLiteral("Quadro 11: Balanço Patrimonial Ativo"));
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("1º Trimestre de 2007"));
    EXPECT_EQ(estado.dtVigencia(), QDate(2007, 1, 1));
    // The quarter's rows were created from the chart on opening, indented by level.
    ASSERT_EQ(quadro->modelo()->rowCount(), 10);
    // Row 2 is Caixa, three levels below Total do Ativo, so its description carries the deepest
    // indentation.
    EXPECT_EQ(texto(quadro->modelo()->index(2, ModeloDemonstracao::Descricao)), QStringLiteral("               Caixa"));
    EXPECT_EQ(quadro->modelo()->index(2, ModeloDemonstracao::Descricao).data(Qt::ToolTipRole).toString(), QStringLiteral("Conta 1111"));
    EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
    // 1100 has TP_EDITAR 'N' in the chart: it is a computed total and cannot be edited.
    EXPECT_FALSE(quadro->modelo()->flags(valor("1100")) & Qt::ItemIsEditable);
    // 1900 is the statement's top total and is shown in bold.
    EXPECT_TRUE(quadro->modelo()->data(valor("1900"), Qt::FontRole).value<QFont>().bold());

    auto *grade = quadro->AdvStrGrdBalanco();
    // Typed in Brazilian form, cut to cents; every ancestor follows.
    digitarEConfirmar(grade, valor("1111"), QStringLiteral("1.234,567"));
    EXPECT_EQ(texto(valor("1111")), QStringLiteral("1.234,56"));
    EXPECT_EQ(texto(valor("1110")), QStringLiteral("1.234,56"));
    EXPECT_EQ(texto(valor("1100")), QStringLiteral("1.234,56"));
    EXPECT_EQ(texto(valor("1900")), QStringLiteral("1.234,56"));
    // Totals are stored as well as the typed account, with flag N for a row not yet sent.
    EXPECT_EQ(guardado("1111"), QStringLiteral("1234.56 N"));
    EXPECT_EQ(guardado("1900"), QStringLiteral("1234.56 N"));
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
    // Enter went on to the next account the user fills, already open for typing.
    EXPECT_EQ(grade->currentIndex(), valor("1112"));
    EXPECT_NE(grade->indexWidget(valor("1112")), nullptr);

    // 1,13 stays 1,13 (no binary rounding on the way).
    digitarEConfirmar(grade, valor("1112"), QStringLiteral("1,13"));
    EXPECT_EQ(guardado("1112"), QStringLiteral("1.13 N"));
    // 1234.56 + 1.13 = 1235.69 reaches the top total.
    EXPECT_EQ(texto(valor("1900")), QStringLiteral("1.235,69"));

    // A deduction typed positive is stored negative, shown in red, and lowers its parent.
    digitarEConfirmar(grade, valor("1130"), QStringLiteral("500"));
    // 1130 is the "(-) Provisão" row: 500 typed becomes -500.00.
    EXPECT_EQ(texto(valor("1130")), QStringLiteral("-500,00"));
    EXPECT_EQ(quadro->modelo()->data(valor("1130"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The 1100 total is 1234.56 + 1.13 + 0 for Clientes - 500 = 735.69.
    EXPECT_EQ(texto(valor("1100")), QStringLiteral("735,69"));
    EXPECT_EQ(guardado("1130"), QStringLiteral("-500.00 N"));

    // While an amount is being typed the totals above it show what they will become...
    QLineEdit *editor = digitar(grade, valor("1120"), QStringLiteral("100"));
    ASSERT_NE(editor, nullptr);
    // The pending 100 in Clientes previews as 735.69 + 100 = 835.69 on every ancestor, set in
    // italics.
    EXPECT_EQ(texto(valor("1100")), QStringLiteral("835,69"));
    EXPECT_EQ(texto(valor("1900")), QStringLiteral("835,69"));
    EXPECT_TRUE(quadro->modelo()->data(valor("1900"), Qt::FontRole).value<QFont>().italic());
    capturar(host.get(), QStringLiteral("quadro11-digitando"));
    // ...and go back when the user gives up the amount; nothing was stored.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(texto(valor("1900")), QStringLiteral("735,69"));
    EXPECT_FALSE(quadro->modelo()->data(valor("1900"), Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(guardado("1120"), QStringLiteral("0.00 N"));

    // A minus sign is taken in the statements; text that is not an amount never gets in.
    editor = digitar(grade, valor("1210"), QStringLiteral("1.000,00x"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1.000,00"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Permanente is 1000 + 0 depreciation, and the top total becomes 735.69 + 1000 = 1735.69.
    EXPECT_EQ(texto(valor("1200")), QStringLiteral("1.000,00"));
    EXPECT_EQ(texto(valor("1900")), QStringLiteral("1.735,69"));
    // The cell editor starts from the amount without grouping.
    EXPECT_EQ(quadro->modelo()->data(valor("1210"), Qt::EditRole).toString(), QStringLiteral("1000,00"));
    capturar(host.get(), QStringLiteral("quadro11-sintetico"));
}

// Checks that the code column is read-only, matches the printed report row by row, is sized to
// fit, and is skipped when moving between cells.
TEST_F(GradeBalancoUi, TheAccountCodeShowsAsPrintedAndTypingNeverStopsOnIt)
{
    auto host = abrir(QStringLiteral("A"));
    ASSERT_NE(quadro, nullptr);
    const ModeloDemonstracao *m = quadro->modelo();
    auto *grade = quadro->AdvStrGrdBalanco();
    QAbstractItemModelTester testador(quadro->modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    // The printed Quadro 11 of the same quarter: every account shows the code it prints.
    ImpressaoComposta impressao;
    // The only report added is the asset balance sheet, read through the statement report type.
    impressao.adicionar(std::make_unique<TqrpBalPatrAtivo>());
    impressao.carregar(db(), oper, QDate(2007, 1, 1));
    const auto &impresso = static_cast<const TqrpDemonstracaoContabil &>(impressao.relatorio(0));
    // Equal row counts let each grid row be compared with the printed line at the same position.
    ASSERT_EQ(impresso.linhas().size(), m->rowCount());
    for (int linha = 0; linha < m->rowCount(); ++linha) {
        const QModelIndex codigo = m->index(linha, ModeloDemonstracao::Codigo);
        EXPECT_EQ(texto(codigo), impresso.linhas().at(linha).conta) << linha;
        EXPECT_FALSE(codigo.flags() & Qt::ItemIsEditable);
        // It reads as its row: totals in bold, the account's hint on hovering.
        EXPECT_EQ(codigo.data(Qt::FontRole).value<QFont>().bold(), m->index(linha, ModeloDemonstracao::Valor).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(codigo.data(Qt::ToolTipRole), m->index(linha, ModeloDemonstracao::Descricao).data(Qt::ToolTipRole));
    }
    EXPECT_EQ(texto(m->index(2, ModeloDemonstracao::Codigo)), QStringLiteral("1111"));
    EXPECT_EQ(m->headerData(ModeloDemonstracao::Codigo, Qt::Horizontal).toString(), QStringLiteral("Conta"));

    // Sized to its codes: the longest shows whole, without taking the description's room.
    const int largura = grade->columnWidth(ModeloDemonstracao::Codigo);
    QFont negrito = grade->font();
    negrito.setBold(true);
    // Measured in bold because total rows show their code in bold.
    EXPECT_GE(largura, QFontMetrics(negrito).horizontalAdvance(QStringLiteral("1111")));
    EXPECT_LT(largura, 110);
    // The description column gets more than three times the code column's width.
    EXPECT_GT(grade->columnWidth(ModeloDemonstracao::Descricao), 3 * largura);

    // Enter and Tab go from amount to amount; the code column is never a stop.
    QModelIndex passo = m->index(0, ModeloDemonstracao::Codigo);
    // Walks every stop from the first row's code cell until no editable cell is left. Each stop
    // must be in the Valor column.
    while ((passo = grade->proximaEditavel(passo)).isValid())
        EXPECT_EQ(passo.column(), ModeloDemonstracao::Valor);
    QLineEdit *editor = digitar(grade, valor("1111"), QStringLiteral("10"));
    ASSERT_NE(editor, nullptr);
    // Tab commits the amount and moves on just as Enter does.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grade->currentIndex(), valor("1112"));
    EXPECT_EQ(guardado("1111"), QStringLiteral("10.00 N"));

    // Digits typed on a code go nowhere: no editor opens and nothing is stored.
    const QModelIndex codigo = m->index(2, ModeloDemonstracao::Codigo);
    grade->setCurrentIndex(codigo);
    grade->setFocus();
    // The keys go to the grid itself, not to an editor, with a code cell current.
    QTest::keyClicks(grade, QStringLiteral("99"));
    EXPECT_EQ(grade->indexWidget(codigo), nullptr);
    EXPECT_EQ(texto(codigo), QStringLiteral("1111"));
    EXPECT_EQ(guardado("1111"), QStringLiteral("10.00 N"));
    capturar(host.get(), QStringLiteral("quadro11-codigo-da-conta"));
}

// Starts from amounts already sent (flag T) and checks that Cancelar restores both them and the
// untouched zero rows.
TEST_F(GradeBalancoUi, CancelPutsBackEveryAmountAndTotalAsOpened)
{
    // 300 in Imóveis and in both of its totals, all flagged T.
    sql(QStringLiteral("INSERT INTO PLANOCONTASVALOR (CD_OPER, DT_INIC_VIGN, ID_TIPO_PLANO, DT_INIC_VIGN_PLANO, CD_CONTA_REFERENCIA, "
                       "VL_CONTA_REFERENCIA, LG_ALTR_TRAM) VALUES ('345678', '2007-01-01', '20', '2001-01-01', '1210', 300, 'T'), "
                       "('345678', '2007-01-01', '20', '2001-01-01', '1200', 300, 'T'), "
                       "('345678', '2007-01-01', '20', '2001-01-01', '1900', 300, 'T')"));
    {
        auto host = abrir(QStringLiteral("A"));
        auto *grade = quadro->AdvStrGrdBalanco();
        digitarEConfirmar(grade, valor("1111"), QStringLiteral("50"));
        digitarEConfirmar(grade, valor("1210"), QStringLiteral("700"));
        // A row already sent is marked as changed, and so is every total it moves.
        EXPECT_EQ(guardado("1210"), QStringLiteral("700.00 A"));
        EXPECT_EQ(guardado("1900"), QStringLiteral("750.00 A"));
        // btnDesfaz is the Cancelar button: it closes the host with Rejected.
        QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
        EXPECT_FALSE(host->isVisible());
        EXPECT_EQ(host->result(), QDialog::Rejected);
    }
    // The host is destroyed at the end of the block above, so these reads see what was restored.
    EXPECT_EQ(guardado("1111"), QStringLiteral("0.00 N"));
    EXPECT_EQ(guardado("1110"), QStringLiteral("0.00 N"));
    EXPECT_EQ(guardado("1210"), QStringLiteral("300.00 T"));
    EXPECT_EQ(guardado("1900"), QStringLiteral("300.00 T"));
}

// Checks that a save refused because another station changed the statement keeps the typed amount
// or reloads it, depending on the answer.
TEST_F(GradeBalancoUi, AnAmountRefusedForAnotherStationsSaveStaysTypedUntilTheUserReloads)
{
    QList<DesvioMensagens::Chamada> caixas;
    int resposta = mrNao;
    // Records each message box and answers confirmations with `resposta` and any other box with
    // mrOk.
    DesvioMensagens desvio([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        return c.tipo == TipoMensagem::Confirmacao ? resposta : mrOk;
    });
    auto host = abrir(QStringLiteral("A"));
    ASSERT_NE(quadro, nullptr);
    auto *grade = quadro->AdvStrGrdBalanco();
    const QString caixaAntes = texto(valor("1111"));

    // Another station saves the same statement of the quarter.
    auto outra = ConexaoBanco::abrir(home.filePath(QStringLiteral("Kelpa.db")));
    DemonstracaoContabil estacaoB(outra->db(), oper, QDate(2007, 1, 1), QLatin1Char('A'));
    estacaoB.carregar();
    // The station name is set only around the other station's write, so the refusal names SALA-2.
    qputenv("KELPA_ESTACAO", "SALA-2");
    estacaoB.digitar(estacaoB.indice(QStringLiteral("1112")), QStringLiteral("7,00"));
    qunsetenv("KELPA_ESTACAO");

    // Refused and told; with "Não" the cell keeps what was typed, and nothing is stored.
    digitarEConfirmar(grade, valor("1111"), QStringLiteral("55"));
    // Lets any queued boxes run before they are counted.
    QCoreApplication::processEvents();
    // Two boxes: a notice that names the other station, then the question about reloading.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_TRUE(caixas.at(0).texto.startsWith(QStringLiteral("Os dados deste quadro foram alterados em outra estação.")));
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("SALA-2"))) << caixas.at(0).texto.toStdString();
    EXPECT_EQ(caixas.at(1).tipo, TipoMensagem::Confirmacao);
    // With "Não", the cell keeps the raw "55" as typed, without formatting.
    EXPECT_EQ(texto(valor("1111")), QStringLiteral("55"));
    EXPECT_EQ(quadro->modelo()->data(valor("1111"), Qt::EditRole).toString(), QStringLiteral("55"));
    EXPECT_EQ(guardado("1111"), QStringLiteral("0.00 N"));
    // The other station's 7.00 is stored, while this station's amount is not.
    EXPECT_EQ(guardado("1112"), QStringLiteral("7.00 N"));
    capturar(host.get(), QStringLiteral("demonstracao-conflito-mantido"));

    // Typed again and refused again; "Sim" now shows what is stored instead.
    resposta = mrSim;
    caixas.clear();
    digitarEConfirmar(grade, valor("1111"), QStringLiteral("66"));
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.size(), 2);
    // "Sim" reloads the statement: Caixa shows its opening text again, and Bancos shows the other
    // station's 7,00.
    EXPECT_EQ(texto(valor("1111")), caixaAntes);
    EXPECT_EQ(texto(valor("1112")), QStringLiteral("7,00"));
    // Read again, the amount goes through.
    caixas.clear();
    // After the reload no box appears, and the amount is formatted and stored.
    digitarEConfirmar(quadro->AdvStrGrdBalanco(), valor("1111"), QStringLiteral("66"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(texto(valor("1111")), QStringLiteral("66,00"));
    EXPECT_EQ(guardado("1111"), QStringLiteral("66.00 N"));
}

// Checks that Confirmar refuses a liabilities total of zero or below, saves a positive one, and
// that the amounts load again after a restart.
TEST_F(GradeBalancoUi, ConfirmChecksTheTotalAndTheAmountsSurviveARestart)
{
    QList<DesvioMensagens::Chamada> mensagens;
    // Answers every box with mrOk and keeps each one for the checks.
    DesvioMensagens desvio([&mensagens](const DesvioMensagens::Chamada &c) {
        mensagens << c;
        return mrOk;
    });
    {
        auto host = abrir(QStringLiteral("P"));
        EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 12: Balanço Patrimonial Passivo"));
        // Nothing typed: "Confirmar" waits for a change.
        EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
        // Typing 0 over a stored 0 is no change, so Confirmar stays disabled.
        digitarEConfirmar(quadro->AdvStrGrdBalanco(), valor("2100"), QStringLiteral("0"));
        EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
        // -10 enables Confirmar, but it makes Total do Passivo -10, which is refused.
        digitarEConfirmar(quadro->AdvStrGrdBalanco(), valor("2100"), QStringLiteral("-10"));
        ASSERT_TRUE(quadro->btnConfirmar()->isEnabled());
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens.last().texto, QStringLiteral("Total do Passivo NÃO pode ser menor ou igual a ZERO."));
        EXPECT_EQ(mensagens.last().tipo, TipoMensagem::Erro);
        // After the error the host stays open for correction.
        EXPECT_TRUE(host->isVisible());

        digitarEConfirmar(quadro->AdvStrGrdBalanco(), valor("2100"), QStringLiteral("4.321,09"));
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(mensagens.last().texto, QStringLiteral("Dados Gravados com sucesso..."));
        EXPECT_EQ(host->result(), QDialog::Accepted);
    }
    // After a restart the amounts are read from the database, not from the model that was closed.
    reiniciar();
    auto host = abrir(QStringLiteral("P"));
    EXPECT_EQ(texto(valor("2100")), QStringLiteral("4.321,09"));
    EXPECT_EQ(texto(valor("2900")), QStringLiteral("4.321,09"));
}

// Checks that an older quarter is read-only until the user answers Sim to editing it.
TEST_F(GradeBalancoUi, AnOlderQuarterIsReadOnlyUntilTheUserChoosesToEditIt)
{
    int resposta = mrNao;
    // Every box gets the current `resposta`.
    DesvioMensagens desvio([&resposta](const auto &) { return resposta; });
    auto host = abrir(QStringLiteral("R"));
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 13: Demonstrações do Resultado do Exercício"));
    // The newest quarter can be deleted, and editing does not apply to it because it is already
    // editable.
    EXPECT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->btnEditaPeriodo()->isEnabled());

    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the quarter
    // change.
    quadro->cbxPeriodo()->setCurrentIndex(1);
    emit quadro->cbxPeriodo()->activated(1);
    // Index 1 is the quarter before, starting 2006-10-01.
    EXPECT_EQ(estado.dtVigencia(), QDate(2006, 10, 1));
    EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
    EXPECT_TRUE(quadro->btnEditaPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->modelo()->flags(valor("3100")) & Qt::ItemIsEditable);
    // Typing on a read-only cell opens nothing.
    EXPECT_EQ(digitar(quadro->AdvStrGrdBalanco(), valor("3100"), QStringLiteral("9")), nullptr);

    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton); // answered no
    EXPECT_FALSE(quadro->modelo()->flags(valor("3100")) & Qt::ItemIsEditable);
    resposta = mrSim;
    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
    // Once editing is granted, the button turns off.
    EXPECT_TRUE(quadro->modelo()->flags(valor("3100")) & Qt::ItemIsEditable);
    EXPECT_FALSE(quadro->btnEditaPeriodo()->isEnabled());
    digitarEConfirmar(quadro->AdvStrGrdBalanco(), valor("3200"), QStringLiteral("250"));
    // Resultado Líquido is 0 in Receitas - 250 in Despesas = -250.
    EXPECT_EQ(texto(valor("3900")), QStringLiteral("-250,00"));
    // The amount is stored in the older quarter, not the newest.
    EXPECT_EQ(guardado("3200", QStringLiteral("2006-10-01")), QStringLiteral("-250.00 N"));
}

// Checks that adding a quarter creates all its value rows, restores the unconfirmed amounts of the
// quarter left, and can be undone.
TEST_F(GradeBalancoUi, ANewQuarterGetsEveryValueRowAndTheQuarterLeftIsPutBack)
{
    // The amount typed is not kept ("Não"); the new quarter is wanted ("Sim").
    DesvioMensagens desvio([](const DesvioMensagens::Chamada &c) {
        // Only the save prompt gets "Não"; every other box gets "Sim".
        return c.texto == QStringLiteral("Deseja gravar as alterações?") ? mrNao : mrSim;
    });
    auto host = abrir(QStringLiteral("A"));
    const int trimestres = quadro->cbxPeriodo()->count();
    digitarEConfirmar(quadro->AdvStrGrdBalanco(), valor("1111"), QStringLiteral("80"));
    QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
    // First the save prompt for the pending Caixa amount, then the question about the quarter to
    // add.
    ASSERT_EQ(desvio.chamadas().size(), 2);
    EXPECT_EQ(desvio.chamadas().first().texto, QStringLiteral("Deseja gravar as alterações?"));
    EXPECT_EQ(desvio.chamadas().last().texto, QStringLiteral("Incluir 2º Trimestre de 2007 ?"));
    ASSERT_EQ(quadro->cbxPeriodo()->count(), trimestres + 1);
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("2º Trimestre de 2007"));
    EXPECT_EQ(estado.dtVigencia(), QDate(2007, 4, 1));
    // Chart rows of the three statements, cash-flow and ages-of-balance rows, all zero.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-04-01'")).toInt(), 15);
    EXPECT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM TB_FluxoCaixaValor WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-04-01'")).toInt(), 30);
    EXPECT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM TB_IdadeSaldoValor WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-04-01'")).toInt(), 60);
    EXPECT_EQ(texto(valor("1900")), QStringLiteral("0,00"));
    // The amount typed but not confirmed in the quarter left went back.
    EXPECT_EQ(guardado("1111"), QStringLiteral("0.00 N"));
    EXPECT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());

    // And the newest can go again.
    QTest::mouseClick(quadro->btnExcluiPeriodo(), Qt::LeftButton);
    EXPECT_EQ(quadro->cbxPeriodo()->count(), trimestres);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PLANOCONTASVALOR WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-04-01'")).toInt(), 0);
}

// Checks that an exempt operator sees the notice in place of the grid, and that an incomplete
// registration is reported before that.
TEST_F(GradeBalancoUi, AnExemptOperatorSeesTheNoticeInsteadOfTheStatement)
{
    // A sponsored self-insured plan: exempt.
    sql(QStringLiteral("UPDATE CADASTRO SET CD_SOCI = 'S', CD_NATZ_JURD = 'ASSOC', CD_MODL = 'AUTOG', CD_SUBM = 'PATRS' "
                       "WHERE CD_OPER = '345678'"));
    TfrmPrincipal principal(estado, dados);
    // Keeps each notice in `avisos` and still shows it through the main window.
    contexto.exibeAviso = [this, &principal](QWidget *sobre, const QString &t) {
        avisos << t;
        principal.ExibeAviso(sobre, t);
    };
    auto host = abrir(QStringLiteral("A"));
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.last(), ServicosOperadora::MensagemDispensa(QStringLiteral("AUTOG")));
    EXPECT_EQ(quadro->avisoExibido(), avisos.last());
    EXPECT_FALSE(quadro->AdvStrGrdBalanco()->isVisible());
    EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
    EXPECT_FALSE(quadro->cbxPeriodo()->isVisible());
    // With the notice shown, no statement is loaded.
    EXPECT_EQ(quadro->demonstracao(), nullptr);
    capturar(host.get(), QStringLiteral("quadro11-dispensada"));

    // Without a complete registration the quadro says so first.
    sql(QStringLiteral("UPDATE DADOSPESSOAS SET CD_CEP = NULL WHERE CD_OPER = '345678' AND ID_PSOA = 0"));
    // Opening a second host moves `quadro` to it.
    auto outro = abrir(QStringLiteral("A"));
    // The message contains a \r inside it.
    EXPECT_EQ(avisos.last(), QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro."));
}

// Checks that with no quarters recorded, the quadro falls back to the first quarter from
// Periodos::PrimeiroTrimestre and builds its rows.
TEST_F(GradeBalancoUi, AnOperatorWithoutQuartersGetsTheQuarterOfItsEarliestRegistration)
{
    // Deleting this operator's QUADRORECEITASDESPESASUF rows leaves no quarter to list.
    sql(QStringLiteral("DELETE FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '345678'"));
    auto host = abrir(QStringLiteral("A"));
    const QDate primeiro = Periodos::PrimeiroTrimestre(db(), oper);
    ASSERT_EQ(quadro->cbxPeriodo()->count(), 1);
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), Periodos::TextoTrimestre(primeiro));
    // The fallback quarter gets the 10 asset rows of the synthetic chart.
    EXPECT_EQ(quadro->modelo()->rowCount(), 10);
}

namespace {

// No SetUp override, so these tests run on the demo database as it ships.
class DemonstracoesDemoUi : public QuadroEconomicoTeste
{
};

} // namespace

// Checks, on the demo data, that every computed total equals the sum of its direct children and
// that assets equal liabilities.
TEST_F(DemonstracoesDemoUi, TheDemoStatementsBalanceOnScreen)
{
    QMap<QString, QString> totais;
    for (const QString &tipo : {QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("R")}) {
        // Quarter 0 is the newest (2007), and 1 is the 2006-10-01 quarter, chosen through the
        // combo.
        for (int trimestre = 0; trimestre < 2; ++trimestre) {
            TfrmExibeQuadro host(contexto, 16, tipo);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            auto *quadro = qobject_cast<TframeGridBalanco *>(host.quadro());
            ASSERT_NE(quadro, nullptr);
            if (trimestre == 1) {
                quadro->cbxPeriodo()->setCurrentIndex(1);
                emit quadro->cbxPeriodo()->activated(1);
                ASSERT_EQ(estado.dtVigencia(), QDate(2006, 10, 1));
            }
            const DemonstracaoContabil *d = quadro->demonstracao();
            ASSERT_NE(d, nullptr);
            // Each statement type needs a total row, reported by linhaTotal.
            const int linhaTotal = d->linhaTotal();
            ASSERT_GE(linhaTotal, 0) << tipo.toStdString();
            const QModelIndex total = quadro->modelo()->index(linhaTotal, ModeloDemonstracao::Valor);
            // Keyed by type and quarter, for example "A0", for the balance checks after the loops.
            totais.insert(tipo + QString::number(trimestre), texto(total));
            // Every computed account shows the sum of its children.
            for (int i = 0; i < d->contas().size(); ++i) {
                const ContaDemonstracao &c = d->contas().at(i);
                if (c.editavel())
                    continue;
                Moeda soma;
                bool temFilhos = false;
                for (const ContaDemonstracao &f : d->contas())
                    if (f.compoe == c.referencia) {
                        soma += f.valor;
                        temFilhos = true;
                    }
                if (temFilhos) {
                    EXPECT_EQ(c.valor, soma) << c.referencia.toStdString();
                }
            }
            // Screenshot name from the quadro number (11, 12, 13) and the quarter's year.
            const QString nome = QStringLiteral("quadro%1-demo-%2").arg(tipo == u'A' ? 11 : tipo == u'P' ? 12 : 13).arg(trimestre == 0 ? 2007 : 2006);
            capturar(&host, nome);
            // Scrolls so the total row is visible in the second capture.
            quadro->AdvStrGrdBalanco()->scrollTo(total);
            capturar(&host, nome + QStringLiteral("-total"));
        }
    }
    // Assets equal liabilities in both quarters; the result is not zero.
    EXPECT_EQ(totais.value(QStringLiteral("A0")), totais.value(QStringLiteral("P0")));
    EXPECT_EQ(totais.value(QStringLiteral("A1")), totais.value(QStringLiteral("P1")));
    EXPECT_NE(totais.value(QStringLiteral("R0")), QStringLiteral("0,00"));
}

namespace {

// A quadro to open: host number, statement type (empty when the quadro has none), and the text
// expected on the first printed page.
struct QuadroImpresso {
    int numero;
    const char *tipoConta;
    const char *titulo; // what the first page of the preview names
};

// Number 16 hosts the three statements by type; 78, 79 and 9 need no type.
const QuadroImpresso quadrosImpressos[] = {
    {16, "A", "Quadro 11"}, {16, "P", "Quadro 12"}, {16, "R", "Quadro 13"},
    {78, "", "Quadro 15"},  {79, "", "Quadro 15A"}, {9, "", "Quadro 8"},
};

} // namespace

// Checks that each quadro prints a preview whose first page names the quadro and the selected 2007
// quarter.
TEST_F(DemonstracoesDemoUi, EveryQuadroPrintsTheQuarterSelected)
{
    for (const QuadroImpresso &q : quadrosImpressos) {
        SCOPED_TRACE(q.titulo);
        TfrmExibeQuadro host(contexto, q.numero, QString::fromLatin1(q.tipoConta));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QPushButton *imprimir = host.quadro()->btnImprimir();
        ASSERT_TRUE(imprimir->isVisible());
        ASSERT_TRUE(imprimir->isEnabled());
        QString primeiraPagina;
        qsizetype paginas = 0;
        // Runs on the preview when it opens modally, reads its page count and first-page text, and
        // closes any modal so the click can return.
        quandoAbrirModal([&](QWidget *modal) {
            if (auto *previa = qobject_cast<VisualizadorRelatorio *>(modal)) {
                paginas = previa->documento().totalPaginas();
                if (paginas > 0)
                    primeiraPagina = previa->documento().textosDaPagina(0).join(u'\n');
            }
            modal->close();
        });
        QTest::mouseClick(imprimir, Qt::LeftButton);
        EXPECT_GT(paginas, 0);
        EXPECT_TRUE(primeiraPagina.contains(QString::fromLatin1(q.titulo))) << primeiraPagina.toStdString();
        EXPECT_TRUE(primeiraPagina.contains(QStringLiteral("2007"))) << primeiraPagina.toStdString();
    }
}

// With the exempt registration, every quadro in the table hides its print button.
TEST_F(DemonstracoesDemoUi, AQuadroShownAsANoticePrintsNothing)
{
    sql(QStringLiteral("UPDATE CADASTRO SET CD_SOCI = 'S', CD_NATZ_JURD = 'ASSOC', CD_MODL = 'AUTOG', CD_SUBM = 'PATRS' "
                       "WHERE CD_OPER = '345678'"));
    for (const QuadroImpresso &q : quadrosImpressos) {
        SCOPED_TRACE(q.titulo);
        TfrmExibeQuadro host(contexto, q.numero, QString::fromLatin1(q.tipoConta));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_FALSE(host.quadro()->btnImprimir()->isVisible());
    }
}

// Checks that each main-window action opens the quadro with the expected title.
TEST_F(DemonstracoesDemoUi, TheMainWindowsActionsOpenTheseQuadros)
{
    // Points the program at the test's home so that iniciar reads the operator written just below.
    CaminhosPrograma::definirHome(home.path());
    Configuracao::gravar(ini(), QStringLiteral("Operadora"), oper);
    TfrmPrincipal principal(estado, dados);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    ASSERT_TRUE(principal.iniciar());
    ContextoQuadro doPrograma{estado, dados, [&principal](QWidget *sobre, const QString &t) { principal.ExibeAviso(sobre, t); }};
    // The opener builds each host from the program's own context and runs it modally.
    principal.setAbreQuadro([&doPrograma](int numero, const QString &tipoConta, QWidget *pai) {
        TfrmExibeQuadro host(doPrograma, numero, tipoConta, pai);
        return host.exec();
    });
    const QList<QPair<QString, QString>> acoes{
        {QStringLiteral("actBalancoAtivo"), QStringLiteral("Quadro 11: Balanço Patrimonial Ativo")},
        {QStringLiteral("actBalancoPassivo"), QStringLiteral("Quadro 12: Balanço Patrimonial Passivo")},
        {QStringLiteral("actResultadoPeriodo"), QStringLiteral("Quadro 13: Demonstrações do Resultado do Exercício")},
        {QStringLiteral("actFluxoCaixa"), QStringLiteral("Quadro 15: Fluxo de Caixa")},
        {QStringLiteral("actDistribIdadeSaldo"), QStringLiteral("Quadro 15A: Distribuição por Idade de Saldos")},
        {QStringLiteral("actReceitasPlanos"), QStringLiteral("Quadro 8: Contraprestações Líquidas do Trimestre")},
        {QStringLiteral("actProvisoesTecnicas"), QStringLiteral("Quadro 14: Provisões Técnicas")},
        {QStringLiteral("actAtivosVinculados"), QStringLiteral("Quadro 14A: Ativos Vinculados")},
        {QStringLiteral("actLucrosPrejuizos"), QStringLiteral("Quadro 16: Lucros ou Prejuízos")},
        {QStringLiteral("ActInfoGerais"), QStringLiteral("Informações Gerais")},
    };
    for (const auto &[acao, titulo] : acoes) {
        QString aberto;
        // Takes the title from the opened host, or leaves it empty if the modal is something else,
        // then closes it with Escape.
        quandoAbrirModal([&aberto](QWidget *modal) {
            if (auto *host = qobject_cast<TfrmExibeQuadro *>(modal))
                aberto = host->quadro() ? host->quadro()->titulo() : QString();
            QTest::keyClick(modal, Qt::Key_Escape); // Cancel
        });
        principal.acao(acao)->trigger();
        EXPECT_EQ(aberto, titulo) << acao.toStdString();
    }
    // Clears the home path so later tests do not inherit it.
    CaminhosPrograma::definirHome({});
}
