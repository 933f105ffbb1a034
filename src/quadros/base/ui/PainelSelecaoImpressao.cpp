#include "PainelSelecaoImpressao.h"

#include "app/ui/MensagemDlg.h"
#include "relatorios/RegistroRelatorios.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelpa {

PainelSelecaoImpressao::PainelSelecaoImpressao(const QString &tituloGrupo, const QList<Opcao> &opcoes, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlOpcoes"));
    m_grupo = new QGroupBox(tituloGrupo, this);
    m_grupo->setObjectName(QStringLiteral("gbxQuadros"));
    auto *lista = new QVBoxLayout(m_grupo);
    // m_opcoes and m_caixas grow together, so an option skipped here leaves no gap and index i
    // names the same quadro in both lists.
    for (const Opcao &o : opcoes) {
        // A quadro without a printed form yet is not offered.
        if (!RegistroRelatorios::localizar(o.chave))
            continue;
        auto *c = new QCheckBox(o.legenda, m_grupo);
        // The object name is built from the key, so key "12" gives "chkQuadro12".
        c->setObjectName(QStringLiteral("chkQuadro%1").arg(o.chave));
        c->setToolTip(o.dica);
        lista->addWidget(c);
        m_opcoes << o;
        m_caixas << c;
    }
    // The stretch keeps the boxes packed at the top when the group is taller than its list.
    lista->addStretch(1);

    m_marcar = new QPushButton(QStringLiteral("Marcar Todos"), this);
    m_marcar->setObjectName(QStringLiteral("btnMarcarTodos"));
    m_marcar->setToolTip(QStringLiteral("Seleciona todos os relatórios."));
    m_desmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
    m_desmarcar->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    m_desmarcar->setToolTip(QStringLiteral("Desmarca todas as seleções de relatórios existentes."));
    m_visualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    m_visualizar->setObjectName(QStringLiteral("btnVisualizar"));
    m_visualizar->setToolTip(QStringLiteral("Exibe o(s) relatório(s) desejado(s)."));
    m_visualizar->setDefault(true);
    connect(m_marcar, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(m_desmarcar, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(m_visualizar, &QPushButton::clicked, this, &PainelSelecaoImpressao::visualizarPedido);

    m_botoes = new QVBoxLayout;
    m_botoes->addWidget(m_marcar);
    m_botoes->addWidget(m_desmarcar);
    // Controls added through adicionarAcimaDeVisualizar land between this spacing and Visualizar,
    // because they are inserted at Visualizar's current index.
    m_botoes->addSpacing(12);
    m_botoes->addWidget(m_visualizar);
    m_botoes->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grupo, 1);
    layout->addLayout(m_botoes);
}

void PainelSelecaoImpressao::adicionarAcimaDeVisualizar(QWidget *controle)
{
    // Inserting at Visualizar's index pushes it one place down. Several calls therefore stack in
    // call order, each one just above Visualizar.
    m_botoes->insertWidget(m_botoes->indexOf(m_visualizar), controle);
    // Tab reaches what stands above Visualizar before it.
    QWidget::setTabOrder(m_desmarcar, controle);
    QWidget *ultimo = controle;
    // findChildren also returns nested children, so a container's focusable parts, such as an edit
    // inside a frame, are chained in that order. Children with NoFocus are left out of the chain.
    for (QWidget *w : controle->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(ultimo, w);
            ultimo = w;
        }
    QWidget::setTabOrder(ultimo, m_visualizar);
}

void PainelSelecaoImpressao::setDicaDesmarcar(const QString &dica)
{
    m_desmarcar->setToolTip(dica);
}

QCheckBox *PainelSelecaoImpressao::caixa(const QString &chave) const
{
    // This is a linear search. It gives null for a key dropped in the constructor because it had
    // no printed form.
    for (int i = 0; i < m_opcoes.size(); ++i)
        if (m_opcoes.at(i).chave == chave)
            return m_caixas.at(i);
    return nullptr;
}

void PainelSelecaoImpressao::mostrarParaSeguradora(bool seguradora)
{
    // Passing true hides only the options marked somenteOperadoraDePlanos, and passing false shows
    // every box again. A hidden box keeps its tick, but escolhidas ignores it.
    for (int i = 0; i < m_opcoes.size(); ++i)
        m_caixas.at(i)->setVisible(!seguradora || !m_opcoes.at(i).somenteOperadoraDePlanos);
}

void PainelSelecaoImpressao::marcar(bool marcado)
{
    // isHidden reads the box's own flag, so this works before the panel is shown. Ticking all
    // skips hidden boxes, while unticking clears every box, hidden ones included.
    for (QCheckBox *c : std::as_const(m_caixas))
        c->setChecked(marcado && !c->isHidden());
}

QList<OpcaoImpressao> PainelSelecaoImpressao::escolhidas() const
{
    QList<OpcaoImpressao> r;
    // The hidden test matters because a box ticked before mostrarParaSeguradora(true) hid it still
    // reports isChecked.
    for (int i = 0; i < m_caixas.size(); ++i)
        if (m_caixas.at(i)->isChecked() && !m_caixas.at(i)->isHidden())
            r << OpcaoImpressao{m_opcoes.at(i).legenda, m_opcoes.at(i).chave};
    return r;
}

void PainelSelecaoImpressao::visualizar(const QSqlDatabase &db, const QString &operadora, const QDate &dataImpressao,
                                        const QString &semSelecao, const QString &separador,
                                        const QList<OpcaoImpressao> &escolha,
                                        const ImpressaoSelecionada::Ajuste &ajuste)
{
    // This returns before the guard below exists, so the ticks and the button are left as they
    // were.
    if (escolha.isEmpty()) {
        MensagemDlg(semSelecao, TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, window());
        return;
    }
    // Enabled again and the boxes unticked whatever happens.
    struct Fim {
        PainelSelecaoImpressao *p;
        ~Fim()
        {
            // On the normal path the cursor was already restored after preparar. This restores it
            // only when preparar threw first.
            if (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
            p->marcar(false);
            p->m_visualizar->setEnabled(true);
        }
    } fim{this};
    m_visualizar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImpressaoSelecionada selecao = ImpressaoSelecionada::preparar(escolha, db, operadora, dataImpressao, ajuste);
    // The wait cursor is dropped before the viewer opens, so the preview does not run under it.
    QApplication::restoreOverrideCursor();
    QString mensagem;
    if (!selecao.semDados().isEmpty()) {
        // Each caption is followed by '\r'. For two empty quadros A and B the text is the heading,
        // then separador, then "A\rB\r".
        mensagem = QStringLiteral("O(s) relatório(s) abaixo não apresentam dados para o período selecionado:") + separador;
        for (const QString &legenda : selecao.semDados())
            mensagem += legenda + QLatin1Char('\r');
    }
    // The viewer is called even when every chosen quadro lacks data. In that case mensagem carries
    // the warning; it stays empty when all the quadros have data.
    VisualizadorRelatorio::mostrar(selecao.impressao(), mensagem, window());
}

} // namespace kelpa
