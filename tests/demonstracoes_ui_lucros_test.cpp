// Quadro 16 in its host, driven with real keys on the demo operator: the year's
// movement ending on the liabilities' accumulated results, the totals following the
// typing, the signs checked before one write, Cancelar and a refused write leaving
// the database as it was, the previous year's balance typed only where it belongs,
// the notices, and the printed Quadro 16 from kelpa-cli.

#include "demonstracoes_ui_apoio.h"

#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "apoio/TextoPdf.h"

#include "quadros/demonstracoes/LucrosPrejuizos.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/demonstracoes/ui/ModeloLucrosPrejuizos.h"
#include "quadros/demonstracoes/ui/TfraImpressaoTrimestre.h"
#include "quadros/demonstracoes/ui/TfraLucrosPrejuizos.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

using M = ModeloLucrosPrejuizos;

class LucrosPrejuizosUi : public QuadroTrimestralTeste
{
protected:
    // Opens quadro 77 in its host, on the quarter `abrir` picks when no name is given, otherwise
    // on the named quarter through `abrirEm`. The check is EXPECT_NE rather than ASSERT_NE because
    // GoogleTest's ASSERT macros only work in functions returning void, so every caller repeats
    // ASSERT_NE before it touches the quadro.
    std::unique_ptr<TfrmExibeQuadro> abrir16(TfraLucrosPrejuizos *&quadro, const QString &trimestre = {})
    {
        auto host = trimestre.isEmpty() ? abrir(77, quadro) : abrirEm(77, quadro, trimestre);
        EXPECT_NE(quadro, nullptr);
        return host;
    }
    QString movimento(int ano, int trimestre, const char *item) const
    {
        // Concatenating the amount with LG_ALTR_TRAM lets one string check both. An untouched item
        // of the demo reads "0.0N" and a written deduction of 150 reads "-150.0N". The item code
        // is spliced into the SQL, so callers pass fixed literals such as "01" or "04".
        return escalar(QStringLiteral("SELECT VL_ITEM_SALDO || LG_ALTR_TRAM FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = '345678' "
                                      "AND NR_ANO = %1 AND NR_TRIMESTRE = %2 AND CD_ITEM_SALDO = '%3'")
                           .arg(ano)
                           .arg(trimestre)
                           .arg(QLatin1String(item)))
            .toString();
    }
    QString saldoDoAno(int ano) const
    {
        // GROUP_CONCAT joins every row of that year with commas. A single balance reads as
        // "1134201.22N", while a duplicated row would read as two comma-separated entries and fail
        // the equality checks. With no row at all the result is null and the string comes back
        // empty.
        return escalar(QStringLiteral("SELECT GROUP_CONCAT(VL_SALDO_FINAL_ANO || LG_ALTR_TRAM) FROM SALDOACUMULADOANO "
                                      "WHERE CD_OPER = '345678' AND NR_ANO = %1")
                           .arg(ano))
            .toString();
    }
    // "Confirmar" clicked, answering every message with Ok: the one message it shows.
    static DesvioMensagens::Chamada confirmar(TfraLucrosPrejuizos *quadro)
    {
        // Every message box is answered with mrOk, but only while this object lives. The call
        // records are read before the function returns, and `value(0)` gives an empty Chamada when
        // nothing was shown, so a missing message fails on its text instead of crashing.
        DesvioMensagens mensagens([](const auto &) { return mrOk; });
        // The click runs the slot synchronously, so any message it shows has already been recorded
        // when the size check runs.
        QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(mensagens.chamadas().size(), 1);
        return mensagens.chamadas().value(0);
    }
    // Shortcuts to the two value columns of a row. The rows themselves come from the model's
    // `linhaItem`, `linhaMovimento` and `linhaSaldoAtual`, never from fixed numbers.
    static QModelIndex acumulado(const M *m, int linha) { return m->index(linha, M::Acumulado); }
    static QModelIndex noTrimestre(const M *m, int linha) { return m->index(linha, M::Trimestre); }
};

} // namespace

