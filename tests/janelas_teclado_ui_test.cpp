// Every window of the program answers the keyboard as a desktop user expects: each
// access key ("&" letter) leads to one place only in its menu bar, menu, dialog or
// quadro, and Tab goes through each window as it is read, top to bottom and left to
// right. The windows come from the program's own lists of quadros and dialogs, so a
// new window is checked without being named here.

#include "demonstracoes_ui_apoio.h"

#include "analise/ui/RegistroDialogosAnalise.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/RegistroDialogos.h"
#include "app/ui/TfrmPrincipal.h"
#include "exportacao/ui/RegistroDialogosExportacao.h"
#include "importacao/ui/RegistroDialogosImportacao.h"
#include "quadros/base/ui/RegistroQuadros.h"
#include "quadros/cadastro/ui/RegistroQuadrosCadastro.h"
#include "transmissao/ui/RegistroDialogosTransmissao.h"
#include "validacao/ui/RegistroDialogosValidacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTimer>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// The letter after a single "&" of a caption, lower case; null when it has none.
QChar teclaDeAcesso(const QString &legenda)
{
    for (qsizetype i = 0; i + 1 < legenda.size(); ++i) {
        if (legenda.at(i) != u'&')
            continue;
        if (legenda.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return legenda.at(i + 1).toLower();
    }
    return {};
}

// Collects the access keys of one scope and tells each clash: the window and both captions.
class ChavesDeAcesso
{
public:
    explicit ChavesDeAcesso(QString janela)
        : m_janela(std::move(janela))
    {
    }
    void anotar(const QString &legenda)
    {
        const QChar tecla = teclaDeAcesso(legenda);
        if (tecla.isNull())
            return;
        const auto anterior = m_vistas.constFind(tecla);
        if (anterior != m_vistas.constEnd())
            m_conflitos << QStringLiteral("%1: Alt+%2 em \"%3\" e \"%4\"").arg(m_janela, QString(tecla).toUpper(), *anterior, legenda);
        else
            m_vistas.insert(tecla, legenda);
    }
    QStringList conflitos() const { return m_conflitos; }

private:
    QString m_janela;
    QMap<QChar, QString> m_vistas;
    QStringList m_conflitos;
};

QStringList conflitosDoMenu(const QMenu *menu, const QString &caminho)
{
    ChavesDeAcesso chaves(caminho);
    QStringList conflitos;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        chaves.anotar(a->text());
        if (a->menu())
            conflitos << conflitosDoMenu(a->menu(), caminho + QStringLiteral(" > ") + a->text());
    }
    return chaves.conflitos() + conflitos;
}

// The keys a window answers: its visible buttons, labels with a buddy, group boxes,
// tabs and menu bar titles; every menu is a scope of its own.
QStringList conflitosDaJanela(QWidget *janela, const QString &nome)
{
    ChavesDeAcesso chaves(nome);
    QStringList conflitos;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (w->window() != janela || !w->isVisibleTo(janela))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            chaves.anotar(b->text());
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            chaves.anotar(l->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            chaves.anotar(g->title());
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                chaves.anotar(t->tabText(i));
        else if (auto *m = qobject_cast<QMenuBar *>(w))
            for (QAction *a : m->actions()) {
                chaves.anotar(a->text());
                if (a->menu())
                    conflitos << conflitosDoMenu(a->menu(), nome + QStringLiteral(" > ") + a->text());
            }
    }
    return chaves.conflitos() + conflitos;
}

// Where a widget sits in its window.
QPoint posicao(const QWidget *w)
{
    return w->mapTo(w->window(), QPoint(0, 0));
}

// Widgets of one visual row may stand a little above or below each other.
constexpr int kToleranciaLinha = 12;

