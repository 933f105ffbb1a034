// Quadros 5, 6 and 7 in their host, on the demo operator, driven with clicks and
// keys as a user would.

#include "apoio/Capturas.h"
#include "cadastro_ui_apoio.h"

#include "app/banco/ConexaoBanco.h"
#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/base/ui/TfrmIncluiPeriodo.h"
#include "quadros/cadastro/CadastroDemonstracao.h"
#include "quadros/cadastro/ui/CampoPessoaCadastro.h"
#include "quadros/cadastro/ui/DadosDependencia.h"
#include "quadros/cadastro/ui/PainelDetalhe.h"
#include "quadros/cadastro/ui/TfrmCadAcionista.h"
#include "quadros/cadastro/ui/TfrmCadControlada.h"
#include "quadros/cadastro/ui/TfrmCadastroDependencia.h"
#include "quadros/cadastro/ui/TfrmGridAcionistas.h"
#include "quadros/cadastro/ui/TfrmGridControladas.h"
#include "quadros/cadastro/ui/TfrmGridDependencia.h"
#include "plataforma/FormatoBR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace kelpa;
using kelpa::teste::capturar;
using kelpa::teste::contaLinhas;
using kelpa::teste::digita;
using kelpa::teste::kOper;
using kelpa::teste::quandoAbrir;
using kelpa::teste::textos;

namespace {

// Test fixture on top of the demo cadastro fixture, adding two helpers that let each test drive
// the person search and the missing-field notice as a user would.
class ParticipacoesUiTeste : public kelpa::teste::CadastroUiDemonstracaoTeste
{
protected:
    // Types a name prefix and leaves the box, as a user finding a person by name.
    static void digitaNome(CampoPessoaCadastro *campo, const QString &texto)
    {
        digita(campo->nome(), texto);
        // Runs the search for the typed prefix right away, as leaving the box would, so the
        // person, or the not-found message, is in place before the next assertion.
        campo->procuraDigitado();
    }
    static QStringList faltantesAoConfirmar(QPushButton *confirmar)
    {
        QStringList faltando;
        // The handler is registered before the click because the notice is modal and would block
        // the test otherwise; it copies every listed item and accepts the notice. If no notice
        // opens, the returned list stays empty.
        quandoAbrir<TfrmAvisoPreenchimento>([&faltando](TfrmAvisoPreenchimento *aviso) {
            for (int i = 0; i < aviso->lista()->count(); ++i)
                faltando << aviso->lista()->item(i)->text();
            aviso->accept();
        });
        QTest::mouseClick(confirmar, Qt::LeftButton);
        return faltando;
    }
};

} // namespace