TEST_F(LucrosPrejuizosUi, TheNewestQuarterEndsOnTheLiabilitiesAccumulatedResults)
{
    TfraLucrosPrejuizos *quadro = nullptr;
    auto host = abrir16(quadro);
    ASSERT_NE(quadro, nullptr);
    M *m = quadro->modelo();
    // With Fatal mode, the tester checks the model's consistency on every signal it emits for the
    // rest of the test and aborts at the first breach.
    QAbstractItemModelTester testador(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 16: Lucros ou Prejuízos"));
    EXPECT_EQ(quadro->gbxPeriodo()->title(), QStringLiteral("Trimestre:"));
    // The demo operator has two quarters, 4º of 2006 and 1º of 2007, and the frame opens on the
    // newer one.
    ASSERT_EQ(quadro->cbxPeriodo()->count(), 2);
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("1º Trimestre de 2007"));
    EXPECT_EQ(m->headerData(M::Trimestre, Qt::Horizontal).toString(), QStringLiteral("No Trimestre"));
    EXPECT_EQ(m->headerData(M::Acumulado, Qt::Horizontal).toString(), QStringLiteral("ACUMULADO"));
    ASSERT_EQ(m->rowCount(), 11);
    EXPECT_EQ(texto(m->index(m->linhaItem(0), M::Descricao)), QStringLiteral("(-) Lucros distribuídos"));
    EXPECT_TRUE(m->index(m->linhaItem(0), M::Descricao).data(Qt::ToolTipRole).toString().contains(QStringLiteral("sócios")));

    // The balance of 31/12/2006 plus the quarter's net result is Quadro 12's line.
    EXPECT_EQ(texto(m->indiceSaldoAnterior()), QStringLiteral("1.134.201,22"));
    EXPECT_TRUE(m->indiceSaldoAnterior().data(Qt::ToolTipRole).toString().contains(QStringLiteral("2518; ou 2618; ou 2718")));
    // Item 3 carries the quarter's net result. With no other movement, the quarter column, the
    // accumulated column and the movement line all show the same 649.900,14.
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(3))), QStringLiteral("649.900,14"));
    EXPECT_EQ(texto(acumulado(m, m->linhaItem(3))), QStringLiteral("649.900,14"));
    EXPECT_EQ(texto(noTrimestre(m, m->linhaMovimento())), QStringLiteral("649.900,14"));
    // Worked: 1.134.201,22 of the previous balance plus 649.900,14 of movement gives 1.784.101,36.
    EXPECT_EQ(texto(acumulado(m, m->linhaSaldoAtual())), QStringLiteral("1.784.101,36"));
    // The stored value of liability account 25018 in force from 2007-01-01 must be the same figure
    // as the computed final balance, compared through Moeda's own formatting.
    const Moeda passivo = Moeda::doBanco(escalar(QStringLiteral(
        "SELECT VL_CONTA_REFERENCIA FROM PLANOCONTASVALOR WHERE CD_OPER = '345678' AND DT_INIC_VIGN = '2007-01-01' "
        "AND CD_CONTA_REFERENCIA = '25018'")));
    EXPECT_EQ(texto(acumulado(m, m->linhaSaldoAtual())), passivo.texto());
    EXPECT_TRUE(acumulado(m, m->linhaSaldoAtual()).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Quadro 12")));

    // The newest quarter is open for typing, starting on the previous year's balance.
    EXPECT_TRUE(m->indiceSaldoAnterior().flags() & Qt::ItemIsEditable);
    // Only the quarter's input cells can be edited. The accumulated column and the final balance
    // are always computed.
    EXPECT_TRUE(m->indiceItem(0).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(acumulado(m, m->linhaItem(0)).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(acumulado(m, m->linhaSaldoAtual()).flags() & Qt::ItemIsEditable);
    // The cursor starts on the previous balance because, in this quarter, that cell is the first
    // one open for typing.
    EXPECT_EQ(quadro->grade()->currentIndex(), m->indiceSaldoAnterior());
    // Confirmar stays disabled until something is typed.
    EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
    EXPECT_TRUE(quadro->btnImprimir()->isVisible());
    // The newest quarter is already open, so it can be deleted but not "edited". The older quarter
    // below shows the reverse.
    EXPECT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->btnEditaPeriodo()->isEnabled());
    capturar(host.get(), QStringLiteral("quadro16-2007-demo"));

    // The older quarter: the year 2006 of the demo, read-only until the user asks to edit it.
    escolher(quadro, QStringLiteral("4º Trimestre de 2006"));
    // Worked for 4º/2006: 644.851,44 plus a movement of 489.349,78 (the figure the printed form
    // shows) gives 1.134.201,22. That is the previous balance of 2007.
    EXPECT_EQ(texto(m->indiceSaldoAnterior()), QStringLiteral("644.851,44"));
    EXPECT_EQ(texto(acumulado(m, m->linhaItem(0))), QStringLiteral("-150.000,00"));
    // Negative amounts are painted red through ForegroundRole.
    EXPECT_EQ(m->index(m->linhaItem(0), M::Acumulado).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(texto(acumulado(m, m->linhaSaldoAtual())), QStringLiteral("1.134.201,22"));
    EXPECT_FALSE(m->indiceItem(0).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(m->indiceSaldoAnterior().flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(quadro->btnEditaPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
    capturar(host.get(), QStringLiteral("quadro16-2006-demo"));
    // After `editar`, the older quarter accepts typing. Because this is the operator's first
    // quarter of 2006, the previous balance opens too.
    editar(quadro);
    EXPECT_TRUE(m->indiceItem(0).flags() & Qt::ItemIsEditable);
    // The operator's first quarter of 2006: the closing balance of 2005 is typed here.
    EXPECT_TRUE(m->indiceSaldoAnterior().flags() & Qt::ItemIsEditable);
}

TEST_F(LucrosPrejuizosUi, TheTotalsFollowTheTypingAndConfirmChecksTheSignsBeforeWritingInOneGo)
{
    TfraLucrosPrejuizos *quadro = nullptr;
    auto host = abrir16(quadro);
    ASSERT_NE(quadro, nullptr);
    M *m = quadro->modelo();
    GradeValores *grade = quadro->grade();
    // digitarEConfirmar types the text and presses Enter, so the value is committed to the model,
    // though not to the database.
    digitarEConfirmar(grade, m->indiceSaldoAnterior(), QStringLiteral("1.000.000"));
    // Enter goes on down the quarter's column.
    EXPECT_EQ(grade->currentIndex(), m->indiceItem(0));
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
    // 150 typed into a "(-)" item is a deduction of 150: as the user types, the totals
    // already show it taken off.
    QLineEdit *editor = digitar(grade, m->indiceItem(0), QStringLiteral("150"));
    ASSERT_NE(editor, nullptr);
    // Worked: 1.000.000,00 plus 649.900,14, less 150 for the "(-)" item, gives 1.649.750,14. The
    // movement becomes 649.900,14 - 150 = 649.750,14.
    EXPECT_EQ(texto(acumulado(m, m->linhaSaldoAtual())), QStringLiteral("1.649.750,14"));
    EXPECT_EQ(texto(noTrimestre(m, m->linhaMovimento())), QStringLiteral("649.750,14"));
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
    capturar(host.get(), QStringLiteral("quadro16-digitando"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Once committed, the typed 150 is held and shown as -150,00, because the sign comes from the
    // item's "(-)" kind.
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(0))), QStringLiteral("-150,00"));
    EXPECT_EQ(m->indiceItem(0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(texto(acumulado(m, m->linhaItem(0))), QStringLiteral("-150,00"));
    EXPECT_EQ(texto(noTrimestre(m, m->linhaMovimento())), QStringLiteral("649.750,14"));
    EXPECT_EQ(texto(acumulado(m, m->linhaMovimento())), QStringLiteral("649.750,14"));
    EXPECT_EQ(texto(acumulado(m, m->linhaSaldoAtual())), QStringLiteral("1.649.750,14"));
    // Nothing is stored before "Confirmar".
    EXPECT_EQ(movimento(2007, 1, "01"), QStringLiteral("0.0N"));

    // A "(+)" item typed negative is still refused by the confirmation, with nothing written.
    digitarEConfirmar(grade, m->indiceItem(2), QStringLiteral("-5"));
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(2))), QStringLiteral("-5,00"));
    // `concluido` is the signal that closes the form. While the spy stays empty, the quadro is
    // still open.
    QSignalSpy concluido(quadro, &TfraModeloQuadroPeriodo::concluido);
    const DesvioMensagens::Chamada sinal = confirmar(quadro);
    EXPECT_EQ(sinal.texto, QStringLiteral("O valor do item (+) Reversão de Reservas deve ser POSITIVO"));
    EXPECT_EQ(sinal.tipo, TipoMensagem::Erro);
    EXPECT_TRUE(concluido.isEmpty());
    EXPECT_EQ(movimento(2007, 1, "01"), QStringLiteral("0.0N"));
    // The 1.000.000 typed into the previous balance is not in SALDOACUMULADOANO either, so the
    // refusal wrote nothing to either table.
    EXPECT_EQ(saldoDoAno(2006), QStringLiteral("1134201.22N"));
    // The refusal leaves the typed values in the grid, so the user can correct just the offending
    // item.
    EXPECT_EQ(texto(acumulado(m, m->linhaItem(0))), QStringLiteral("-150,00"));

    // With the offending item at zero, the same confirmation passes.
    digitarEConfirmar(grade, m->indiceItem(2), QStringLiteral("0"));
    const DesvioMensagens::Chamada gravado = confirmar(quadro);
    EXPECT_EQ(gravado.texto, QStringLiteral("Dados Gravados com sucesso..."));
    EXPECT_EQ(gravado.tipo, TipoMensagem::Informacao);
    ASSERT_EQ(concluido.size(), 1);
    // The signal carries QDialog::Accepted as its first argument.
    EXPECT_EQ(concluido.first().first().toInt(), QDialog::Accepted);
    // All three rows are written by one confirmation. These are item 01's deduction, item 04's
    // unchanged result written back as it was, and the 2006 closing balance replaced by the typed
    // 1.000.000.
    EXPECT_EQ(movimento(2007, 1, "01"), QStringLiteral("-150.0N"));
    EXPECT_EQ(movimento(2007, 1, "04"), QStringLiteral("649900.14N"));
    EXPECT_EQ(saldoDoAno(2006), QStringLiteral("1000000.0N"));
}

TEST_F(LucrosPrejuizosUi, CancelWritesNothingAndARefusedWriteKeepsTheQuadroOpenWithWhatWasTyped)
{
    TfraLucrosPrejuizos *quadro = nullptr;
    auto host = abrir16(quadro);
    ASSERT_NE(quadro, nullptr);
    M *m = quadro->modelo();
    // Typed and committed in the grid only; the database still holds 649.900,14 for this item.
    digitarEConfirmar(quadro->grade(), m->indiceItem(3), QStringLiteral("500"));
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(3))), QStringLiteral("500,00"));
    // The SQLite trigger aborts every update of the quarterly table with its own message, so the
    // write made by Confirmar fails at the database.
    sql(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON SALDOACUMULADOTRIMESTRE BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    QSignalSpy concluido(quadro, &TfraModeloQuadroPeriodo::concluido);
    const DesvioMensagens::Chamada erro = confirmar(quadro);
    // The message starts with the program's fixed words, whose line break is "\r", and then
    // carries the database's own words.
    EXPECT_TRUE(erro.texto.startsWith(QStringLiteral("Houve erro na gravação.\rTente novamente...")));
    EXPECT_TRUE(erro.texto.contains(QStringLiteral("disco cheio")));
    EXPECT_EQ(erro.tipo, TipoMensagem::Erro);
    EXPECT_TRUE(concluido.isEmpty());
    // After the failure, the quadro stays open with the typed 500,00, and the stored amount is
    // still the old one.
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(3))), QStringLiteral("500,00"));
    EXPECT_EQ(movimento(2007, 1, "04"), QStringLiteral("649900.14N"));

    // btnDesfaz is the Cancelar button. It closes the form with Rejected and writes nothing, so
    // both tables keep their earlier values.
    QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
    ASSERT_EQ(concluido.size(), 1);
    EXPECT_EQ(concluido.first().first().toInt(), QDialog::Rejected);
    EXPECT_EQ(movimento(2007, 1, "04"), QStringLiteral("649900.14N"));
    EXPECT_EQ(saldoDoAno(2006), QStringLiteral("1134201.22N"));
}

