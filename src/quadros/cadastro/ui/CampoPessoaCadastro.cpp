/*
 * A person picker widget: a name box and buttons that open the person list, create a person or
 * edit the chosen one. Every route ends in escolhe or mostra, which store the ItemPessoa in
 * m_pessoa and redraw the name. escolhida is emitted only when a person is actually chosen or
 * found, not by mostra alone. m_fixa locks the name and the list and "+" buttons. Leaving the name
 * box starts a deferred lookup through the event filter.
 */
#include "CampoPessoaCadastro.h"

#include "SelecaoPessoa.h"
#include "ValidadorCampo.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace kelpa {

CampoPessoaCadastro::CampoPessoaCadastro(const QSqlDatabase &db, const QString &codOper, Opcoes opcoes, QWidget *parent)
    : QWidget(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_opcoes(std::move(opcoes))
{
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("cmbNome"));
    m_nome->setToolTip(m_opcoes.dicaNome);
    ValidadorCampo::maiusculas(m_nome, 60);
    // The filter watches the name box's focus-out to start the lookup.
    m_nome->installEventFilter(this);
    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    m_btSeleciona = botao("btSeleciona", QStringLiteral("..."), QStringLiteral("Abre diálogo de seleção."));
    m_btIncluir = botao("btIncluir", QStringLiteral("+"), m_opcoes.dicaIncluir);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(m_nome, 1);
    linha->addWidget(m_btSeleciona);
    linha->addWidget(m_btIncluir);
    // The edit button exists only when dicaEditar is set; elsewhere m_btEditar stays null and is
    // checked before use.
    if (!m_opcoes.dicaEditar.isEmpty()) {
        m_btEditar = botao("btEditarPessoa", QStringLiteral("✎"), m_opcoes.dicaEditar);
        linha->addWidget(m_btEditar);
        connect(m_btEditar, &QToolButton::clicked, this, &CampoPessoaCadastro::edita);
    }
    connect(m_btSeleciona, &QToolButton::clicked, this, &CampoPessoaCadastro::seleciona);
    connect(m_btIncluir, &QToolButton::clicked, this, &CampoPessoaCadastro::inclui);
    atualizaBotoes();
}

void CampoPessoaCadastro::mostra(const std::optional<ItemPessoa> &pessoa)
{
    m_pessoa = pessoa;
    m_nome->setText(pessoa ? pessoa->nome.trimmed().toUpper() : QString());
    atualizaBotoes();
}

void CampoPessoaCadastro::setPessoaFixa(bool fixa)
{
    m_fixa = fixa;
    atualizaBotoes();
}

// The edit button follows only whether a person is held, so a locked row's person can still be
// edited.
void CampoPessoaCadastro::atualizaBotoes()
{
    m_nome->setReadOnly(m_fixa);
    m_nome->setEnabled(!m_fixa);
    m_btSeleciona->setEnabled(!m_fixa);
    m_btIncluir->setEnabled(!m_fixa);
    if (m_btEditar)
        m_btEditar->setEnabled(m_pessoa.has_value());
}

void CampoPessoaCadastro::escolhe(int idPsoa)
{
    // An id the register does not find changes nothing and emits nothing.
    const auto pessoa = CadastroPessoas(m_db, m_codOper).pessoa(idPsoa);
    if (!pessoa)
        return;
    mostra(pessoa);
    emit escolhida(*pessoa);
}

void CampoPessoaCadastro::seleciona()
{
    // The enabled check makes direct calls respect the locked state just as a click would.
    if (!m_btSeleciona->isEnabled())
        return;
    if (const auto escolhida = SelecaoPessoa::Escolhe(window(), m_db, m_codOper, m_opcoes.filtro, false, m_opcoes.mensagemListaVazia))
        escolhe(escolhida->idPsoa);
}

void CampoPessoaCadastro::inclui()
{
    if (!m_btIncluir->isEnabled())
        return;
    if (const auto nova = SelecaoPessoa::Cria(window(), m_db, m_codOper, m_opcoes.disposicao, m_opcoes.filtroCriacao))
        escolhe(*nova);
}

void CampoPessoaCadastro::edita()
{
    if (!m_btEditar || !m_btEditar->isEnabled() || !m_pessoa)
        return;
    // Cancelled or not, the person is read again: the dialog may have saved a phone.
    SelecaoPessoa::Edita(window(), m_db, m_codOper, m_pessoa->idPsoa, m_opcoes.disposicao, m_opcoes.filtroCriacao);
    // escolhe emits escolhida again with the data read back.
    escolhe(m_pessoa->idPsoa);
}

void CampoPessoaCadastro::procuraDigitado()
{
    const QString texto = m_nome->text().trimmed();
    // A locked field, or a name still equal to the held person's, needs no lookup.
    if (m_fixa || (m_pessoa && texto == m_pessoa->nome.trimmed().toUpper()))
        return;
    // Clearing the box drops the person without a message and without emitting.
    if (texto.isEmpty()) {
        m_pessoa.reset();
        atualizaBotoes();
        return;
    }
    const auto achada = CadastroPessoas(m_db, m_codOper).primeiraPorNome(texto, m_opcoes.filtro);
    if (achada) {
        mostra(achada);
        emit escolhida(*achada);
        return;
    }
    // Set while the message box is up, so the focus it takes from the name box does not start
    // another lookup.
    m_procurando = true;
    MensagemDlg(m_opcoes.mensagemNaoEncontrada, m_opcoes.tipoNaoEncontrada, BotaoMensagem::Ok, {}, {}, window());
    mostra(std::nullopt);
    m_nome->setFocus();
    m_procurando = false;
}

// The lookup is deferred with a zero timer so it runs once focus has settled, and it is checked
// again then.
bool CampoPessoaCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving towards Cancel is not a reason to look a name up.
    if (objeto == m_nome && evento->type() == QEvent::FocusOut && !m_procurando && isVisible()
        && (!m_cancelar || QApplication::focusWidget() != m_cancelar))
        QTimer::singleShot(0, this, [this] {
            // Not while the person list or another window opened from here is up.
            if (isVisible() && QApplication::activeModalWidget() == window())
                procuraDigitado();
        });
    return QWidget::eventFilter(objeto, evento);
}

} // namespace kelpa
