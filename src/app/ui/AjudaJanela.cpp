/*
 * Shows the user manual from HTML pages stored in resources under :/manual, and maps each window
 * to the page about it. The flow runs from mostrar to paginaDe to abrir to setSource, after which
 * the index follows the shown page through sourceChanged. Picking an item in the index opens its
 * page, and typing in the search box narrows the index through buscar. Only one manual window
 * exists at a time, and it is shared through g_aberta. Page names (file base names) tie the index,
 * paginaDe and abrir together.
 */
#include "AjudaJanela.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// abrir builds "qrc:/manual/<nome>.html" on this base, so that sourceChanged can get the page name
// back from the URL's file name.
const QString kRaiz = QStringLiteral("qrc:/manual/");

// Renders the page through QTextDocument so the search matches the text the reader sees, not tags
// or attributes. A page that cannot be read gives an empty string, so it can then match only by
// its title. buscar reads the file again for every item on every change of the search text.
QString textoDaPagina(const QString &pagina)
{
    QFile arquivo(QStringLiteral(":/manual/%1.html").arg(pagina));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QTextDocument documento;
    documento.setHtml(QString::fromUtf8(arquivo.readAll()));
    return documento.toPlainText();
}

// Makes the search ignore accents and case: "Períodos" becomes "periodos", so typing "periodo" or
// "PERÍODO" finds it.
QString semAcentos(const QString &texto)
{
    // Form D splits an accented letter into its base letter and a combining mark, for example "ç"
    // into "c" plus a cedilla mark.
    QString decomposto = texto.normalized(QString::NormalizationForm_D);
    // \p{Mn} matches the nonspacing marks that form D set apart, so only the base letters remain.
    decomposto.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return decomposto.toCaseFolded();
}

// The QPointer turns null once the window is deleted, which happens on close because of
// WA_DeleteOnClose.
QPointer<AjudaJanela> g_aberta;

} // namespace

// The order of this list is the order of the index. paginaDe only returns a quadro page that
// appears here.
QList<QPair<QString, QString>> AjudaJanela::paginas()
{
    return {
        {QStringLiteral("inicio"), QStringLiteral("Começando: a janela principal")},
        {QStringLiteral("teclado"), QStringLiteral("Teclas e atalhos")},
        {QStringLiteral("periodos"), QStringLiteral("Períodos e trimestres")},
        {QStringLiteral("quadro-1"), QStringLiteral("Quadro 1: Cadastro")},
        {QStringLiteral("quadro-2"), QStringLiteral("Quadro 2: Dados Básicos")},
        {QStringLiteral("quadro-3"), QStringLiteral("Quadro 3: Administradores")},
        {QStringLiteral("quadro-4"), QStringLiteral("Quadro 4: Representante junto à QOR")},
        {QStringLiteral("quadro-5"), QStringLiteral("Quadro 5: Acionistas/Quotistas")},
        {QStringLiteral("quadro-6"), QStringLiteral("Quadro 6: Controladas/Coligadas")},
        {QStringLiteral("quadro-7"), QStringLiteral("Quadro 7: Dependências")},
        {QStringLiteral("quadro-8"), QStringLiteral("Quadro 8: Contraprestações / Prêmios")},
        {QStringLiteral("quadro-8a"), QStringLiteral("Quadro 8-A: Receitas Provenientes do SUS")},
        {QStringLiteral("quadro-9"), QStringLiteral("Quadro 9: Eventos / Sinistros")},
        {QStringLiteral("quadro-9a"), QStringLiteral("Quadro 9-A: Resumo dos Eventos Indenizáveis")},
        {QStringLiteral("quadro-10"), QStringLiteral("Quadro 10: Despesas de Comercialização")},
        {QStringLiteral("quadro-11"), QStringLiteral("Quadros 11, 12 e 13: Balanço e Resultado")},
        {QStringLiteral("quadro-12a"), QStringLiteral("Quadro 12A: Lucros ou Prejuízos Acumulados")},
        {QStringLiteral("quadro-14"), QStringLiteral("Quadro 14: Provisões Técnicas")},
        {QStringLiteral("quadro-14a"), QStringLiteral("Quadro 14A: Ativos Vinculados")},
        {QStringLiteral("quadro-15"), QStringLiteral("Quadro 15: Fluxo de Caixa")},
        {QStringLiteral("quadro-15a"), QStringLiteral("Quadro 15A: Distribuição por Idade de Saldos")},
        {QStringLiteral("informacoes-gerais"), QStringLiteral("Informações Gerais")},
        {QStringLiteral("cadastros"), QStringLiteral("Pessoas, ativos e imóveis")},
        {QStringLiteral("impressao"), QStringLiteral("Impressão dos quadros")},
        {QStringLiteral("validacao"), QStringLiteral("Validação e erros encontrados")},
        {QStringLiteral("envio-disquete"), QStringLiteral("Gerar Disquete")},
        {QStringLiteral("envio-internet"), QStringLiteral("Transmissão pela Internet")},
        {QStringLiteral("copia-seguranca"), QStringLiteral("Backup e recuperação")},
        {QStringLiteral("linha-de-comando"), QStringLiteral("Linha de comando (kelpa-cli)")},
    };
}