TEST_F(LucrosPrejuizosUi, ANewQuarterAccumulatesTheYearAndKeepsTheBalanceOfItsFirstQuarter)
{
    TfraLucrosPrejuizos *quadro = nullptr;
    auto host = abrir16(quadro);
    ASSERT_NE(quadro, nullptr);
    {
        // The inclusion asks "Incluir ... ?" and is answered Sim. The block limits the diversion
        // to this one click.
        DesvioMensagens sim([](const auto &) { return mrSim; });
        QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
        ASSERT_EQ(sim.chamadas().size(), 1);
        EXPECT_EQ(sim.chamadas().first().texto, QStringLiteral("Incluir 2º Trimestre de 2007 ?"));
    }
    // The new quarter joins the list as the third entry and becomes the one shown.
    EXPECT_EQ(quadro->cbxPeriodo()->count(), 3);
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("2º Trimestre de 2007"));
    // The new quarter has its items and the rows of the other quadros.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                     "AND DT_INIC_VIGN = '2007-04-01'")).toInt(), 1);
    M *m = quadro->modelo();
    // The balance of 2006 was typed in the first quarter: here it is only shown, without its hint.
    EXPECT_EQ(texto(m->indiceSaldoAnterior()), QStringLiteral("1.134.201,22"));
    EXPECT_FALSE(m->indiceSaldoAnterior().flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(m->indiceSaldoAnterior().data(Qt::ToolTipRole).isValid());
    // With the previous balance locked, the cursor starts on the first item.
    EXPECT_EQ(quadro->grade()->currentIndex(), m->indiceItem(0));
    // The new quarter starts at zero, while its accumulated column still holds the 649.900,14 of
    // the first quarter.
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(3))), QStringLiteral("0,00"));
    EXPECT_EQ(texto(acumulado(m, m->linhaItem(3))), QStringLiteral("649.900,14"));
    digitarEConfirmar(quadro->grade(), m->indiceItem(3), QStringLiteral("1234,567"));
    // Worked: "1234,567" keeps two decimals by dropping the third, so it becomes 1.234,56, not a
    // rounded 1.234,57.
    EXPECT_EQ(texto(noTrimestre(m, m->linhaItem(3))), QStringLiteral("1.234,56"));
    // Worked: 649.900,14 + 1.234,56 = 651.134,70 accumulated, and 1.134.201,22 + 651.134,70 =
    // 1.785.335,92 as the final balance.
    EXPECT_EQ(texto(acumulado(m, m->linhaItem(3))), QStringLiteral("651.134,70"));
    EXPECT_EQ(texto(acumulado(m, m->linhaSaldoAtual())), QStringLiteral("1.785.335,92"));
    capturar(host.get(), QStringLiteral("quadro16-2007-2"));

    // The newest quarter goes as it came, with nothing of what was typed in it.
    ASSERT_TRUE(quadro->btnExcluiPeriodo()->isEnabled());
    {
        DesvioMensagens sim([](const auto &) { return mrSim; });
        // The deletion question is answered Sim. Closing the block ends the diversion.
        QTest::mouseClick(quadro->btnExcluiPeriodo(), Qt::LeftButton);
    }
    EXPECT_EQ(quadro->cbxPeriodo()->count(), 2);
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), QStringLiteral("1º Trimestre de 2007"));
    // No row of the deleted quarter remains in the quarterly table, including the amount typed in
    // it.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = '345678' AND NR_ANO = 2007 "
                                     "AND NR_TRIMESTRE = 2")).toInt(), 0);
    // The first quarter's closing balance of 2006 stays.
    EXPECT_EQ(saldoDoAno(2006), QStringLiteral("1134201.22N"));
}