// Windows read column by column on purpose: Tab finishes a column (from `de`, a name
// or a prefix ending in "*") before it goes up to the next one (`para`).
struct ExcecaoOrdem {
    const char *de;
    const char *para;
    const char *motivo;
};
const ExcecaoOrdem excecoesOrdem[] = {
    {"chkQuadro*", "btnMarcarTodos", "the printing selectors: the list of reports, then the buttons at its right"},
    {"CheckBox*", "btMarcar", "the persons, assets and real estate printing: the same"},
    {"lstIndice", "txtPagina", "the manual: the search and the index on the left, then the page"},
    {"edtPesquisa", "btnInclui", "the region: the state's municipalities and their search, then the buttons that move them"},
    {"btnIncluiTodos", "grdAtuacao", "the region: the buttons between the lists, then the municipalities chosen"},
    {"btExcluirTelefone", "chkExterior", "Quadro 1: the phones' box, then the fax box beside it"},
    {"edtFax", "edtEmailOperadora", "Quadro 1: the fax box, then the e-mail beside it"},
};

bool excecao(const QWidget *de, const QWidget *para)
{
    for (const ExcecaoOrdem &e : excecoesOrdem) {
        const QString nomeDe = QLatin1String(e.de);
        const bool deConfere = nomeDe.endsWith(u'*') ? de->objectName().startsWith(nomeDe.chopped(1)) : de->objectName() == nomeDe;
        if (deConfere && para->objectName() == QLatin1String(e.para))
            return true;
    }
    return false;
}

// The pairs of widgets that Tab visits against the reading order.
QStringList foraDeOrdem(QWidget *janela, const QString &nome)
{
    QList<QWidget *> cadeia;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (cadeia.contains(w))
            break;
        if (w->window() == janela && w->isVisibleTo(janela) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            cadeia << w;
    }
    if (cadeia.size() < 2)
        return {};
    const auto antes = [](const QWidget *a, const QWidget *b) {
        const QPoint pa = posicao(a), pb = posicao(b);
        return pa.y() < pb.y() - kToleranciaLinha || (std::abs(pa.y() - pb.y()) <= kToleranciaLinha && pa.x() < pb.x());
    };
    // The chain is a ring: one step goes back up, from the last widget to the first
    // (the longest way up); every other step must go on in reading order.
    QList<int> voltas;
    for (int i = 0; i < cadeia.size(); ++i)
        if (antes(cadeia.at((i + 1) % cadeia.size()), cadeia.at(i)))
            voltas << i;
    const auto subida = [&cadeia](int i) { return posicao(cadeia.at(i)).y() - posicao(cadeia.at((i + 1) % cadeia.size())).y(); };
    voltas.removeIf([&cadeia](int i) { return excecao(cadeia.at(i), cadeia.at((i + 1) % cadeia.size())); });
    if (!voltas.isEmpty())
        voltas.removeAt(std::max_element(voltas.begin(), voltas.end(), [&](int x, int y) { return subida(x) < subida(y); }) - voltas.begin());
    QStringList erros;
    const auto descreve = [](const QWidget *w) {
        const QPoint p = posicao(w);
        return QStringLiteral("%1 %2 (%3,%4)").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()).arg(p.x()).arg(p.y());
    };
    for (const int i : voltas) {
        const QWidget *a = cadeia.at(i), *b = cadeia.at((i + 1) % cadeia.size());
        erros << QStringLiteral("%1: %2 antes de %3").arg(nome, descreve(a), descreve(b));
    }
    return erros;
}

class JanelasTeclado : public QuadroTrimestralTeste
{
protected:
    void SetUp() override
    {
        QuadroTrimestralTeste::SetUp();
        registrarQuadrosCadastro();
        registrarDialogosPrograma();
        registrarDialogosValidacao();
        registrarDialogosExportacao();
        registrarDialogosTransmissao();
        registrarDialogosImportacao();
        registrarDialogosAnalise();
    }

