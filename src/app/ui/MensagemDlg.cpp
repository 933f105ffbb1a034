/*
 * Builds the program's modal message box and the shorthands that call it. MensagemDlg either hands
 * the call to the innermost live DesvioMensagens, or builds a TfrmMyMessageDlg, runs it with exec
 * and returns the result that the clicked button passed to done(). The constructor takes buttons
 * from g_definicoes in table order and sizes the box from the number of buttons and the number of
 * text lines. DesvioMensagens objects form a stack through g_desvio and each object's m_anterior,
 * so they must be destroyed in the reverse order of their creation.
 */
#include "MensagemDlg.h"

#include "ImpressaoTela.h"

#include "plataforma/Erro.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// One row per button flag: its caption, its style icon and the code it passes to done().
struct DefinicaoBotao {
    BotaoMensagem botao;
    const char *legenda;
    QStyle::StandardPixmap glifo;
    int resultado;
};

const DefinicaoBotao g_definicoes[] = {
    {BotaoMensagem::Sim, "&Sim", QStyle::SP_DialogYesButton, mrSim},
    {BotaoMensagem::Nao, "&Não", QStyle::SP_DialogNoButton, mrNao},
    {BotaoMensagem::Ok, "&Ok", QStyle::SP_DialogOkButton, mrOk},
    {BotaoMensagem::Cancelar, "&Cancelar", QStyle::SP_DialogCancelButton, mrCancelar},
    {BotaoMensagem::Abortar, "&Abortar", QStyle::SP_DialogCancelButton, mrAbortar},
    {BotaoMensagem::Refazer, "&Refazer", QStyle::SP_BrowserReload, mrRefazer},
    {BotaoMensagem::Ignorar, "&Ignorar", QStyle::SP_DialogDiscardButton, mrIgnorar},
    {BotaoMensagem::Todos, "&Todos", QStyle::SP_DialogYesButton, mrTodos},
    {BotaoMensagem::NaoParaTodos, "&Não", QStyle::SP_DialogNoButton, mrNao},
    {BotaoMensagem::SimParaTodos, "&Todos", QStyle::SP_DialogYesButton, mrTodos},
    {BotaoMensagem::Ajuda, "&Ajuda", QStyle::SP_DialogHelpButton, mrNenhum},
};

constexpr int kLarguraBotao = 75;
constexpr int kAlturaBotao = 27;
// Distance between the left edges of neighbouring buttons: a 75-pixel button plus a 10-pixel gap.
constexpr int kPasso = 85;
constexpr int kAlturaPadrao = 171;
constexpr int kAlturaPainel = 36;

QStyle::StandardPixmap iconeDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Cuidado: return QStyle::SP_MessageBoxWarning;
    case TipoMensagem::Erro: return QStyle::SP_MessageBoxCritical;
    case TipoMensagem::Informacao: return QStyle::SP_MessageBoxInformation;
    case TipoMensagem::Confirmacao: return QStyle::SP_MessageBoxQuestion;
    case TipoMensagem::Nenhum: break;
    }
    // Reached only for Nenhum, and the constructor does not ask for an icon in that case.
    return QStyle::SP_CustomBase;
}

// The innermost live DesvioMensagens, or null when there is none.
DesvioMensagens *g_desvio = nullptr;

} // namespace

QString TfrmMyMessageDlg::tituloDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Cuidado: return QStringLiteral("CUIDADO");
    case TipoMensagem::Erro: return QStringLiteral("E R R O");
    case TipoMensagem::Informacao: return QStringLiteral("Informação");
    case TipoMensagem::Confirmacao: return QStringLiteral("Confirme");
    case TipoMensagem::Nenhum: break;
    }
    // Nenhum has an empty title, so a caller using it should pass its own.
    return {};
}