TEST_F(LucrosPrejuizosUi, NoticesForQuartersBefore2005AndForAnOperatorWithoutQuarters)
{
    // Copies the 2006 rows of the demo operator as a 4º quarter of 2004 with zero amounts, giving
    // the operator a quarter before 2005.
    sql(QStringLiteral("INSERT INTO SALDOACUMULADOTRIMESTRE SELECT CD_OPER, CD_ITEM_SALDO, DT_INIC_VIGN_SALDO, 2004, 4, 0, 'N' "
                       "FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = '345678' AND NR_ANO = 2006"));
    TfraLucrosPrejuizos *quadro = nullptr;
    {
        // The host lives only inside this block, so it is gone before the same `quadro` pointer is
        // reused by the second opening below.
        auto host = abrir16(quadro, QStringLiteral("4º Trimestre de 2004"));
        ASSERT_NE(quadro, nullptr);
        // A quarter before 2005 shows only the notice, whose text breaks its line with "\n". The
        // grid, Confirmar and Imprimir are hidden, and no data object is loaded.
        EXPECT_TRUE(quadro->lblAviso()->isVisible());
        EXPECT_EQ(quadro->lblAviso()->text(),
                  QStringLiteral("Quadro disponível somente para \ninformações a partir do 1º Trimestre de 2005."));
        EXPECT_FALSE(quadro->grade()->isVisible());
        EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
        EXPECT_FALSE(quadro->btnImprimir()->isVisible());
        EXPECT_FALSE(quadro->btnEditaPeriodo()->isEnabled());
        EXPECT_FALSE(quadro->btnExcluiPeriodo()->isEnabled());
        EXPECT_EQ(quadro->dados(), nullptr);
        capturar(host.get(), QStringLiteral("quadro16-2004"));
        // Back on a quarter with figures, they show again.
        escolher(quadro, QStringLiteral("1º Trimestre de 2007"));
        EXPECT_FALSE(quadro->lblAviso()->isVisible());
        EXPECT_TRUE(quadro->grade()->isVisible());
        EXPECT_TRUE(quadro->btnConfirmar()->isVisible());
    }
    // The closing balances are there, so nothing is seeded: no quarter at all.
    sql(QStringLiteral("DELETE FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = '345678'"));
    // With no quarter rows but the year balances still present, opening seeds nothing. The frame
    // falls back to the second notice, worded without the line break and without "de", and locks
    // the quarter list and the inclusion button.
    auto host = abrir16(quadro);
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->lblAviso()->text(),
              QStringLiteral("Quadro disponível somente para informações a partir do 1º Trimestre 2005."));
    EXPECT_FALSE(quadro->cbxPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->btnIncluiPeriodo()->isEnabled());
    EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
    capturar(host.get(), QStringLiteral("quadro16-sem-trimestre"));
}