    // Shows a window as the program does, closing any window it opens over itself.
    void mostrar(QWidget *janela)
    {
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [janela] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != janela)
                modal->close();
        });
        vigia.start();
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela)) << janela->objectName().toStdString();
        QCoreApplication::processEvents();
    }

    // Runs `verificar` on the main window, every quadro and every dialog.
    void emCadaJanela(const std::function<QStringList(QWidget *, const QString &)> &verificar)
    {
        QStringList erros;
        {
            TfrmPrincipal principal(estado, dados);
            mostrar(&principal);
            erros << verificar(&principal, QStringLiteral("Janela principal"));
        }
        for (const int numero : RegistroQuadros::numeros()) {
            const QStringList tipos = numero == 16 ? QStringList{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("R")} : QStringList{QString()};
            for (const QString &tipo : tipos) {
                TfrmExibeQuadro host(contexto, numero, tipo);
                if (!host.quadro())
                    continue;
                mostrar(&host);
                erros << verificar(&host, QStringLiteral("Quadro %1%2 \"%3\"").arg(numero).arg(tipo, host.windowTitle()));
                host.hide();
            }
        }
        for (const QString &nome : RegistroDialogos::nomes()) {
            const QString operAntes = estado.codOper();
            const QDate periodo = estado.dtVigencia();
            std::unique_ptr<QDialog> dialogo(RegistroDialogos::criar(nome, estado, dados));
            ASSERT_NE(dialogo, nullptr) << nome.toStdString();
            mostrar(dialogo.get());
            erros << verificar(dialogo.get(), nome + QStringLiteral(" \"") + dialogo->windowTitle() + u'"');
            dialogo->hide();
            dialogo.reset();
            estado.setCodOper(operAntes);
            estado.setDtVigencia(periodo);
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(JanelasTeclado, EachAccessKeyLeadsToOnePlaceInItsMenuOrWindow)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    EXPECT_EQ(teclaDeAcesso(QStringLiteral("Sai&r")), u'r');
    EXPECT_TRUE(teclaDeAcesso(QStringLiteral("P&&D")).isNull());
    {
        // A window and a menu with a clash each: both are told with their captions.
        QWidget prova;
        auto *layout = new QVBoxLayout(&prova);
        auto *barra = new QMenuBar(&prova);
        barra->addMenu(QStringLiteral("&Arquivo"));
        QMenu *ajuda = barra->addMenu(QStringLiteral("&Ajuda"));
        ajuda->addAction(QStringLiteral("&Manual"));
        ajuda->addAction(QStringLiteral("&Mais"));
        layout->setMenuBar(barra);
        layout->addWidget(new QPushButton(QStringLiteral("&Sim"), &prova));
        mostrar(&prova);
        EXPECT_EQ(conflitosDaJanela(&prova, QStringLiteral("Prova")),
                  (QStringList{QStringLiteral("Prova: Alt+A em \"&Arquivo\" e \"&Ajuda\""),
                               QStringLiteral("Prova > &Ajuda: Alt+M em \"&Manual\" e \"&Mais\"")}));
    }
    emCadaJanela(conflitosDaJanela);
}

TEST_F(JanelasTeclado, TabGoesThroughEveryWindowAsItIsRead)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    {
        // Four fields one above the other; Tab going from the third up to the second is told.
        QWidget prova;
        auto *layout = new QVBoxLayout(&prova);
        QList<QLineEdit *> campos;
        for (const char *nome : {"um", "dois", "tres", "quatro"}) {
            campos << new QLineEdit(&prova);
            campos.last()->setObjectName(QLatin1String(nome));
            layout->addWidget(campos.last());
        }
        mostrar(&prova);
        EXPECT_TRUE(foraDeOrdem(&prova, QStringLiteral("Prova")).isEmpty());
        QWidget::setTabOrder(campos.at(0), campos.at(2));
        QWidget::setTabOrder(campos.at(2), campos.at(1));
        QWidget::setTabOrder(campos.at(1), campos.at(3));
        const QStringList erros = foraDeOrdem(&prova, QStringLiteral("Prova"));
        ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
        EXPECT_TRUE(erros.first().contains(QStringLiteral("tres (")) && erros.first().contains(QStringLiteral("antes de QLineEdit dois")))
            << erros.first().toStdString();
    }
    emCadaJanela(foraDeOrdem);
}
