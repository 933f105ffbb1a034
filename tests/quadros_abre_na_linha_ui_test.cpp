// From the analysis window's comparison to the line at fault: a double-click on a
// compared line opens its quadro at the quarter compared with the cursor on that
// line (an account of Quadros 11 to 13, a state of Quadros 8 and 9, an item of
// Quadro 10), wired as the program wires it; a line the quadro does not show leaves
// the quadro where it opens.

#include "demonstracoes_ui_apoio.h"

#include "apoio/Modal.h"

#include "analise/ComparacaoTrimestres.h"
#include "analise/ui/ModelosAnalise.h"
#include "analise/ui/TfrmAnalise.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/demonstracoes/ui/ModeloDemonstracao.h"
#include "quadros/demonstracoes/ui/TframeGridBalanco.h"
#include "quadros/receitas_despesas/DespesasComercializacao.h"
#include "quadros/receitas_despesas/ui/TframeContraprestacoesLiquidas.h"
#include "quadros/receitas_despesas/ui/TframeDespesas_Comercializacao.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

#include <functional>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

class AbreNaLinhaUi : public QuadroTrimestralTeste
{
protected:
    // The comparison's row of quadro `quadro` whose line passes `escolhe`.
    static int linhaDe(TfrmAnalise &janela, const QString &quadro,
                       const std::function<bool(const LinhaComparacao &)> &escolhe)
    {
        const auto *m = qobject_cast<const ModeloComparacao *>(janela.grdComparacao()->model());
        for (int r = 0; m && r < m->rowCount(); ++r)
            if (const LinhaComparacao *l = m->linha(r); l && l->quadro == quadro && l->atual && escolhe(*l))
                return r;
        return -1;
    }

    static QString chaveDe(TfrmAnalise &janela, int linha)
    {
        const auto *m = qobject_cast<const ModeloComparacao *>(janela.grdComparacao()->model());
        const LinhaComparacao *l = m ? m->linha(linha) : nullptr;
        return l ? l->chave : QString();
    }

    // A double-click on row `linha` of the comparison, with the opener the program
    // gives the window; `confere` looks at the quadro once its window is up.
    void abrirDaComparacao(TfrmAnalise &janela, int linha, const std::function<void(TfraModeloQuadroPeriodo *)> &confere)
    {
        QTableView *grade = janela.grdComparacao();
        const QModelIndex celula = grade->model()->index(linha, ModeloComparacao::ColLinha);
        grade->scrollTo(celula);
        bool visto = false;
        quandoAbrirModal([&](QWidget *modal) {
            auto *host = qobject_cast<TfrmExibeQuadro *>(modal);
            EXPECT_NE(host, nullptr);
            if (host) {
                // The window's first focus went where the quadro put the cursor.
                QApplication::processEvents();
                confere(host->quadro());
                host->reject();
            }
            visto = true;
        });
        const QRect r = grade->visualRect(celula);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_TRUE(visto);
    }
};

} // namespace

