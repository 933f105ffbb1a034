/*
 * Edits one linked-asset row of a quarter inside the row dialog of TfrmDlgLinhaCadastro, whose
 * hooks it fills. abrir resets m_ativo, loads the stored row for an existing link and fills the
 * boxes; choosing a custody reloads the code list from that custody's register and sets which
 * figures can be typed. erroValores first copies the boxes back into m_ativo through leCampos,
 * then validates and puts the focus on the box at fault; gravar writes m_ativo through
 * AtivosVinculados, and GravaDados turns a database error into a message while the dialog stays
 * open. The custody and code are locked for an existing link, so only a new one can choose or
 * register an asset.
 */
#include "TfrmCadastroAtivos.h"

#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"
#include "quadros/cadastro/ui/TfrmAtivos.h"
#include "quadros/cadastro/ui/TfrmImoveis.h"
#include "quadros/cadastro/ui/ValidadorCampo.h"
#include "plataforma/Moeda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace kelpa {

namespace {

// A stored amount as the box takes it back: no thousands grouping, the decimals it has
// (at least two), so that saving again keeps it whole.
QString textoEditavel(const std::optional<double> &valor, int casasMaximas)
{
    // A missing value leaves the box empty rather than showing zero.
    if (!valor)
        return {};
    // Formatted with the Brazilian locale and every allowed decimal, then stripped of the grouping
    // dots and of trailing zeros down to two decimals; for 1234.5 with eight places,
    // "1.234,50000000" becomes "1234,50", while 1234.56789 keeps "1234,56789".
    QString texto = FormatoBR::locale().toString(*valor, 'f', casasMaximas);
    texto.remove(FormatoBR::locale().groupSeparator());
    const qsizetype virgula = texto.indexOf(u',');
    // With no comma (zero places) the loop never trims, so an integer keeps its zeros.
    while (virgula >= 0 && texto.size() > virgula + 3 && texto.endsWith(u'0'))
        texto.chop(1);
    return texto;
}

} // namespace