TEST_F(LucrosPrejuizosUi, AnOperatorWithoutAccumulatedBalancesGetsThemFromItsRegistration)
{
    // Removing both the quarterly rows and the year balances makes the opening seed the operator's
    // balances from its registration.
    sql(QStringLiteral("DELETE FROM SALDOACUMULADOTRIMESTRE WHERE CD_OPER = '345678'"));
    sql(QStringLiteral("DELETE FROM SALDOACUMULADOANO WHERE CD_OPER = '345678'"));
    // The newest start date among the operator's registration rows fixes which quarter is created.
    const QDate registro = escalar(QStringLiteral("SELECT MAX(DT_INIC_VIGN) FROM CADASTRO WHERE CD_OPER = '345678'")).toDate();
    TfraLucrosPrejuizos *quadro = nullptr;
    auto host = abrir16(quadro);
    ASSERT_NE(quadro, nullptr);
    // Exactly one quarter is seeded, the one holding that date, with the full 11 rows.
    ASSERT_EQ(quadro->cbxPeriodo()->count(), 1);
    EXPECT_EQ(quadro->cbxPeriodo()->currentText(), Periodos::TextoTrimestre(registro));
    EXPECT_EQ(quadro->modelo()->rowCount(), 11);
    // A zero closing balance is stored for the year before the registration. For a registration
    // dated in 2007, for example, the 2006 row reads "0.0N".
    EXPECT_EQ(saldoDoAno(registro.year() - 1), QStringLiteral("0.0N"));
}

