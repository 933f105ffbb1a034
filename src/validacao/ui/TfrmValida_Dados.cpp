/*
 * The validation window, which runs a validation as soon as it is built. It then shows the
 * findings stored for the operator on an error page and a notice page. executarValidacao puts up
 * the busy notice and runs ValidacaoDados with a callback that pumps everything but user input. It
 * then reads the stored findings back, joins them with the amounts the run computed and records
 * the run's date and counts. A finding opens its quadro through the callback the caller set, and
 * F5 or the button then runs the whole cycle again. Only fechar, reached from the buttons or
 * Escape, lets the window close.
 */
#include "TfrmValida_Dados.h"

#include "ModeloConstatacoes.h"
#include "TfrmAviso_Validacao.h"
#include "app/SituacaoOperadora.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "relatorios/ImpressaoComposta.h"
#include "relatorios/ListaValidacao.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMultiMap>
#include <QPushButton>
#include <QDate>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// Set under the tabs by paginaMudou only while the error page is current.
const QString kImpeditivos = QStringLiteral("    * ERROS SÃO IMPEDITIVOS DE ENVIO E/OU GERAÇÃO DE DISQUETE");

// Builds a read-only grid that selects one row at a time. Column 0 is fixed at 170 pixels, the
// message stretches, and the quadro and amount columns fit their contents. Rows grow to the height
// of their wrapped message.
QTableView *novaGrade(QWidget *pai, const QString &nome, ModeloConstatacoes *modelo)
{
    auto *grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setWordWrap(true);
    grade->setAlternatingRowColors(true);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int coluna = ModeloConstatacoes::ColunaQuadro; coluna < ModeloConstatacoes::TotalColunas; ++coluna)
        grade->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->setColumnWidth(0, 170);
    return grade;
}

// The large red label that takes an empty grid's place on its page.
QLabel *rotuloListaVazia(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(22);
    f.setBold(true);
    rotulo->setFont(f);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    rotulo->setPalette(p);
    return rotulo;
}

} // namespace