// Checks in this order: a "paginaAjuda" property on the top-level window, a quadro title when the
// window is frmExibeQuadro, the known dialog object names, and finally "inicio".
QString AjudaJanela::paginaDe(const QWidget *janela)
{
    if (!janela)
        return QStringLiteral("inicio");
    // Goes to the top-level window so that the focused child widget of a window leads to that
    // window's page.
    const QWidget *topo = janela->window();
    // A window may name its page itself.
    const QString propria = topo->property("paginaAjuda").toString();
    if (!propria.isEmpty())
        return propria;
    const QString nome = topo->objectName();
    if (nome == QLatin1String("frmExibeQuadro")) {
        // The host carries the quadro's title: "Quadro 15A: Distribuição por Idade de Saldos".
        static const QRegularExpression numero(QStringLiteral("^Quadro\\s+(\\d+)\\s*-?\\s*([A-Za-z]?)\\b"));
        const QString titulo = topo->windowTitle();
        const auto achado = numero.match(titulo);
        if (achado.hasMatch()) {
            // toInt drops leading zeros ("09" becomes "quadro-9"), and the letter is lowered to
            // match the page names.
            QString pagina = QStringLiteral("quadro-%1%2").arg(achado.captured(1).toInt()).arg(achado.captured(2).toLower());
            // Quadro 16 is told about on the 12A page.
            if (pagina == QLatin1String("quadro-16"))
                pagina = QStringLiteral("quadro-12a");
            // Quadros 12 and 13 share the page of quadro 11.
            if (pagina == QLatin1String("quadro-12") || pagina == QLatin1String("quadro-13"))
                pagina = QStringLiteral("quadro-11");
            // A number with no page of its own falls through to the title checks below, and then
            // to "cadastros".
            for (const auto &p : paginas())
                if (p.first == pagina)
                    return pagina;
        }
        if (titulo.startsWith(QLatin1String("Impressão")))
            return QStringLiteral("impressao");
        if (titulo.startsWith(QLatin1String("Informações Gerais")))
            return QStringLiteral("informacoes-gerais");
        return QStringLiteral("cadastros");
    }
    // Dialogs that are not quadro windows, found by object name. Both transmission dialogs lead to
    // the same page.
    static const QList<QPair<const char *, const char *>> dialogos = {
        {"frmValida_Dados", "validacao"},        {"frmGeraArquivo", "envio-disquete"},
        {"frmAvisoTransmissao", "envio-internet"}, {"frmTransmitirInternet", "envio-internet"},
        {"frmBackupRestore", "copia-seguranca"},
    };
    for (const auto &[objeto, pagina] : dialogos)
        if (nome == QLatin1String(objeto))
            return QString::fromLatin1(pagina);
    return QStringLiteral("inicio");
}