TfrmCadastroAtivos::TfrmCadastroAtivos(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre,
                                       const QString &sequencia, QWidget *parent)
    : TfrmDlgLinhaCadastro(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_vinculados(db, codOper, trimestre)
    , m_sequencia(sequencia)
    , m_nova(sequencia.isEmpty())
{
    setObjectName(QStringLiteral("frmCadastroAtivos"));
    setWindowTitle(QStringLiteral("Cadastro de Ativos Vinculados"));
    setMostraMensagem(false);
    QWidget *area = areaConteudo();

    m_custodia = new QComboBox(area);
    m_custodia->setObjectName(QStringLiteral("cmbCustodia"));
    m_custodia->setToolTip(QStringLiteral("Central de custódia responsável pelo registro do ativo (CETIP, CELIC, CBLC)"));
    // Each item shows the custody's name and carries its code as data, which custodiaEscolhida and
    // findData use.
    for (const auto &c : m_vinculados.custodias())
        m_custodia->addItem(c.second, c.first);
    // No custody is chosen until abrir selects the stored one.
    m_custodia->setCurrentIndex(-1);
    m_custodia->setMinimumWidth(160);

    m_codigo = new QComboBox(area);
    m_codigo->setObjectName(QStringLiteral("cmbCodigo"));
    m_codigo->setToolTip(QStringLiteral("Código do ativo de acordo com a central de custódia."));
    m_codigo->setMinimumWidth(240);
    m_btnIncluiAtivo = new QToolButton(area);
    m_btnIncluiAtivo->setObjectName(QStringLiteral("btnIncluiAtivo"));
    m_btnIncluiAtivo->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_btnIncluiAtivo->setToolTip(QStringLiteral("Inclui Ativo / Imóveis"));
    m_btnIncluiAtivo->setEnabled(false);

    m_quantidade = new QLineEdit(area);
    m_quantidade->setObjectName(QStringLiteral("edtQuantidade"));
    m_quantidade->setToolTip(QStringLiteral("Quantidade do ativo, em unidades."));
    // Seven digits: at most 9.999.999 units, as the box shows them.
    ValidadorCampo::digitos(m_quantidade, 7);
    m_quantidade->setAlignment(Qt::AlignRight);
    m_quantidade->setFixedWidth(110);
    m_precoUnitario = new QLineEdit(area);
    m_precoUnitario->setObjectName(QStringLiteral("edtPrecoUnitario"));
    m_precoUnitario->setToolTip(QStringLiteral("Preço unitário do ativo no fim do trimestre."));
    ValidadorCampo::valores(m_precoUnitario, 16);
    m_precoUnitario->setAlignment(Qt::AlignRight);
    m_precoUnitario->setFixedWidth(150);
    m_valorContabil = new QLineEdit(area);
    m_valorContabil->setObjectName(QStringLiteral("edtValorContabil"));
    m_valorContabil->setToolTip(QStringLiteral("Valor contábil do ativo no fim do trimestre."));
    ValidadorCampo::valores(m_valorContabil, 16);
    m_valorContabil->setAlignment(Qt::AlignRight);
    m_valorContabil->setFixedWidth(150);

    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->setContentsMargins(0, 0, 0, 0);
    linhaCodigo->addWidget(m_codigo, 1);
    linhaCodigo->addWidget(m_btnIncluiAtivo);
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(12, 12, 12, 8);
    grade->setVerticalSpacing(8);
    grade->addWidget(rotuloCampo(QStringLiteral("Custódia :"), true, area), 0, 0);
    grade->addWidget(m_custodia, 0, 1, Qt::AlignLeft);
    grade->addWidget(rotuloCampo(QStringLiteral("Código :"), true, area), 1, 0);
    grade->addLayout(linhaCodigo, 1, 1);
    grade->addWidget(rotuloCampo(QStringLiteral("Quantidade :"), false, area), 2, 0);
    grade->addWidget(m_quantidade, 2, 1, Qt::AlignLeft);
    grade->addWidget(rotuloCampo(QStringLiteral("Preço Unit. :"), false, area), 3, 0);
    grade->addWidget(m_precoUnitario, 3, 1, Qt::AlignLeft);
    grade->addWidget(rotuloCampo(QStringLiteral("Vl. Contábil :"), false, area), 4, 0);
    grade->addWidget(m_valorContabil, 4, 1, Qt::AlignLeft);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(5, 1);
    resize(460, 250);

    for (QLineEdit *campo : {m_quantidade, m_precoUnitario, m_valorContabil})
        vigia(campo);
    vigia(m_custodia);
    vigia(m_codigo);
    // activated fires only on a user choice, so the setCurrentIndex calls in abrir do not reload
    // the codes or clear m_ativo.
    connect(m_custodia, &QComboBox::activated, this, &TfrmCadastroAtivos::escolheCustodia);
    connect(m_btnIncluiAtivo, &QToolButton::clicked, this, &TfrmCadastroAtivos::incluiAtivo);
}

int TfrmCadastroAtivos::custodiaEscolhida() const
{
    // -1 while no custody is selected; otherwise the item's code as an integer.
    return m_custodia->currentIndex() >= 0 ? m_custodia->currentData().toInt() : -1;
}

void TfrmCadastroAtivos::abrir()
{
    // Each opening starts from an empty row, so nothing of a previous opening remains.
    m_ativo = AtivoVinculado{};
    // A link deleted meanwhile by another station opens empty; saving then says so.
    if (!m_nova) {
        if (const auto gravado = m_vinculados.carrega(m_sequencia))
            m_ativo = *gravado;
        else
            m_ativo.sequencia = m_sequencia;
    }
    // A custody the list lacks gives -1 and leaves the box empty.
    m_custodia->setCurrentIndex(m_custodia->findData(m_ativo.custodia));
    // The stored asset is preselected when its register still lists it.
    carregaCodigos(m_ativo.custodia, m_ativo.sequencia);
    if (!m_nova && m_codigo->currentIndex() < 0 && !m_ativo.sequencia.isEmpty()) {
        // An asset its register no longer lists is still shown for what it is.
        m_codigo->addItem(m_ativo.codigo, m_ativo.sequencia);
        m_codigo->setCurrentIndex(m_codigo->count() - 1);
    }
    // A stored link keeps its custody and its asset: only its figures change.
    m_custodia->setEnabled(m_nova);
    m_codigo->setEnabled(m_nova);
    // The quantity is shown as a plain integer without grouping.
    m_quantidade->setText(m_ativo.quantidade ? QString::number(*m_ativo.quantidade) : QString());
    // The unit price keeps up to eight decimals, the book value two.
    m_precoUnitario->setText(textoEditavel(m_ativo.precoUnitario, 8));
    m_valorContabil->setText(textoEditavel(m_ativo.valorContabil, 2));
    aplicaCustodia();
}

void TfrmCadastroAtivos::aplicaCustodia()
{
    const int custodia = custodiaEscolhida();
    // Quantity can be typed only for a custody code above zero; none chosen (-1) or zero disables
    // it.
    const bool titulo = custodia > 0;
    m_quantidade->setEnabled(titulo);
    // A property has no quantity: the box is emptied as well as disabled.
    if (custodia == AtivosVinculados::kCustodiaImoveis)
        m_quantidade->clear();
    // Registering an asset is offered only for a new link and only once a custody is chosen.
    m_btnIncluiAtivo->setEnabled(m_nova && custodia >= 0);
}

void TfrmCadastroAtivos::carregaCodigos(int custodia, const QString &selecionar)
{
    // The list is emptied first, so with no custody it stays empty.
    m_codigo->clear();
    if (custodia < 0)
        return;
    for (const AtivoDisponivel &a : m_vinculados.ativosDaCustodia(custodia))
        m_codigo->addItem(a.codigo, a.sequencia);
    // A new link starts on the register's first asset.
    const int indice = m_codigo->findData(selecionar);
    // The asked-for asset wins; otherwise a new link takes the first item, and an existing link
    // gets -1, which abrir then fills with the stored asset.
    m_codigo->setCurrentIndex(indice >= 0 ? indice : (m_nova && m_codigo->count() > 0 ? 0 : -1));
}

void TfrmCadastroAtivos::escolheCustodia()
{
    const int custodia = custodiaEscolhida();
    // m_ativo follows the choice at once, before the boxes are read again on saving.
    m_ativo.custodia = custodia;
    carregaCodigos(custodia, {});
    aplicaCustodia();
    // An existing link has its custody locked, so the focus is not moved for it.
    if (!m_nova)
        return;
    // An empty register sends the user to the button that registers an asset.
    if (m_codigo->count() == 0)
        m_btnIncluiAtivo->setFocus();
    else
        m_codigo->setFocus();
}

void TfrmCadastroAtivos::incluiAtivo()
{
    const int custodia = custodiaEscolhida();
    if (!m_nova || custodia < 0)
        return;
    // Kept so that cancelling the register dialog brings back the code that was selected.
    const QString anterior = m_codigo->currentData().toString();
    QString registrado;
    bool confirmado = false;
    if (custodia == AtivosVinculados::kCustodiaImoveis) {
        // Properties are registered in TfrmImoveis; any other custody in TfrmAtivos, preset to the
        // chosen custody.
        TfrmImoveis dialogo(m_db, m_codOper, {}, this);
        confirmado = dialogo.exec() == QDialog::Accepted;
        registrado = dialogo.imovel().sequencia;
    } else {
        TfrmAtivos dialogo(m_db, m_codOper, {}, this);
        dialogo.setCustodiaInicial(custodia);
        confirmado = dialogo.exec() == QDialog::Accepted;
        registrado = dialogo.ativo().sequencia;
    }
    // The list is reloaded either way so that it shows the register as it now stands, selecting
    // the new asset or the previous one.
    carregaCodigos(custodia, confirmado ? registrado : anterior);
    aplicaCustodia();
    if (!confirmado)
        return;
    // The dialog counts as changed only when an asset was actually registered.
    alterado();
    campoAposCodigo()->setFocus();
}

QWidget *TfrmCadastroAtivos::campoAposCodigo() const
{
    // When quantity is disabled (property or no custody), the next box is the unit price.
    return m_quantidade->isEnabled() ? m_quantidade : m_precoUnitario;
}

void TfrmCadastroAtivos::leCampos()
{
    m_ativo.custodia = custodiaEscolhida();
    m_ativo.nomeCustodia = m_custodia->currentText();
    m_ativo.sequencia = m_codigo->currentIndex() >= 0 ? m_codigo->currentData().toString() : QString();
    m_ativo.codigo = m_codigo->currentText();
    const QString quantidade = m_quantidade->text().trimmed();
    // An empty box or a property leaves no quantity; the validator allows only digits, so
    // toLongLong reads them whole.
    m_ativo.quantidade = quantidade.isEmpty() || m_ativo.imovel() ? std::nullopt : std::optional<qint64>(quantidade.toLongLong());
    m_ativo.precoUnitario = FormatoBR::lerValor(m_precoUnitario->text().trimmed());
    // The book value is kept in cents, cut as typed.
    const auto contabil = Moeda::ler(m_valorContabil->text().trimmed());
    // For example, "10,999" is kept as 10.99.
    m_ativo.valorContabil = contabil ? std::optional<double>(contabil->truncadaEmCentavos().reais()) : std::nullopt;
}

QString TfrmCadastroAtivos::erroValores()
{
    // The boxes are read first, so the checks see what is typed now.
    leCampos();
    const QString erro = AtivosVinculados::Erro(m_ativo);
    // With no custody, the focus goes to the custody box whatever Erro returned.
    if (m_ativo.custodia < 0) {
        m_custodia->setFocus();
        return erro;
    }
    if (!erro.isEmpty()) {
        m_codigo->setFocus();
        return erro;
    }
    // A new link to an asset the quarter already links is refused on the code box.
    if (m_nova && m_vinculados.vinculado(m_ativo.sequencia)) {
        m_codigo->setFocus();
        return AtivosVinculados::CodigoJaCadastrado;
    }
    return {};
}

void TfrmCadastroAtivos::gravar()
{
    // m_nova tells grava whether the row is a new one.
    m_vinculados.grava(m_ativo, m_nova);
}

void TfrmCadastroAtivos::GravaDados()
{
    try {
        gravar();
    } catch (const ErroBanco &e) {
        // Nothing was written: the dialog keeps what was typed and tells why.
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        // The code box takes the focus on a duplicate only when it can be changed, that is, for a
        // new link.
        if (e.mensagem() == AtivosVinculados::CodigoJaCadastrado && m_codigo->isEnabled())
            m_codigo->setFocus();
        else if (QWidget *campo = campoInicial())
            campo->setFocus();
        // The base is told not to close the dialog after the failed save.
        permanecerAberto();
    }
}

QWidget *TfrmCadastroAtivos::campoInicial() const
{
    // A new link starts at the custody; an existing one starts at its first figure.
    if (m_nova)
        return m_custodia;
    return campoAposCodigo();
}

} // namespace kelpa
