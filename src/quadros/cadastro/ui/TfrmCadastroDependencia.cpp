/*
 * Dialog for one operator dependency: a legal person chosen through a person field, its CNPJ shown
 * read-only, a dependency type picked from a combo, and the person's address shown below. Choosing
 * a person copies its id, name and CNPJ into m_dependencia and refreshes the CNPJ box and address
 * through mostraPessoa. abrir resets m_dependencia and, when m_idPsoa is above zero, loads the
 * stored row for m_periodo. itensFaltantes copies the resolved person and the type back into
 * m_dependencia before the required-items check, and gravar stores m_dependencia as it stands.
 * When the store fails, gravar clears the person and keeps the dialog open.
 */
#include "TfrmCadastroDependencia.h"

#include "CampoPessoaCadastro.h"
#include "DadosDependencia.h"
#include "TfrmCadastroPessoa.h"

#include "app/Utilitarios.h"
#include "app/ui/CampoCnpj.h"
#include "app/ui/MensagemDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {
// Both listing and creating are limited to legal persons, the person dialog uses the Dependencias
// layout, and a name that is not found is reported as a caution rather than an error.
CampoPessoaCadastro::Opcoes opcoesDependencia()
{
    CampoPessoaCadastro::Opcoes o;
    o.filtro = CadastroPessoas::FiltroTipo::Juridicas;
    o.filtroCriacao = CadastroPessoas::FiltroTipo::Juridicas;
    o.disposicao = TfrmCadastroPessoa::Dependencias;
    o.dicaNome = QStringLiteral("Razão / Denominação Social da Dependência da operadora. \nPara incluir, click no botão '+'.");
    o.dicaIncluir = QStringLiteral("Inclui Pessoa Jurídica.");
    o.dicaEditar = QStringLiteral("Edita dados pessoa jurídica.");
    o.mensagemListaVazia = QStringLiteral("Não há Pessoas Jurídicas cadastradas para selecionar!!!");
    o.mensagemNaoEncontrada = QStringLiteral("Pessoa não Cadastrada");
    o.tipoNaoEncontrada = TipoMensagem::Cuidado;
    return o;
}
} // namespace