TEST_F(LucrosPrejuizosUi, Quadro16PrintsFromKelpaCli)
{
    QTemporaryDir saida;
    // Every print goes to the same PDF path, so the second print's missing file can be checked
    // after removing the first.
    auto imprimir = [&](const char *periodo) {
        return imprimirPelaCli(QStringLiteral("16"), periodo, saida.filePath(QStringLiteral("q16.pdf")));
    };
    // 15/11/2006 falls in the 4º quarter of 2006, which is the quarter named on the page.
    const SaidaCli s = imprimir("15/11/2006");
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QStringList paginas = paginasPdf(saida.filePath(QStringLiteral("q16.pdf")));
    ASSERT_EQ(paginas.size(), 1);
    // The form has no column-header band.
    for (const char *ausente : {"No Trimestre", "ACUMULADO"})
        EXPECT_FALSE(paginas.first().contains(QString::fromUtf8(ausente))) << ausente;
    // The printed figures are the 2006 ones traced above: 644.851,44 + 489.349,78 = 1.134.201,22.
    for (const char *esperado : {"Quadro 16: Lucros ou Prejuízos", "4º Trimestre de 2006",
                                 "Saldo em 31 de Dezembro do exercício anterior", "644.851,44", "(-) Lucros distribuídos",
                                 "-150.000,00", "Movimento no exercício:", "489.349,78", "SALDO DO EXERCÍCIO ATUAL",
                                 "1.134.201,22"})
        EXPECT_TRUE(paginas.first().contains(QString::fromUtf8(esperado))) << esperado;

    // A quarter whose amounts are all zero is named as a report without data.
    sql(QStringLiteral("UPDATE SALDOACUMULADOTRIMESTRE SET VL_ITEM_SALDO = 0"));
    sql(QStringLiteral("UPDATE SALDOACUMULADOANO SET VL_SALDO_FINAL_ANO = 0"));
    // The earlier PDF is removed so that the check at the end can tell whether this run wrote a
    // file.
    QFile::remove(saida.filePath(QStringLiteral("q16.pdf")));
    const SaidaCli zerado = imprimir("15/02/2007");
    // With no data, the command exits with code 1, names the quadro on stderr and writes no PDF.
    EXPECT_EQ(zerado.codigo, 1);
    EXPECT_TRUE(zerado.err.contains(QStringLiteral("Quadro 16: Lucros ou Prejuízos"))) << zerado.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(saida.filePath(QStringLiteral("q16.pdf"))));
}