// Quadro 5 opens on the demo operator with a total of 1.000.000 and two holders. Row 0 holds
// 400.000, and row 1's 60,00 share stands for 600.000, so the holders already fill the total
// exactly.
TEST_F(ParticipacoesUiTeste, QuadroFiveCannotBeLeftWhileTheHoldersPassTheTotal)
{
    // Every confirmation is answered Sim and every other box Ok. All boxes are recorded, so
    // textos(mensagens).last() is the latest text shown.
    DesvioMensagens mensagens([](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });
    TfrmExibeQuadro host(contexto, 5);
    auto *quadro = abre<TfrmGridAcionistas>(host);
    ASSERT_NE(quadro, nullptr);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(quadro->titulo(), QStringLiteral("Quadro 5: Acionistas/Quotistas"));
    // Grouped as the holders' quantities in the grid are.
    EXPECT_EQ(quadro->dedCotas()->text(), QStringLiteral("1.000.000"));
    EXPECT_TRUE(quadro->rbtPulvNao()->isChecked());
    ASSERT_EQ(quadro->modelo()->rowCount(), 2);
    EXPECT_EQ(quadro->modelo()->index(0, 0).data().toString(), QStringLiteral("EXEMPLO PARTICIPAÇÕES S/A"));
    EXPECT_EQ(quadro->modelo()->index(0, 1).data().toString(), QStringLiteral("61.273.458/0001-09"));
    EXPECT_EQ(quadro->modelo()->index(0, 3).data().toString(), QStringLiteral("400.000"));
    EXPECT_EQ(quadro->modelo()->index(1, 4).data().toString(), QStringLiteral("60,00"));
    EXPECT_TRUE(quadro->btnConfirmar()->isVisible());
    // Confirmar is visible but stays disabled until something in the quadro changes.
    EXPECT_FALSE(quadro->btnConfirmar()->isEnabled());
    capturar(&host, QStringLiteral("cadastro-quadro5-demonstracao"));

    // One more holder: the same person is refused and the dialog stays open.
    const int contadora = banco.escalar(QStringLiteral("SELECT ID_PSOA FROM RESPONSAVEIS WHERE ID_RPSV = 1")).toInt();
    // Registered before Incluir is clicked, because the holder dialog is modal; the whole dialog
    // session runs inside this handler.
    quandoAbrir<TfrmCadAcionista>([&](TfrmCadAcionista *dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Acionistas/Quotistas"));
        EXPECT_FALSE(dialogo->btnConfirmar()->isEnabled());
        digita(dialogo->edtQtd_Cotas(), QStringLiteral("5"));
        // With a quantity typed but no person chosen, the only field reported missing is the name.
        EXPECT_EQ(faltantesAoConfirmar(dialogo->btnConfirmar()), QStringList{QStringLiteral(">> Nome/Razão/Denominação Social")});
        digitaNome(dialogo->campoPessoa(), QStringLiteral("paulo"));
        EXPECT_EQ(dialogo->lblTipoPessoa()->text(), QStringLiteral("FÍSICA"));
        // "paulo" matches case-insensitively a natural person who is already a holder, so
        // Confirmar is refused and the dialog stays open for another choice.
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Acionista já está cadastrado"));
        EXPECT_TRUE(dialogo->isVisible());
        // A prefix that matches no one reports the failure and empties the name box, leaving no
        // stale person selected.
        digitaNome(dialogo->campoPessoa(), QStringLiteral("nenhuma pessoa"));
        EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Registro não encontrado"));
        EXPECT_TRUE(dialogo->campoPessoa()->nome()->text().isEmpty());
        digitaNome(dialogo->campoPessoa(), QStringLiteral("MARIANA"));
        // The person found by "MARIANA" must be the one tied to responsible 1, read from the table
        // before the dialog opened.
        EXPECT_EQ(dialogo->campoPessoa()->idPsoa(), contadora);
        // One holder above the total is told at once.
        digita(dialogo->edtQtd_Cotas(), QStringLiteral("1000001"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_TRUE(textos(mensagens).last().startsWith(QStringLiteral("O somatório da quantidade")));
        digita(dialogo->edtQtd_Cotas(), QStringLiteral("100000"));
        capturar(dialogo, QStringLiteral("cadastro-acionista-dialogo"));
        // 100.000 is accepted in the dialog, although 400.000 + 600.000 + 100.000 = 1.100.000 now
        // passes the total; that excess is left for the quadro to catch.
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btIncluir(), Qt::LeftButton);
    ASSERT_EQ(quadro->modelo()->rowCount(), 3);
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());

    // 1.100.000 held of 1.000.000: neither Confirmar nor Cancelar leaves.
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    // The quadro-level check uses the shared mensagemMaior text, so the test does not depend on
    // the wording.
    EXPECT_EQ(textos(mensagens).last(), Acionistas::mensagemMaior());
    EXPECT_TRUE(host.isVisible());
    // Desfaz is refused with the same message, so the over-full state cannot be abandoned either;
    // only raising the total gets out.
    QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
    EXPECT_EQ(textos(mensagens).last(), Acionistas::mensagemMaior());
    EXPECT_TRUE(host.isVisible());

    // A larger total is kept only when confirmed; below the holders' sum it is told.
    digita(quadro->dedCotas(), QStringLiteral("1200000"));
    // The number of recorded boxes is taken here, so only the messages produced by this Confirmar
    // are compared below.
    const qsizetype antes = mensagens.chamadas().size();
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    // The holders' 1.100.000 now sits below the 1.200.000 total. That gives exactly one
    // mensagemMenor box, and the host still closes, so this case is only reported.
    EXPECT_EQ(textos(mensagens).mid(antes), QStringList{Acionistas::mensagemMenor()});
    EXPECT_FALSE(host.isVisible());
    // The stored total and the spread-out flag are joined into one string, so one query checks
    // both: the total reads back as 1200000.0 and the flag as F.
    EXPECT_EQ(valor(QStringLiteral("SELECT QT_TOTL_ACAO_OPER || LG_PULV FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '2005-01-01'")),
              QStringLiteral("1200000.0F"));
    confereSemTransacaoAberta();
}

TEST_F(ParticipacoesUiTeste, QuadroFiveRefusesAHolderOrADeletionOverAnotherStationsSaveUntilReloaded)
{
    QList<DesvioMensagens::Chamada> caixas;
    // Starts at Não so the first conflict is declined; the tests set it to Sim later to accept the
    // reload.
    int resposta = mrNao;
    DesvioMensagens mensagens([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        return c.tipo == TipoMensagem::Confirmacao ? resposta : mrOk;
    });
    TfrmExibeQuadro host(contexto, 5);
    auto *quadro = abre<TfrmGridAcionistas>(host);
    ASSERT_NE(quadro, nullptr);
    const QDate periodo = quadro->periodoSelecionado();
    // A second connection to the same database file plays station B, whose saves A has not read.
    auto outra = ConexaoBanco::abrir(banco.arquivo());
    // Station B changes the first holder's shares.
    const auto bSalva = [&](qint64 quantidade) {
        // B goes through its own Acionistas on its own connection, so the write happens outside
        // anything A holds open.
        Acionistas estacaoB(outra->db(), kOper);
        Participacao p = estacaoB.participacoes().Lista(periodo).value(0);
        p.quantidade = quantidade;
        // The station name is set only around B's save, so the save is tagged SALA-2. It is unset
        // right after, so A's later saves are not tagged with it.
        qputenv("KELPA_ESTACAO", "SALA-2");
        estacaoB.participacoes().grava(periodo, p);
        qunsetenv("KELPA_ESTACAO");
    };
    // Ordered by quantity, so escalar, which reads the first row, gives the smallest holding;
    // after B's save that is B's 300.000.
    const QString quantidade = QStringLiteral("SELECT QT_ACAO FROM PARTICIPACOES WHERE DT_INIC_VIGN = '%1' "
                                              "ORDER BY QT_ACAO").arg(periodo.toString(Qt::ISODate));
    const QString holder = quadro->modelo()->index(0, 0).data().toString();
    quadro->grade()->selectRow(0);
    quandoAbrir<TfrmCadAcionista>([&](TfrmCadAcionista *dialogo) {
        // B saves after the dialog has loaded the holder, so A's Confirmar works on data that is
        // now out of date.
        bSalva(300000);
        digita(dialogo->edtQtd_Cotas(), QStringLiteral("450000"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        // Two boxes: first the conflict question naming the holder, answered Não, then one more
        // message. With Não the dialog keeps A's typed 450.000.
        ASSERT_EQ(caixas.size(), 2);
        EXPECT_TRUE(caixas.at(0).texto.startsWith(QStringLiteral("Os dados deste quadro foram alterados em outra estação.")));
        EXPECT_TRUE(caixas.at(0).texto.contains(holder)) << caixas.at(0).texto.toStdString();
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(TfrmDlgParticipacao::quantidadeDoCampo(dialogo->edtQtd_Cotas()), 450000);
        // "Sim": what B saved is shown.
        resposta = mrSim;
        // With Sim the dialog reloads what B saved, replacing A's 450.000 with 300.000 in the
        // field instead of writing A's value.
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_EQ(TfrmDlgParticipacao::quantidadeDoCampo(dialogo->edtQtd_Cotas()), 300000);
        // Desfaz closes without saving, so the table keeps B's 300.000, as the next check
        // confirms.
        QTest::mouseClick(dialogo->btnDesfaz(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btEditar(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(banco.escalar(quantidade).toDouble(), 300000.0);

    // B saves again; deleting the holder now is refused, and nothing is deleted.
    bSalva(250000);
    // The row count is taken after B's second save (250.000) and before the deletion, to prove the
    // refused delete removes nothing.
    const int linhas = quadro->modelo()->rowCount();
    caixas.clear();
    quadro->grade()->selectRow(0);
    QTest::mouseClick(quadro->btExcluir(), Qt::LeftButton);
    // The conflict box comes second here, after the box the deletion raises first. Although
    // resposta is still Sim, this first try only reloads and deletes nothing.
    ASSERT_GE(caixas.size(), 3);
    EXPECT_TRUE(caixas.at(1).texto.startsWith(QStringLiteral("Os dados deste quadro foram alterados em outra estação.")));
    EXPECT_EQ(quadro->modelo()->rowCount(), linhas);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PARTICIPACOES WHERE DT_INIC_VIGN = '%1'")
                                .arg(periodo.toString(Qt::ISODate)))
                  .toInt(),
              linhas);
    // Reloaded by "Sim", the deletion goes through.
    caixas.clear();
    quadro->grade()->selectRow(0);
    // After the reload, the same deletion meets no conflict and removes one row.
    QTest::mouseClick(quadro->btExcluir(), Qt::LeftButton);
    EXPECT_EQ(quadro->modelo()->rowCount(), linhas - 1);
}

TEST_F(ParticipacoesUiTeste, QuadroFiveKeepsATypedTotalRefusedOverAnotherStationsSaveUntilReloaded)
{
    QList<DesvioMensagens::Chamada> caixas;
    int resposta = mrNao;
    DesvioMensagens mensagens([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        return c.tipo == TipoMensagem::Confirmacao ? resposta : mrOk;
    });
    // Counts only the conflict questions, leaving out every other box, so each Confirmar below can
    // be checked for adding exactly one or none.
    const auto conflitos = [&caixas] {
        QStringList lista;
        for (const auto &c : std::as_const(caixas))
            if (c.texto.startsWith(QStringLiteral("Os dados deste quadro foram alterados em outra estação.")))
                lista << c.texto;
        return lista;
    };
    TfrmExibeQuadro host(contexto, 5);
    auto *quadro = abre<TfrmGridAcionistas>(host);
    ASSERT_NE(quadro, nullptr);
    const QDate periodo = quadro->periodoSelecionado();
    // The holders' sum is read through A's own connection; the totals below are set relative to
    // it.
    const qint64 soma = Acionistas(banco.db(), kOper).participacoes().soma(periodo);
    const QString total = QStringLiteral("SELECT QT_TOTL_ACAO_OPER FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '%1'")
                              .arg(periodo.toString(Qt::ISODate));
    // Station B saves the header while A types its total.
    auto outra = ConexaoBanco::abrir(banco.arquivo());
    {
        Acionistas estacaoB(outra->db(), kOper);
        CabecalhoAcionistas c = estacaoB.Cabecalho(periodo);
        // B stores the sum plus 7 as the header total, so the value A reloads later is known
        // exactly.
        c.total = soma + 7;
        qputenv("KELPA_ESTACAO", "SALA-2");
        estacaoB.gravaCabecalho(periodo, c);
        qunsetenv("KELPA_ESTACAO");
    }
    // The field is cleared first so the typed number replaces the loaded total rather than joining
    // it.
    quadro->dedCotas()->clear();
    digita(quadro->dedCotas(), QString::number(soma + 1000));
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    ASSERT_EQ(conflitos().size(), 1);
    // The conflict text names the station that saved, SALA-2 here, taken from the variable set
    // around B's write.
    EXPECT_TRUE(conflitos().at(0).contains(QStringLiteral("SALA-2"))) << conflitos().at(0).toStdString();
    // "Não": the typed total stays, nothing of it stored, and a second try is refused too.
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(TfrmDlgParticipacao::quantidadeDoCampo(quadro->dedCotas()), soma + 1000);
    // With Não, the database still holds B's soma + 7; A's soma + 1000 was never written.
    EXPECT_DOUBLE_EQ(banco.escalar(total).toDouble(), static_cast<double>(soma + 7));
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    // A second Confirmar with the same typed total is refused again, giving a second conflict,
    // since declining did not reload anything.
    EXPECT_EQ(conflitos().size(), 2);
    EXPECT_DOUBLE_EQ(banco.escalar(total).toDouble(), static_cast<double>(soma + 7));
    capturar(&host, QStringLiteral("cadastro-quadro5-conflito-total"));
    // "Sim": what B saved is shown, and saving from there goes through.
    resposta = mrSim;
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(conflitos().size(), 3);
    // With Sim, the field shows B's soma + 7, grouped the way FormatoBR::inteiro formats integers,
    // matching what the quadro displays.
    EXPECT_EQ(quadro->dedCotas()->text(), FormatoBR::inteiro(soma + 7));
    quadro->dedCotas()->clear();
    digita(quadro->dedCotas(), QString::number(soma + 20));
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    // After the reload A is in step with the stored header, so saving soma + 20 raises no new
    // conflict and is written.
    EXPECT_EQ(conflitos().size(), 3);
    EXPECT_DOUBLE_EQ(banco.escalar(total).toDouble(), static_cast<double>(soma + 20));
}

TEST_F(ParticipacoesUiTeste, QuadroFiveWhollySpreadOutHidesTheHoldersAndIsSavedOnlyWhenConfirmed)
{
    // Every box is answered Ok, and the test later expects that no box opened at all.
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    {
        TfrmExibeQuadro host(contexto, 5);
        auto *quadro = abre<TfrmGridAcionistas>(host);
        // Marking the holders as wholly spread out hides Incluir and shows the spread-out label in
        // place of the holder controls.
        QTest::mouseClick(quadro->rbtPulvSim(), Qt::LeftButton);
        EXPECT_FALSE(quadro->btIncluir()->isVisible());
        EXPECT_TRUE(quadro->lblPulverizados()->isVisible());
        capturar(&host, QStringLiteral("cadastro-quadro5-pulverizado"));
        // Desfaz leaves the quadro without storing the choice, so the flag below is still F.
        QTest::mouseClick(quadro->btnDesfaz(), Qt::LeftButton);
        EXPECT_FALSE(host.isVisible());
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_PULV FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '2005-01-01'")), QStringLiteral("F"));
    TfrmExibeQuadro host(contexto, 5);
    auto *quadro = abre<TfrmGridAcionistas>(host);
    QTest::mouseClick(quadro->rbtPulvSim(), Qt::LeftButton);
    // Confirmed from a fresh host, the choice is saved as T with no box at all, not even a
    // confirmation.
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    EXPECT_TRUE(mensagens.chamadas().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_PULV FROM QUADROPARTICIPACOES WHERE DT_INIC_VIGN = '2005-01-01'")), QStringLiteral("T"));
}

TEST_F(ParticipacoesUiTeste, QuadroFiveIsNotOfferedToALegalNatureWithoutIt)
{
    // Sets the legal-nature code on every CADASTRO row, so the operator's own row is covered
    // whatever its key.
    banco.sql(QStringLiteral("UPDATE CADASTRO SET CD_SOCI = 'S'"));
    TfrmExibeQuadro host(contexto, 5);
    auto *quadro = abre<TfrmGridAcionistas>(host);
    // The warning text carries a carriage return inside it, so the comparison must keep that
    // character.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Este quadro não está disponivel para a Natureza \rJurídica escolhida.")});
    EXPECT_FALSE(quadro->grade()->isVisible());
    EXPECT_FALSE(quadro->btnConfirmar()->isVisible());
    // With the grid and Confirmar hidden, Desfaz is the only way out of the quadro.
    EXPECT_TRUE(quadro->btnDesfaz()->isVisible());
}

// Quadro 6 starts empty for the demo operator, so the first inclusion gets sequence 1.
TEST_F(ParticipacoesUiTeste, QuadroSixChecksBothQuantitiesAndShowsTheShare)
{
    DesvioMensagens mensagens([](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });
    TfrmExibeQuadro host(contexto, 6);
    auto *quadro = abre<TfrmGridControladas>(host);
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->modelo()->rowCount(), 0);
    ASSERT_TRUE(quadro->btIncluir()->isEnabled());
    quandoAbrir<TfrmCadControlada>([&](TfrmCadControlada *dialogo) {
        digita(dialogo->edtTotalizador(), QStringLiteral("1200"));
        // With only the company's total typed, both the company and the held quantity are reported
        // missing, in that order.
        EXPECT_EQ(faltantesAoConfirmar(dialogo->btnConfirmar()),
                  (QStringList{QStringLiteral(">> Razão Social"), QStringLiteral(">> Quantidade de Ações/Quotas")}));
        // A natural person is no company.
        digitaNome(dialogo->campoPessoa(), QStringLiteral("PAULO"));
        EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Registro não encontrado"));
        digitaNome(dialogo->campoPessoa(), QStringLiteral("exemplo part"));
        EXPECT_EQ(dialogo->campoPessoa()->nome()->text(), QStringLiteral("EXEMPLO PARTICIPAÇÕES S/A"));
        // A zero quantity is refused, and so is 1.300, which is above the company's 1.200 total.
        digita(dialogo->edtQtde(), QStringLiteral("0"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_TRUE(textos(mensagens).last().contains(QStringLiteral("DIFERENTE DE ZERO")));
        digita(dialogo->edtQtde(), QStringLiteral("1300"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        EXPECT_TRUE(textos(mensagens).last().contains(QStringLiteral("MAIOR")));
        digita(dialogo->edtQtde(), QStringLiteral("300"));
        capturar(dialogo, QStringLiteral("cadastro-controlada-dialogo"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btIncluir(), Qt::LeftButton);
    ASSERT_EQ(quadro->modelo()->rowCount(), 1);
    // The share is 300 of 1.200, which is 25%, shown with two decimals and a comma as 25,00.
    EXPECT_EQ(quadro->modelo()->index(0, 2).data().toString(), QStringLiteral("25,00"));
    EXPECT_EQ(quadro->painelDetalhe()->valor(QStringLiteral("lblTotal"))->text(), QStringLiteral("1.200"));
    // The stored row reads sequence 1, 300.0 held, 1200.0 in total, then the flags F and N, so the
    // row is saved as not yet sent.
    EXPECT_EQ(valor(QStringLiteral("SELECT NR_SEQL_PTPD || '|' || QT_ACAO || '|' || QT_TOTL_ACAO_PTPD || '|' || LG_REDE_PPIO || LG_ALTR_TRAM FROM PARTICIPADAS")),
              QStringLiteral("1|300.0|1200.0|FN"));
    capturar(&host, QStringLiteral("cadastro-quadro6"));

    // A sent row cannot be deleted.
    banco.sql(QStringLiteral("UPDATE PARTICIPADAS SET LG_ALTR_TRAM = 'T'"));
    // Sorting makes the quadro refresh from the row changed directly in the table, so the buttons
    // follow the sent flag.
    quadro->ordenarPor(1);
    // A sent row can still be edited but no longer deleted.
    EXPECT_FALSE(quadro->btExcluir()->isEnabled());
    EXPECT_TRUE(quadro->btEditar()->isEnabled());
    confereSemTransacaoAberta();
}

TEST_F(ParticipacoesUiTeste, QuadroSixAsksBeforeAnOlderPeriodIsChanged)
{
    // A second period is inserted so the combo has at least two entries to choose from.
    banco.sql(QStringLiteral("INSERT INTO QUADROPARTICIPADAS (CD_OPER, DT_INIC_VIGN, LG_PULV, LG_ALTR_TRAM) "
                             "VALUES ('345678', '2030-01-01', 'F', 'N')"));
    int resposta = mrNao;
    DesvioMensagens mensagens([&resposta](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? resposta : mrOk; });
    TfrmExibeQuadro host(contexto, 6);
    auto *quadro = abre<TfrmGridControladas>(host);
    ASSERT_NE(quadro, nullptr);
    ASSERT_GE(quadro->cbxPeriodo()->count(), 2);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is emitted by hand as a click would.
    quadro->cbxPeriodo()->setCurrentIndex(1);
    emit quadro->cbxPeriodo()->activated(1);
    // On the chosen period Incluir is locked until editing the period is confirmed.
    EXPECT_FALSE(quadro->btIncluir()->isEnabled());
    ASSERT_TRUE(quadro->btnEditaPeriodo()->isEnabled());

    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
    // Answered Não, the question is the only box, and Incluir stays locked.
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("Deseja alterar os dados do quadro ?")});
    EXPECT_FALSE(quadro->btIncluir()->isEnabled());

    resposta = mrSim;
    // Answered Sim, a second box has been shown and Incluir is unlocked for this period.
    QTest::mouseClick(quadro->btnEditaPeriodo(), Qt::LeftButton);
    EXPECT_EQ(textos(mensagens).size(), 2);
    EXPECT_TRUE(quadro->btIncluir()->isEnabled());
}

TEST_F(ParticipacoesUiTeste, ANewPeriodOnADateAlreadyListedIsRefusedWithEachQuadrosOwnWords)
{
    // Each quadro refuses a repeated period with its own text and message type, so the expected
    // pair is checked per quadro.
    const struct {
        int quadro;
        const char *texto;
        TipoMensagem tipo;
    } casos[] = {
        {5, "Periodo já Cadastrado", TipoMensagem::Cuidado},
        {6, "PERÍODO JÁ EXISTENTE", TipoMensagem::Erro},
        {7, "PERIODO JÁ EXISTENTE", TipoMensagem::Erro},
    };
    for (const auto &c : casos) {
        // A fresh message recorder and host for each quadro keep one case's boxes out of the next
        // case's checks.
        DesvioMensagens mensagens([](const auto &m) { return m.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });
        TfrmExibeQuadro host(contexto, c.quadro);
        auto *quadro = qobject_cast<TfraModeloQuadroPeriodo *>(host.quadro());
        ASSERT_NE(quadro, nullptr) << c.quadro;
        host.show();
        // The host is shown and waited on until active, so the periods are loaded and the dialog
        // opened from it takes input.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        ASSERT_FALSE(quadro->Datas().isEmpty()) << c.quadro;
        const QDate existente = quadro->Datas().first();
        const int antes = static_cast<int>(quadro->Datas().size());
        quandoAbrir<TfrmIncluiPeriodo>([existente](TfrmIncluiPeriodo *dialogo) {
            // The date is typed as day, month and year digits with no separators, as entered into
            // the masked field.
            digita(dialogo->medDataReajuste(), existente.toString(QStringLiteral("ddMMyyyy")));
            // Accepts ahead of time the user notice the confirmation may raise, so that notice
            // cannot block the click.
            kelpa::teste::aceitaAvisoUsuario();
            QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        });
        QTest::mouseClick(quadro->btnIncluiPeriodo(), Qt::LeftButton);
        ASSERT_FALSE(mensagens.chamadas().isEmpty()) << c.quadro;
        EXPECT_EQ(mensagens.chamadas().last().texto, QString::fromUtf8(c.texto)) << c.quadro;
        EXPECT_EQ(mensagens.chamadas().last().tipo, c.tipo) << c.quadro;
        // The list of periods keeps its size, so nothing was added under the repeated date.
        EXPECT_EQ(quadro->Datas().size(), antes) << c.quadro;
    }
}

TEST_F(ParticipacoesUiTeste, QuadroSevenShowsTheBranchAndRefusesItTwice)
{
    DesvioMensagens mensagens([](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });
    // The branch's person record gets a foreign fax before the quadro opens, so the quadro must
    // show that data.
    CadastroPessoas pessoas(dados.db(), kelpa::teste::kOper);
    // Reads the single branch's person id; the later checks rely on DEPENDENCIAS holding exactly
    // one row.
    const int filial = banco.escalar(QStringLiteral("SELECT ID_PSOA FROM DEPENDENCIAS")).toInt();
    DadosPessoa d = *pessoas.carrega(filial);
    d.faxExterior = true;
    d.faxCodigo = QStringLiteral("351");
    d.faxNumero = QStringLiteral("212345678");
    pessoas.grava(d);

    TfrmExibeQuadro host(contexto, 7);
    auto *quadro = abre<TfrmGridDependencia>(host);
    ASSERT_NE(quadro, nullptr);
    ASSERT_EQ(quadro->modelo()->rowCount(), 1);
    EXPECT_EQ(quadro->modelo()->index(0, 0).data().toString(), QStringLiteral("45.781.236/0002-21"));
    EXPECT_EQ(quadro->painelDetalhe()->valor(QStringLiteral("lblTipo"))->text(), QStringLiteral("Filial"));
    EXPECT_EQ(quadro->dados()->valor(QStringLiteral("lblMunicipio"))->text(), QStringLiteral("Campinas / SP"));
    EXPECT_EQ(quadro->dados()->grdTelefones()->item(0, 1)->text(), QStringLiteral("32514400"));
    EXPECT_TRUE(quadro->dados()->chkExterior()->isChecked());
    // A foreign fax checks chkExterior and labels the fax code DDI+.
    EXPECT_EQ(quadro->dados()->lblCodigoFax()->text(), QStringLiteral("DDI+"));
    capturar(&host, QStringLiteral("cadastro-quadro7-demonstracao"));

    quandoAbrir<TfrmCadastroDependencia>([&](TfrmCadastroDependencia *dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Cadastro de Dependência"));
        // Typing and then clearing the name leaves the box empty, so Confirmar lists the kind and
        // the name as missing.
        digita(dialogo->campoPessoa()->nome(), QStringLiteral("X"));
        dialogo->campoPessoa()->nome()->clear();
        EXPECT_EQ(faltantesAoConfirmar(dialogo->btnConfirmar()),
                  (QStringList{QStringLiteral(">> Tipo de Dependência"), QStringLiteral(">> Razão Social")}));
        digitaNome(dialogo->campoPessoa(), QStringLiteral("PAULO"));
        // A natural person is not offered as a branch, so the search reports the person as not
        // registered.
        EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Pessoa não Cadastrada"));
        digitaNome(dialogo->campoPessoa(), QStringLiteral("SAUDE"));
        // "SAUDE" finds the company of the listed branch, shown by the same CNPJ, and loads its
        // foreign fax into the dialog.
        EXPECT_EQ(dialogo->edtCNPJ()->text(), QStringLiteral("45.781.236/0002-21"));
        EXPECT_EQ(dialogo->dados()->lblCodigoFax()->text(), QStringLiteral("DDI+"));
        dialogo->cmbTipo()->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, so it is emitted by hand.
        emit dialogo->cmbTipo()->activated(2);
        capturar(dialogo, QStringLiteral("cadastro-dependencia-dialogo"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
        // The branch is already listed, so it is refused, the dialog stays open and the name box
        // is emptied; Desfaz then leaves with the table unchanged.
        EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Esta Pessoa já está cadastrada"));
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_TRUE(dialogo->campoPessoa()->nome()->text().isEmpty());
        QTest::mouseClick(dialogo->btnDesfaz(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btIncluir(), Qt::LeftButton);
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("DEPENDENCIAS"), QStringLiteral("1 = 1")), 1);

    // Editing changes the kind only.
    quandoAbrir<TfrmCadastroDependencia>([&](TfrmCadastroDependencia *dialogo) {
        // When editing, the person is fixed (Seleciona is disabled) and only the kind and the
        // person's own data can change.
        EXPECT_FALSE(dialogo->campoPessoa()->btSeleciona()->isEnabled());
        EXPECT_TRUE(dialogo->campoPessoa()->btEditar()->isEnabled());
        dialogo->cmbTipo()->setCurrentIndex(3);
        emit dialogo->cmbTipo()->activated(3);
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    });
    QTest::mouseClick(quadro->btEditar(), Qt::LeftButton);
    // Combo index 3 is stored as kind 4, and the row stays marked N as not sent.
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_PSOA || '|' || ID_TIPO_DPDC || '|' || LG_ALTR_TRAM FROM DEPENDENCIAS")), QStringLiteral("%1|4|N").arg(filial));
    EXPECT_EQ(quadro->painelDetalhe()->valor(QStringLiteral("lblTipo"))->text(), QStringLiteral("Escritório"));
    QTest::mouseClick(quadro->btExcluir(), Qt::LeftButton);
    // Deleting asks first, and with the recorder answering Sim the only row is removed.
    EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Deseja excluir o Registro?"));
    EXPECT_EQ(contaLinhas(banco, QStringLiteral("DEPENDENCIAS"), QStringLiteral("1 = 1")), 0);
    confereSemTransacaoAberta();
}
