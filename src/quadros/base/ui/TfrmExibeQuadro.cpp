#include "TfrmExibeQuadro.h"

#include "RegistroQuadros.h"
#include "TfraModeloQuadroPeriodo.h"

#include "app/ui/MensagemDlg.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLayout>
#include <QTableView>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace kelpa {

namespace {
QPointer<TfraModeloQuadroPeriodo> g_quadroAtual;

// How much taller and wider the grids of `raiz` must be to show every row and
// column without scrolling (the TOTAL row of a grid is its last one).
QSize faltaNasGrades(QWidget *raiz)
{
    QSize falta;
    for (QTableView *grade : raiz->findChildren<QTableView *>()) {
        if (!grade->isVisibleTo(raiz) || !grade->model() || grade->model()->rowCount() == 0)
            continue;
        const int moldura = 2 * grade->frameWidth();
        const int altura = (grade->horizontalHeader()->isHidden() ? 0 : grade->horizontalHeader()->sizeHint().height())
                           + grade->verticalHeader()->length() + moldura;
        const int largura = (grade->verticalHeader()->isHidden() ? 0 : grade->verticalHeader()->sizeHint().width())
                            + grade->horizontalHeader()->length() + moldura;
        falta.setHeight(qMax(falta.height(), altura - grade->height()));
        falta.setWidth(qMax(falta.width(), largura - grade->width()));
    }
    return falta;
}

} // namespace

void TfrmExibeQuadro::ajustarAoConteudo()
{
    // The quadro opens large enough for its labels and its grids' rows (within the
    // screen); a size the user chose for it comes back over this one when shown.
    const QRect tela = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize maximo(qMax(652, tela.width() - 40), qMax(500, tela.height() - 60));
    QSize tamanho = size().expandedTo(minimumSizeHint()).expandedTo(sizeHint()).boundedTo(maximo);
    for (int passo = 0; passo < 2; ++passo) {
        resize(tamanho);
        if (layout())
            layout()->activate();
        const QSize falta = faltaNasGrades(this);
        if (falta.width() <= 0 && falta.height() <= 0)
            break;
        tamanho = (tamanho + QSize(qMax(0, falta.width()), qMax(0, falta.height()))).boundedTo(maximo);
    }
    resize(tamanho);
}

TfrmExibeQuadro::TfrmExibeQuadro(ContextoQuadro &contexto, int numeroQuadro, const QString &tipoConta, QWidget *parent)
    : QDialog(parent)
    , m_numero(numeroQuadro)
    , m_tipoConta(tipoConta)
{
    setObjectName(QStringLiteral("frmExibeQuadro"));
    setWindowTitle(QStringLiteral("Form utilizado para exibir um quadro do sistema"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(652, 500);
    if (parent)
        move(parent->window()->geometry().topLeft() + QPoint(150, 74));

    m_quadro = RegistroQuadros::criar(numeroQuadro, contexto, tipoConta, this);
    g_quadroAtual = m_quadro;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_quadro) {
        layout->addWidget(m_quadro);
        if (!m_quadro->titulo().isEmpty())
            setWindowTitle(m_quadro->titulo());
        // The window's title carries the quadro's mark of values not yet written.
        connect(m_quadro, &TfraModeloQuadroPeriodo::alteracoesMudaram, this, [this] {
            if (!m_quadro->titulo().isEmpty())
                setWindowTitle(m_quadro->tituloExibido());
        });
        connect(m_quadro, &TfraModeloQuadroPeriodo::concluido, this, [this](int resultado) {
            m_concluindo = true;
            done(resultado);
            m_concluindo = false;
        });
        m_quadro->Inicia();
        ajustarAoConteudo();
    }
}

TfraModeloQuadroPeriodo *TfrmExibeQuadro::QuadroAtual()
{
    return g_quadroAtual;
}

bool TfrmExibeQuadro::abrirNoPeriodo(const QDate &dia)
{
    return m_quadro && m_quadro->abrePeriodo(dia);
}

bool TfrmExibeQuadro::abrirNaLinha(const QDate &inicio, const QString &chave)
{
    if (!m_quadro || !m_quadro->selecionaPeriodo(inicio))
        return false;
    return !chave.isEmpty() && m_quadro->posicionarNaLinha(chave);
}

int TfrmExibeQuadro::exec()
{
    if (!m_quadro) {
        MensagemDlg(RegistroQuadros::mensagemIndisponivel(), TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, parentWidget());
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TfrmExibeQuadro::reject()
{
    // Esc and the window's close button leave the quadro: values not yet written are
    // saved or dropped only as the user answers, and the quadro decides.
    if (m_concluindo || !m_quadro) {
        QDialog::reject();
        return;
    }
    m_quadro->solicitaFechamento();
}

void TfrmExibeQuadro::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The quadro chose its first field (a grid's first cell) before the window
    // existed; the window system's first focus must not take the first keystrokes elsewhere.
    if (!m_quadro)
        return;
    if (QPointer<QWidget> escolhido = m_quadro->focusWidget()) {
        QTimer::singleShot(0, this, [escolhido] {
            if (escolhido && escolhido->isVisible() && escolhido->isEnabled())
                escolhido->setFocus(Qt::OtherFocusReason);
        });
    }
}

void TfrmExibeQuadro::closeEvent(QCloseEvent *evento)
{
    if (m_concluindo || !m_quadro || !isVisible()) {
        QDialog::closeEvent(evento);
        return;
    }
    evento->ignore();
    m_quadro->solicitaFechamento();
}

} // namespace kelpa