TfrmValida_Dados::TfrmValida_Dados(const QSqlDatabase &db, const QString &codOper, bool operadoraDePlanos, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_operadoraDePlanos(operadoraDePlanos)
{
    // montar comes first, because the run fills the models and toggles the widgets that montar
    // creates.
    montar();
    executarValidacao();
}

void TfrmValida_Dados::montar()
{
    setObjectName(QStringLiteral("frmValida_Dados"));
    setWindowTitle(QStringLiteral("Validação dos Dados"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(980, 500);

    m_erros = new ModeloConstatacoes(this);
    m_avisos = new ModeloConstatacoes(this);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgcValidacao"));
    auto *tbsErro = new QWidget(m_paginas);
    tbsErro->setObjectName(QStringLiteral("tbsErro"));
    m_grdErro = novaGrade(tbsErro, QStringLiteral("grdErro"), m_erros);
    m_lblSemErros = rotuloListaVazia(tbsErro, QStringLiteral("lblSemErros"),
                                     QStringLiteral("Não foram encontrados erros na validação dos dados"));
    auto *layoutErro = new QVBoxLayout(tbsErro);
    layoutErro->addWidget(m_grdErro);
    layoutErro->addWidget(m_lblSemErros);
    m_paginas->addTab(tbsErro, QStringLiteral("ERRO"));

    auto *tbsAviso = new QWidget(m_paginas);
    tbsAviso->setObjectName(QStringLiteral("tbsAviso"));
    m_grdAviso = novaGrade(tbsAviso, QStringLiteral("grdAviso"), m_avisos);
    m_lblSemAvisos = rotuloListaVazia(tbsAviso, QStringLiteral("lblSemAvisos"),
                                      QStringLiteral("Não há avisos referentes à validação dos dados"));
    auto *layoutAviso = new QVBoxLayout(tbsAviso);
    layoutAviso->addWidget(m_grdAviso);
    layoutAviso->addWidget(m_lblSemAvisos);
    m_paginas->addTab(tbsAviso, QStringLiteral("AVISO"));

    m_pnlBotoes = new QLabel(this);
    m_pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    QFont negrito = m_pnlBotoes->font();
    negrito.setBold(true);
    m_pnlBotoes->setFont(negrito);
    QPalette vermelho = m_pnlBotoes->palette();
    vermelho.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_pnlBotoes->setPalette(vermelho);

    m_btnVisualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    m_btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    m_btnVisualizar->setToolTip(QStringLiteral("Imprime os erros e os avisos da validação."));
    m_btnVisualizar->setEnabled(false);
    connect(m_btnVisualizar, &QPushButton::clicked, this, &TfrmValida_Dados::visualizar);
    m_btnRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    m_btnRetornar->setObjectName(QStringLiteral("btnRetornar"));
    m_btnRetornar->setToolTip(QStringLiteral("Retorna à tela principal do sistema."));
    m_btnRetornar->setDefault(true);
    connect(m_btnRetornar, &QPushButton::clicked, this, [this] { fechar(QDialog::Rejected); });

    m_btnRevalidar = new QPushButton(QStringLiteral("Validar &novamente (F5)"), this);
    m_btnRevalidar->setObjectName(QStringLiteral("btnRevalidar"));
    // "Validar novamente" stands left of "Retornar".
    QWidget::setTabOrder(m_btnRevalidar, m_btnRetornar);
    m_btnRevalidar->setToolTip(QStringLiteral("Valida os dados outra vez, depois de corrigir um quadro."));
    // Not auto-default, so taking focus after a quadro closes does not move the default role away
    // from Retornar.
    m_btnRevalidar->setAutoDefault(false);
    connect(m_btnRevalidar, &QPushButton::clicked, this, &TfrmValida_Dados::revalidar);
    for (QTableView *grade : {m_grdErro, m_grdAviso}) {
        // The filter gives Enter on a grid to abrirConstatacao before the dialog's default button
        // sees it.
        grade->installEventFilter(this);
        connect(grade, &QTableView::doubleClicked, this, &TfrmValida_Dados::abrirConstatacao);
    }

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_pnlBotoes, 1);
    rodape->addWidget(m_btnRevalidar);
    rodape->addWidget(m_btnVisualizar);
    rodape->addWidget(m_btnRetornar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(rodape);

    connect(m_paginas, &QTabWidget::currentChanged, this, &TfrmValida_Dados::paginaMudou);
}

void TfrmValida_Dados::executarValidacao()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The notice is parented to the owner window, or to this window when there is none, so its
    // showEvent centres it over that window.
    TfrmAviso_Validacao aviso(parentWidget() ? parentWidget() : this);
    aviso.show();
    aviso.repaint();
    // The repaint and the pumped events make the notice visible before the long synchronous run
    // starts. User input stays queued, so no click reaches a window mid-run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    {
        // Whatever happens in the run, the notice goes, the cursor comes back and
        // the window opens on its error page.
        const auto depois = qScopeGuard([&] {
            aviso.close();
            QGuiApplication::restoreOverrideCursor();
            m_paginas->setCurrentIndex(0);
            // Called directly because setCurrentIndex emits currentChanged only when the page
            // actually changes.
            paginaMudou(0);
        });
        ValidacaoDados validacao(m_db, m_codOper, m_operadoraDePlanos);
        // Between the run's steps, paints and timers get through so the wheel turns, while clicks
        // and keys wait.
        validacao.setProgresso([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        m_resultado = validacao.executar();
        // When the read-back fails this sets concluida to false, and the checks below see that.
        carregarListas();
    }
    if (m_resultado.concluida) {
        try {
            SituacaoOperadora situacao(m_db, m_codOper);
            // The blocking-error count comes from the operator's situation and the notice count
            // from the list just loaded. This is only attempted for a concluded run.
            situacao.registrarValidacao(QDate::currentDate(), situacao.errosImpeditivos(), m_avisos->rowCount());
        } catch (const ErroBanco &) {
            // The start page only misses this run's date; the findings themselves are stored.
        }
    }
    // erro was filled either by executar or by carregarListas.
    if (!m_resultado.concluida)
        MensagemDlg(m_resultado.erro, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
}

namespace {

// The stored findings keep 0 in their amount columns; the run that wrote them knows
// the amounts. Findings are matched by quadro, period and message, in order.
QList<ModeloConstatacoes::Valores> valoresDaExecucao(const QList<ConstatacaoValidacao> &lista,
                                                      const QList<Constatacao> &execucao)
{
    // Run findings are keyed by quadro, period text and message, joined with '|', the same way
    // stored findings are keyed below.
    QMultiMap<QString, ModeloConstatacoes::Valores> porChave;
    // QMultiMap hands equal keys back newest first: insert backwards to take them in order.
    for (auto it = execucao.crbegin(); it != execucao.crend(); ++it)
        porChave.insert(it->quadro + u'|' + it->dePeri() + u'|' + it->mensagem, {it->valorQuadro, it->valorComparado});
    QList<ModeloConstatacoes::Valores> valores;
    for (const ConstatacaoValidacao &c : lista) {
        const QString chave = c.quadro + u'|' + c.periodo + u'|' + c.mensagem;
        // Because of the reverse insertion, find yields the earliest run finding with this key. If
        // the run found A1 then A2 with equal keys, the first stored match gets A1's amounts and
        // the next gets A2's.
        const auto it = porChave.find(chave);
        if (it == porChave.end()) {
            // No run finding with this key is left, so the row shows no amounts.
            valores << ModeloConstatacoes::Valores{};
            continue;
        }
        valores << *it;
        // Erased, so each run finding lends its amounts to one stored row at most.
        porChave.erase(it);
    }
    return valores;
}

} // namespace

void TfrmValida_Dados::carregarListas()
{
    try {
        // The rows come from the stored findings, so the window shows what the database holds;
        // only the amounts come from the run.
        const auto erros = ListaValidacao::erros(m_db, m_codOper);
        const auto avisos = ListaValidacao::avisos(m_db, m_codOper);
        m_erros->definir(erros, valoresDaExecucao(erros, m_resultado.constatacoes));
        m_avisos->definir(avisos, valoresDaExecucao(avisos, m_resultado.constatacoes));
    } catch (const ErroBanco &e) {
        // The lists could not be read back: show what the run found.
        QList<ConstatacaoValidacao> erros;
        QList<ConstatacaoValidacao> avisos;
        for (const Constatacao &c : m_resultado.constatacoes)
            (c.erro() ? erros : avisos) << ConstatacaoValidacao{0, c.quadro, c.dePeri(), c.mensagem};
        m_erros->definir(erros);
        m_avisos->definir(avisos);
        if (m_resultado.erro.isEmpty())
            m_resultado.erro = e.textoCompleto();
        // The caller then treats sending as closed, and executarValidacao shows erro.
        m_resultado.concluida = false;
    }
    const bool semErros = m_erros->rowCount() == 0;
    const bool semAvisos = m_avisos->rowCount() == 0;
    // Each page shows either its grid and header or its red empty label, never both.
    m_grdErro->setVisible(!semErros);
    m_grdErro->horizontalHeader()->setVisible(!semErros);
    m_lblSemErros->setVisible(semErros);
    m_grdAviso->setVisible(!semAvisos);
    m_grdAviso->horizontalHeader()->setVisible(!semAvisos);
    m_lblSemAvisos->setVisible(semAvisos);
    // Printing is offered when either list has rows.
    m_btnVisualizar->setEnabled(!semErros || !semAvisos);
}

void TfrmValida_Dados::paginaMudou(int indice)
{
    m_pnlBotoes->setText(indice == 0 ? kImpeditivos : QString());
}

void TfrmValida_Dados::visualizar()
{
    // Disabled while the report is built and shown, and enabled again afterwards whether or not it
    // worked.
    m_btnVisualizar->setEnabled(false);
    const FormaImpressao *forma = RegistroRelatorios::localizar(QStringLiteral("VALIDACAO"));
    bool impresso = false;
    // With no form registered under "VALIDACAO" nothing is shown and the window stays open.
    if (forma) {
        try {
            ImpressaoComposta impressao;
            forma->montar(impressao);
            impressao.carregar(m_db, m_codOper, QDate());
            VisualizadorRelatorio::mostrar(impressao, RegistroRelatorios::mensagemSemDados(*forma, impressao),
                                                       this);
            impresso = true;
        } catch (const ErroBanco &e) {
            MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        }
    }
    m_btnVisualizar->setEnabled(true);
    // Like "Retornar", printing ends the window.
    if (impresso)
        fechar(QDialog::Accepted);
}

void TfrmValida_Dados::abrirConstatacao(const QModelIndex &indice)
{
    if (!m_abreConstatacao || !indice.isValid())
        return;
    // The index may come from either grid; the cast also guards against a row beyond the model's
    // list.
    const auto *modelo = qobject_cast<const ModeloConstatacoes *>(indice.model());
    if (!modelo || indice.row() >= modelo->lista().size())
        return;
    const ConstatacaoValidacao c = modelo->lista().at(indice.row());
    m_abreConstatacao(c.quadro, c.periodo, this);
    // Back from the quadro: one key runs the checks again.
    m_btnRevalidar->setFocus(Qt::OtherFocusReason);
}

void TfrmValida_Dados::revalidar()
{
    // executarValidacao always ends on the error page, so the page the user was on is put back
    // afterwards.
    const int pagina = m_paginas->currentIndex();
    executarValidacao();
    m_paginas->setCurrentIndex(pagina);
    paginaMudou(pagina);
}

bool TfrmValida_Dados::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on a finding opens it; the window's default button must not take the key.
    if (evento->type() == QEvent::KeyPress && (objeto == m_grdErro || objeto == m_grdAviso)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // With no callback set, Enter goes on to the dialog as usual.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_abreConstatacao) {
            abrirConstatacao(static_cast<QTableView *>(objeto)->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmValida_Dados::fechar(int resultado)
{
    // The flag lets closeEvent accept the close that done triggers.
    m_fechando = true;
    done(resultado);
}

void TfrmValida_Dados::closeEvent(QCloseEvent *evento)
{
    // No border icons and no Alt+F4: only the buttons end the window.
    if (!m_fechando) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TfrmValida_Dados::keyPressEvent(QKeyEvent *evento)
{
    // Escape ends the window as Rejected through fechar, the same way Retornar does.
    if (evento->key() == Qt::Key_Escape) {
        fechar(QDialog::Rejected);
        return;
    }
    // F5 only counts without modifiers, so Shift+F5 and the like go to the dialog.
    if (evento->key() == Qt::Key_F5 && evento->modifiers() == Qt::NoModifier) {
        revalidar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace kelpa