TfrmMyMessageDlg::TfrmMyMessageDlg(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes,
                                   const QPixmap &figura, const QString &titulo, QWidget *parent)
    : QDialog(parent)
{
    // GeometriaJanelas lists this name among the passing windows, so the box's size is never
    // remembered.
    setObjectName(QStringLiteral("frmMyMessageDlg"));
    // The title bar has no close button, so the user has to answer with a button. Escape still
    // rejects, which exec reports as 0 (mrNenhum).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(titulo.isEmpty() ? tituloDoTipo(tipo) : titulo);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    m_imagem = new QLabel(this);
    m_imagem->setObjectName(QStringLiteral("ImageDlg"));
    m_imagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_imagem->setFixedWidth(56);
    // A given figure overrides the type's icon. Nenhum without a figure leaves the image empty.
    if (!figura.isNull())
        m_imagem->setPixmap(figura);
    else if (tipo != TipoMensagem::Nenhum)
        m_imagem->setPixmap(style()->standardIcon(iconeDoTipo(tipo)).pixmap(40, 40));

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memMessage"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    // The memo never takes focus, so Enter reaches the default button.
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pm = m_memo->palette();
    pm.setColor(QPalette::Base, Qt::white);
    pm.setColor(QPalette::Text, tipo == TipoMensagem::Erro ? Qt::red : Qt::black);
    m_memo->setPalette(pm);
    QString normalizado = texto;
    // Callers mark line breaks with "\r" (the backup dialog does). CR LF and lone CR both become
    // LF here, and the line count below depends on that.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalizado.replace(u'\r', u'\n');
    m_memo->setPlainText(normalizado);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlBotoes"));
    painel->setFixedHeight(kAlturaPainel);

    m_imprimeTela = new QToolButton(painel);
    m_imprimeTela->setObjectName(QStringLiteral("spbImprimeTela"));
    m_imprimeTela->setToolTip(QStringLiteral("Imprime a tela"));
    m_imprimeTela->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_imprimeTela->setAutoRaise(true);
    m_imprimeTela->setFocusPolicy(Qt::NoFocus);
    // The panel has no layout: the print button and the buttons are placed by hand.
    m_imprimeTela->setGeometry(2, 4, kAlturaBotao, kAlturaBotao);
    connect(m_imprimeTela, &QToolButton::clicked, this, &TfrmMyMessageDlg::imprimirTela);

    QFont negrito = font();
    negrito.setBold(true);
    for (const DefinicaoBotao &d : g_definicoes) {
        if (!botoes.testFlag(d.botao))
            continue;
        auto *b = new QPushButton(style()->standardIcon(d.glifo), QString::fromUtf8(d.legenda), painel);
        b->setFont(negrito);
        b->setIconSize(QSize(16, 16));
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(kLarguraBotao, kAlturaBotao);
        const int resultado = d.resultado;
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
        m_botoes << b;
    }
    if (!m_botoes.isEmpty()) {
        // The first button in table order is the default and has focus. For Confirma that is Sim.
        m_botoes.first()->setDefault(true);
        m_botoes.first()->setFocus();
    }

    // The row of buttons decides the width; the message decides the height.
    const int n = static_cast<int>(m_botoes.size());
    // Example: 3 buttons give a row of 85*3-10 = 245, so the box is 400 wide and the row starts at
    // qRound(77.5) = 78. 5 buttons give 415 and a 600-wide box. With 0 or 1 buttons the row counts
    // as 75 wide.
    const int larguraFila = n < 2 ? kLarguraBotao : kPasso * n - 10;
    const int largura = larguraFila < 300 ? 400 : larguraFila < 400 ? 500 : larguraFila < 500 ? 600 : 790;
    const int x0 = qRound((largura - larguraFila) / 2.0);
    for (int i = 0; i < n; ++i)
        m_botoes.at(i)->move(x0 + i * kPasso, 4);

    int altura = kAlturaPadrao;
    const int linhas = static_cast<int>(normalizado.split(u'\n').size());
    if (linhas > 8) {
        // Up to 8 lines keep 171 pixels. Beyond that each line costs 17: 10 lines give 170+35 =
        // 205. From 28 lines the result passes 500, so the box is capped there and the memo
        // scrolls.
        altura = 17 * linhas + kAlturaPadrao - 136;
        if (altura > 500) {
            altura = 500;
            m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }

    auto *conteudo = new QHBoxLayout;
    conteudo->setContentsMargins(8, 12, 8, 4);
    conteudo->addWidget(m_imagem);
    conteudo->addWidget(m_memo, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(conteudo, 1);
    layout->addWidget(painel);
    // The size is fixed, so the layout only shares it out.
    setFixedSize(largura, altura);
}

QString TfrmMyMessageDlg::texto() const
{
    return m_memo->toPlainText();
}

void TfrmMyMessageDlg::imprimirTela()
{
    ImpressaoTela::imprimir(this);
}

int MensagemDlg(const QString &texto, TipoMensagem tipo, BotoesMensagem botoes, const QPixmap &figura,
                const QString &titulo, QWidget *parent)
{
    if (DesvioMensagens *desvio = DesvioMensagens::ativo())
        return desvio->responder({texto, tipo, botoes, titulo.isEmpty() ? TfrmMyMessageDlg::tituloDoTipo(tipo) : titulo});
    if (!parent)
        parent = QApplication::activeWindow();
    TfrmMyMessageDlg dlg(texto, tipo, botoes, figura, titulo, parent);
    const int resultado = dlg.exec();
    // Pops every override cursor, so a wait cursor set before an error does not stay after the box
    // closes.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    return resultado;
}

void MostraErro(const QString &texto, QWidget *parent)
{
    MensagemDlg(texto, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, parent);
}

void MostraErro(const std::exception &erro, QWidget *parent)
{
    const auto *nosso = dynamic_cast<const Erro *>(&erro);
    // Our Erro gives its full text with the detail lines. Any other exception shows its what(),
    // read as UTF-8.
    MostraErro(nosso ? nosso->textoCompleto() : QString::fromUtf8(erro.what()), parent);
}

bool executarProtegido(const std::function<void()> &acao, QWidget *parent)
{
    try {
        acao();
        return true;
    } catch (const std::exception &e) {
        MostraErro(e, parent);
    }
    return false;
}

void MostraCuidado(const QString &texto, QWidget *parent)
{
    MensagemDlg(texto, TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, parent);
}

void MostraInformacao(const QString &texto, QWidget *parent)
{
    MensagemDlg(texto, TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, parent);
}

bool Confirma(const QString &texto, QWidget *parent)
{
    // Escape gives 0, which reads as false, like Não.
    return MensagemDlg(texto, TipoMensagem::Confirmacao, BotaoMensagem::Sim | BotaoMensagem::Nao, {}, {}, parent) == mrSim;
}

DesvioMensagens::DesvioMensagens(Resposta resposta)
    : m_resposta(std::move(resposta))
    , m_anterior(g_desvio)
{
    // Becomes the active diversion. The one it replaced comes back when this object is destroyed.
    g_desvio = this;
}

DesvioMensagens::~DesvioMensagens()
{
    g_desvio = m_anterior;
}

DesvioMensagens *DesvioMensagens::ativo()
{
    return g_desvio;
}

int DesvioMensagens::responder(const Chamada &chamada)
{
    m_chamadas << chamada;
    // Each call is recorded. Without a function every call is answered mrOk.
    return m_resposta ? m_resposta(chamada) : mrOk;
}

} // namespace kelpa