TEST_F(AbreNaLinhaUi, ADoubleClickedLineOpensItsQuadroWithTheCursorOnIt)
{
    TfrmAnalise janela(db(), oper);
    janela.setAbreQuadro([this, &janela](int numero, const QString &tipoConta, const QDate &trimestre, const QString &chave) {
        TfrmExibeQuadro host(contexto, numero, tipoConta, &janela);
        host.abrirNaLinha(trimestre, chave);
        host.exec();
    });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.abas()->setCurrentIndex(2);
    ASSERT_TRUE(janela.comparacao().has_value());
    const QDate trimestre = janela.comparacao()->trimestre();

    // Quadro 12: an account deep in the liabilities, far from the first line.
    const int passivo = linhaDe(janela, QStringLiteral("12"), [](const LinhaComparacao &l) { return l.nivel >= 3; });
    ASSERT_GE(passivo, 0);
    const QString conta = chaveDe(janela, passivo);
    abrirDaComparacao(janela, passivo, [&](TfraModeloQuadroPeriodo *q) {
        auto *quadro = qobject_cast<TframeGridBalanco *>(q);
        ASSERT_NE(quadro, nullptr);
        EXPECT_EQ(quadro->TipoConta(), QStringLiteral("P"));
        EXPECT_EQ(quadro->periodoSelecionado(), trimestre);
        const QModelIndex atual = quadro->AdvStrGrdBalanco()->currentIndex();
        ASSERT_TRUE(atual.isValid());
        EXPECT_EQ(quadro->demonstracao()->contas().at(atual.row()).referencia, conta);
        EXPECT_EQ(atual.column(), ModeloDemonstracao::Valor);
        EXPECT_TRUE(quadro->AdvStrGrdBalanco()->hasFocus());
        EXPECT_TRUE(quadro->AdvStrGrdBalanco()->viewport()->rect().intersects(quadro->AdvStrGrdBalanco()->visualRect(atual)));
    });

    // Quadro 8: a state.
    const int linhaUF = linhaDe(janela, QStringLiteral("8"), [](const LinhaComparacao &l) {
        return l.chave.startsWith(QLatin1String("UF "));
    });
    ASSERT_GE(linhaUF, 0);
    const QString uf = chaveDe(janela, linhaUF).mid(3);
    abrirDaComparacao(janela, linhaUF, [&](TfraModeloQuadroPeriodo *q) {
        auto *quadro = qobject_cast<TframeContraprestacoesLiquidas *>(q);
        ASSERT_NE(quadro, nullptr);
        EXPECT_EQ(quadro->periodoSelecionado(), trimestre);
        const int pagina = quadro->paginas()->currentIndex();
        const QModelIndex atual = quadro->grade(pagina)->currentIndex();
        ASSERT_TRUE(atual.isValid());
        if (quadro->modelo(pagina)) {
            EXPECT_EQ(quadro->dados()->linhas().at(atual.row()).uf, uf);
        }
        EXPECT_TRUE(atual.flags() & Qt::ItemIsEditable);
    });

}

TEST_F(AbreNaLinhaUi, ALineTheQuadroDoesNotShowLeavesItWhereItOpens)
{
    TfrmExibeQuadro host(contexto, 16, QStringLiteral("A"));
    auto *quadro = qobject_cast<TframeGridBalanco *>(host.quadro());
    ASSERT_NE(quadro, nullptr);
    const QDate trimestre = quadro->Datas().value(1);
    ASSERT_TRUE(trimestre.isValid());
    const QModelIndex antes = quadro->AdvStrGrdBalanco()->currentIndex();
    // An account of another chart version, or no line at all: the quarter still opens.
    EXPECT_FALSE(host.abrirNaLinha(trimestre, QStringLiteral("não existe")));
    EXPECT_EQ(quadro->periodoSelecionado(), trimestre);
    EXPECT_EQ(quadro->AdvStrGrdBalanco()->currentIndex().row(), antes.row());
    EXPECT_FALSE(host.abrirNaLinha(trimestre, QString()));
    // A quarter the quadro does not hold opens nothing new.
    EXPECT_FALSE(host.abrirNaLinha(QDate(1999, 1, 1), quadro->demonstracao()->contas().first().referencia));
    // Quadros without lines keep the base's answer.
    TfrmExibeQuadro sus(contexto, 15);
    ASSERT_NE(sus.quadro(), nullptr);
    EXPECT_FALSE(sus.quadro()->posicionarNaLinha(QStringLiteral("1")));
}

TEST_F(AbreNaLinhaUi, QuadroTenOpensOnTheItemInTheGridOfItsKindOfPlan)
{
    TfrmExibeQuadro host(contexto, 10);
    auto *quadro = qobject_cast<TframeDespesas_Comercializacao *>(host.quadro());
    ASSERT_NE(quadro, nullptr);
    ASSERT_NE(quadro->dados(), nullptr);
    const QDate trimestre = quadro->periodoSelecionado();
    for (const QChar tipo : {DespesasComercializacao::Medico, DespesasComercializacao::Odonto}) {
        const QList<ItemDespesaComerc> itens = quadro->dados()->itens(tipo);
        ASSERT_GE(itens.size(), 2);
        // The last item, far from where the grid starts.
        const QString codigo = itens.last().codigo;
        EXPECT_TRUE(host.abrirNaLinha(trimestre, tipo + codigo));
        GradeValores *grade = tipo == DespesasComercializacao::Medico ? quadro->gradeMedica() : quadro->gradeOdonto();
        const QModelIndex atual = grade->currentIndex();
        ASSERT_TRUE(atual.isValid());
        EXPECT_EQ(quadro->dados()->itens(tipo).at(atual.row()).codigo, codigo);
        EXPECT_EQ(quadro->focusWidget(), grade);
    }
    EXPECT_FALSE(host.abrirNaLinha(trimestre, QStringLiteral("TOTAL")));
}