TfrmCadastroDependencia::TfrmCadastroDependencia(const QSqlDatabase &db, const QString &codOper, const QDate &periodo, QWidget *parent)
    : TfrmDlgLinhaCadastro(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_dependencias(db, codOper)
    , m_periodo(periodo)
{
    setObjectName(QStringLiteral("frmCadastroDependencia"));
    setWindowTitle(QStringLiteral("Cadastro de Dependência"));
    setMostraMensagem(false);
    QWidget *area = areaConteudo();

    m_pessoa = new CampoPessoaCadastro(db, codOper, opcoesDependencia(), area);
    m_pessoa->setObjectName(QStringLiteral("CmbRazaoSocial"));
    m_pessoa->setBotaoCancelar(btnDesfaz());
    m_cnpj = new QLineEdit(area);
    m_cnpj->setObjectName(QStringLiteral("EdtCNPJ"));
    // The CNPJ is display only: it is read-only, out of the tab chain, and filled only by
    // mostraPessoa.
    m_cnpj->setReadOnly(true);
    m_cnpj->setFocusPolicy(Qt::NoFocus);
    m_cnpj->setFixedWidth(160);
    CampoCnpj::aplicar(m_cnpj);
    m_tipo = new QComboBox(area);
    m_tipo->setObjectName(QStringLiteral("CmbTipo"));
    m_tipo->setMaxVisibleItems(8);
    m_tipo->setToolTip(QStringLiteral("Tipo de dependência que a operadora possui."));
    // Each type pair gives its second part as the visible text and its first part as item data;
    // abrir finds that data with findData and itensFaltantes reads it back as an int.
    for (const auto &tipo : m_dependencias.Tipos())
        m_tipo->addItem(tipo.second, tipo.first);
    // No type is preselected, so the user has to pick one; itensFaltantes turns index -1 into tipo
    // 0.
    m_tipo->setCurrentIndex(-1);

    auto *grupoEndereco = new QGroupBox(QStringLiteral(" Endereço "), area);
    m_dados = new DadosDependencia(grupoEndereco);
    auto *layoutEndereco = new QVBoxLayout(grupoEndereco);
    layoutEndereco->addWidget(m_dados);

    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(12, 12, 12, 8);
    grade->setVerticalSpacing(8);
    grade->addWidget(rotuloCampo(QStringLiteral("Razão Social:"), true, area), 0, 0);
    grade->addWidget(m_pessoa, 0, 1);
    grade->addWidget(rotuloCampo(QStringLiteral("CNPJ:"), false, area), 1, 0);
    grade->addWidget(m_cnpj, 1, 1, Qt::AlignLeft);
    grade->addWidget(rotuloCampo(QStringLiteral("Tipo:"), true, area), 2, 0);
    grade->addWidget(m_tipo, 2, 1, Qt::AlignLeft);
    grade->addWidget(grupoEndereco, 3, 0, 1, 2);
    grade->setColumnStretch(1, 1);
    resize(620, 520);

    vigia(m_pessoa->nome());
    vigia(m_tipo);
    // Only the person part of m_dependencia is overwritten, so a type already chosen survives a
    // change of person.
    connect(m_pessoa, &CampoPessoaCadastro::escolhida, this, [this](const ItemPessoa &p) {
        m_dependencia.idPsoa = p.idPsoa;
        m_dependencia.nome = p.nome;
        m_dependencia.cnpj = p.documento;
        mostraPessoa();
        alterado();
    });
}

void TfrmCadastroDependencia::abrir()
{
    // Starting from an empty Dependencia drops what a previous opening left. If carrega finds
    // nothing for a positive m_idPsoa, the dialog opens empty.
    m_dependencia = Dependencia{};
    if (m_idPsoa > 0) {
        if (const auto gravada = m_dependencias.carrega(m_periodo, m_idPsoa))
            m_dependencia = *gravada;
    } else {
        // A new row (m_idPsoa zero or less) loads nothing; the period is handed to m_dependencias
        // instead.
        m_dependencias.lembraPeriodo(m_periodo);
    }
    const bool existente = m_dependencia.idPsoa > 0;
    // An existing row shows its person as kind "J" with the stored name and CNPJ; a new row shows
    // the field empty.
    m_pessoa->mostra(existente ? std::optional<ItemPessoa>(ItemPessoa{m_dependencia.idPsoa, m_dependencia.nome, m_dependencia.cnpj,
                                                                       QStringLiteral("J")})
                               : std::nullopt);
    // The person of a stored row is fixed, so only its type can change.
    m_pessoa->setPessoaFixa(existente);
    // findData returns -1 for a type not in the combo, such as tipo 0 of a new row, which leaves
    // the combo blank.
    m_tipo->setCurrentIndex(m_tipo->findData(m_dependencia.tipo));
    mostraPessoa();
}

void TfrmCadastroDependencia::mostraPessoa()
{
    m_cnpj->setText(FormataDocumento(m_dependencia.cnpj));
    m_dados->mostra(m_db, m_codOper, m_dependencia.idPsoa);
}

QStringList TfrmCadastroDependencia::itensFaltantes()
{
    // Typed text is resolved first so that idPsoa reflects what is in the box, not only what was
    // last picked.
    m_pessoa->procuraDigitado();
    // With no person resolved, the name is cleared so the missing-items check sees no person even
    // though an earlier pick filled the name.
    if (m_pessoa->idPsoa() <= 0)
        m_dependencia.nome.clear();
    m_dependencia.idPsoa = m_pessoa->idPsoa();
    m_dependencia.tipo = m_tipo->currentIndex() >= 0 ? m_tipo->currentData().toInt() : 0;
    return Dependencias::itensFaltantes(m_dependencia);
}

void TfrmCadastroDependencia::gravar()
{
    // The third argument is true for a new row; a successful store returns at once.
    if (m_dependencias.grava(m_periodo, m_dependencia, m_idPsoa <= 0))
        return;
    MensagemDlg(QStringLiteral("Esta Pessoa já está cadastrada"), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
    m_pessoa->mostra(std::nullopt);
    // The chosen type is kept while the person is cleared, so only the person has to be picked
    // again.
    const int tipo = m_dependencia.tipo;
    m_dependencia = Dependencia{};
    m_dependencia.tipo = tipo;
    mostraPessoa();
    m_pessoa->nome()->setFocus();
    permanecerAberto();
}

QWidget *TfrmCadastroDependencia::campoInicial() const
{
    // When editing, the person is fixed and focus starts on the type; a new row starts on the
    // name.
    return m_idPsoa > 0 ? static_cast<QWidget *>(m_tipo) : m_pessoa->nome();
}

} // namespace kelpa