AjudaJanela::AjudaJanela(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(QStringLiteral("Manual do KELPA"));
    // Qt::Window makes the dialog a top-level window of its own even though it has a parent.
    setWindowFlags(Qt::Window);
    // Deleting on close is what lets g_aberta become null once the user closes the manual.
    setAttribute(Qt::WA_DeleteOnClose);

    m_busca = new QLineEdit(this);
    m_busca->setObjectName(QStringLiteral("edtBusca"));
    m_busca->setPlaceholderText(QStringLiteral("Procurar no manual..."));
    m_busca->setClearButtonEnabled(true);
    auto *lblBusca = new QLabel(QStringLiteral("&Procurar:"), this);
    lblBusca->setBuddy(m_busca);

    m_indice = new QListWidget(this);
    m_indice->setObjectName(QStringLiteral("lstIndice"));
    for (const auto &[pagina, titulo] : paginas()) {
        auto *item = new QListWidgetItem(titulo, m_indice);
        // The page name is kept in UserRole. Both the index handler and sourceChanged compare
        // against it.
        item->setData(Qt::UserRole, pagina);
    }
    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(QStringLiteral("txtPagina"));
    m_navegador->setOpenExternalLinks(true);
    // Lets relative links and images inside the pages resolve to the resources.
    m_navegador->setSearchPaths({QStringLiteral(":/manual")});

    auto *esquerda = new QWidget(this);
    auto *coluna = new QVBoxLayout(esquerda);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(lblBusca);
    linhaBusca->addWidget(m_busca, 1);
    coluna->addLayout(linhaBusca);
    coluna->addWidget(m_indice, 1);
    auto *divisor = new QSplitter(this);
    divisor->addWidget(esquerda);
    divisor->addWidget(m_navegador);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({260, 640});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(divisor);

    connect(m_indice, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // Skips the page already shown, so selecting its own row does not load it again.
        if (item && item->data(Qt::UserRole).toString() != m_paginaAtual)
            abrir(item->data(Qt::UserRole).toString());
    });
    connect(m_busca, &QLineEdit::textChanged, this, &AjudaJanela::buscar);
    // Enter searches the open page for the term, starting from the text cursor.
    connect(m_busca, &QLineEdit::returnPressed, this, [this] {
        if (!m_busca->text().trimmed().isEmpty())
            m_navegador->find(m_busca->text().trimmed());
    });
    // Also runs for links followed inside a page. "qrc:/manual/quadro-15a.html" gives the file
    // name "quadro-15a.html", and the part before the first dot is "quadro-15a".
    connect(m_navegador, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        m_paginaAtual = url.fileName().section(u'.', 0, 0);
        for (int i = 0; i < m_indice->count(); ++i)
            if (m_indice->item(i)->data(Qt::UserRole).toString() == m_paginaAtual) {
                // The signals are blocked so that selecting the row does not fire
                // currentItemChanged and call abrir again. A page missing from the index leaves
                // the selection as it was.
                const QSignalBlocker bloqueio(m_indice);
                m_indice->setCurrentRow(i);
            }
    });
    resize(920, 620);
}

void AjudaJanela::abrir(const QString &pagina)
{
    QString nome = pagina;
    // A page name without a file opens "inicio" instead, so paginaDe results and stale names
    // always show something.
    if (!QFile::exists(QStringLiteral(":/manual/%1.html").arg(nome)))
        nome = QStringLiteral("inicio");
    m_navegador->setSource(QUrl(kRaiz + nome + QStringLiteral(".html")));
    m_paginaAtual = nome;
}

void AjudaJanela::buscar(const QString &termo)
{
    // An empty or blank term leaves every item shown. "acionista" keeps "Quadro 5:
    // Acionistas/Quotistas" visible through its title alone.
    const QString procurado = semAcentos(termo.trimmed());
    for (int i = 0; i < m_indice->count(); ++i) {
        QListWidgetItem *item = m_indice->item(i);
        const bool mostra = procurado.isEmpty() || semAcentos(item->text()).contains(procurado)
                            || semAcentos(textoDaPagina(item->data(Qt::UserRole).toString())).contains(procurado);
        item->setHidden(!mostra);
    }
}

// If the manual is already open under the same owner it is reused and moved to the new page.
// Otherwise it is built again under the new owner. A null `sobre` gives a window with no parent.
AjudaJanela *AjudaJanela::mostrar(const QString &pagina, QWidget *sobre)
{
    // One manual at a time. It belongs to the window it was asked from, so that it
    // can be used while that window is modal.
    QWidget *dono = sobre ? sobre->window() : nullptr;
    if (g_aberta && g_aberta->parentWidget() != dono) {
        g_aberta->close();
        // close() defers the deletion, so the QPointer would stay non-null until later. Clearing
        // it here makes the next line build the new window now.
        g_aberta = nullptr;
    }
    if (!g_aberta)
        g_aberta = new AjudaJanela(dono);
    g_aberta->abrir(pagina);
    // show, raise and activateWindow bring back a manual that is already open but hidden behind
    // other windows.
    g_aberta->show();
    g_aberta->raise();
    g_aberta->activateWindow();
    return g_aberta;
}

} // namespace kelpa