TEST_F(LucrosPrejuizosUi, ImprimirPreviewsTheQuarterShownAndTheStatementsSelectorOffersIt)
{
    TfraLucrosPrejuizos *quadro = nullptr;
    auto host = abrir16(quadro, QStringLiteral("4º Trimestre de 2006"));
    ASSERT_NE(quadro, nullptr);
    ASSERT_TRUE(quadro->btnImprimir()->isVisible());
    QStringList textos;
    // Each modal opened during the click passes through this callback. Text is collected from
    // every page of a report preview, and then every modal is closed so the click can return.
    quandoAbrirModal([&textos](QWidget *modal) {
        if (auto *previa = qobject_cast<VisualizadorRelatorio *>(modal)) {
            for (qsizetype i = 0; i < previa->documento().totalPaginas(); ++i)
                textos << previa->documento().textosDaPagina(i);
            capturar(previa, QStringLiteral("quadro16-previa"));
        }
        modal->close();
    });
    // The diversion records any message box the print would show, and the test expects none.
    DesvioMensagens semAvisos([](const auto &) { return mrOk; });
    QTest::mouseClick(quadro->btnImprimir(), Qt::LeftButton);
    EXPECT_TRUE(semAvisos.chamadas().isEmpty());
    // The validity line carries two spaces after the colon, exactly as the preview lays it out.
    for (const char *esperado : {"Quadro 16: Lucros ou Prejuízos", "Vigência :  4º Trimestre de 2006", "644.851,44", "1.134.201,22"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    TfraImpressaoTrimestre *seletor = nullptr;
    // Opens quadro 18, the statements print selector, which must offer quadro 16 among its
    // options.
    auto impressao = abrir(18, seletor);
    ASSERT_NE(seletor, nullptr);
    QCheckBox *opcao = seletor->opcao(QStringLiteral("16"));
    ASSERT_NE(opcao, nullptr);
    // isHidden checks that the option was not explicitly hidden. Unlike isVisible, it does not
    // depend on whether the selector is on screen.
    EXPECT_FALSE(opcao->isHidden());
    EXPECT_EQ(opcao->text(), QStringLiteral("Quadro 16: Lucros ou Prejuízos"));
}
