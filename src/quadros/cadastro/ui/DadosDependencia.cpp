/*
 * Read-only display of a person's address and contacts: an address panel with seven labelled rows,
 * a phone grid in a group box, and a fax group with an "Exterior" box and labels for the code and
 * the number. The constructor builds and lays out the widgets once. `mostra` then loads the person
 * by number through `CadastroPessoas` and fills all three parts. When there is no person, every
 * field gets the values of a default `DadosPessoa` and the phone list is empty. `valor` lets
 * callers reach any label by its object name.
 */
#include "DadosDependencia.h"

#include "BlocoEndereco.h"
#include "PainelDetalhe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelpa {

DadosDependencia::DadosDependencia(QWidget *parent)
    : QWidget(parent)
{
    // The seven values that `mostra` hands to `m_endereco->mostra` follow the order of these
    // `adiciona` calls, so adding or moving a row means changing both places.
    m_endereco = new PainelDetalhe(this);
    m_endereco->setObjectName(QStringLiteral("pnlEndereco"));
    m_endereco->adiciona(QStringLiteral("lblLogradouro"), QStringLiteral("Logradouro:"));
    m_endereco->adiciona(QStringLiteral("lblNumero"), QStringLiteral("Número:"));
    m_endereco->adiciona(QStringLiteral("lblComplemento"), QStringLiteral("Complemento:"));
    m_endereco->adiciona(QStringLiteral("lblBairro"), QStringLiteral("Bairro:"));
    m_endereco->adiciona(QStringLiteral("lblCEP"), QStringLiteral("CEP:"));
    m_endereco->adiciona(QStringLiteral("lblMunicipio"), QStringLiteral("Municipio:"));
    m_endereco->adiciona(QStringLiteral("lblEmail"), QStringLiteral("E-mail de contato:"));

    auto *grupoTelefones = new QGroupBox(QStringLiteral(" Telefone(s) "), this);
    m_telefones = criaGradeTelefones(grupoTelefones);
    // The cap keeps a long phone list from pushing the fax group and the address panel apart;
    // extra rows scroll inside the table.
    m_telefones->setMaximumHeight(90);
    auto *layoutTelefones = new QVBoxLayout(grupoTelefones);
    layoutTelefones->addWidget(m_telefones);
    layoutTelefones->addStretch(1);

    auto *grupoFax = new QGroupBox(QStringLiteral("Fax"), this);
    m_exterior = new QCheckBox(QStringLiteral("Exterior"), grupoFax);
    m_exterior->setObjectName(QStringLiteral("chkExterior"));
    // The box is display only: `mostra` sets its state and the user cannot toggle it.
    m_exterior->setEnabled(false);
    m_rotuloCodigoFax = new QLabel(QStringLiteral("DDD:"), grupoFax);
    m_rotuloCodigoFax->setObjectName(QStringLiteral("lblRotuloCodigoFax"));
    m_codigoFax = new QLabel(grupoFax);
    m_codigoFax->setObjectName(QStringLiteral("lblCodigoFax"));
    m_numeroFax = new QLabel(grupoFax);
    m_numeroFax->setObjectName(QStringLiteral("lblNumeroFax"));
    auto *layoutFax = new QVBoxLayout(grupoFax);
    layoutFax->addWidget(m_exterior);
    // Code and number one under the other: a number abroad is long.
    auto *linhasFax = new QGridLayout;
    linhasFax->addWidget(m_rotuloCodigoFax, 0, 0);
    linhasFax->addWidget(m_codigoFax, 0, 1);
    linhasFax->addWidget(new QLabel(QStringLiteral("Número:"), grupoFax), 1, 0);
    linhasFax->addWidget(m_numeroFax, 1, 1);
    linhasFax->setColumnStretch(1, 1);
    layoutFax->addLayout(linhasFax);
    layoutFax->addStretch(1);

    auto *contatos = new QHBoxLayout;
    // Phones and fax share the row in a 3:2 ratio of the spare width.
    contatos->addWidget(grupoTelefones, 3);
    contatos->addWidget(grupoFax, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_endereco);
    layout->addLayout(contatos);
}

QLabel *DadosDependencia::valor(const QString &nome) const
{
    // `findChild` searches the whole child tree and returns the first label with that object name,
    // or nullptr when none matches.
    return findChild<QLabel *>(nome);
}

void DadosDependencia::mostra(const QSqlDatabase &db, const QString &codOper, int idPsoa)
{
    CadastroPessoas pessoas(db, codOper);
    // A number of zero or below skips the query entirely. `carrega` can still give nullopt for an
    // unknown number, and both cases fall back to an empty `DadosPessoa` below.
    const std::optional<DadosPessoa> pessoa = idPsoa > 0 ? pessoas.carrega(idPsoa) : std::nullopt;
    const DadosPessoa d = pessoa.value_or(DadosPessoa{});
    // Only an eight-character CEP is formatted: "12345678" becomes "12345-678". Any other length,
    // including empty, is shown as stored.
    const QString cep = d.cep.size() == 8 ? d.cep.left(5) + QLatin1Char('-') + d.cep.mid(5) : d.cep;
    // An empty municipality name blanks the whole line even when a UF is stored; otherwise a name
    // "X" and UF "AC" give "X / AC".
    const QString municipio = d.nomeMunicipio.isEmpty() ? QString() : d.nomeMunicipio + QStringLiteral(" / ") + d.uf;
    m_endereco->mostra({d.logradouro, d.numero, d.complemento, d.bairro, cep, municipio, d.email});
    // Phones are only queried for a loaded person, using the date of that person's data. Otherwise
    // the grid is filled with an empty list, which clears the rows of the previous person.
    mostraTelefones(m_telefones, pessoa ? pessoas.telefonesDaPessoa(idPsoa, d.dataDados) : QList<Telefone>{});
    // The Exterior state needs three things: a loaded person, the stored flag, and a code that is
    // not blank after trimming. A flag with an empty code still shows as domestic.
    const bool exterior = pessoa && d.faxExterior && !d.faxCodigo.trimmed().isEmpty();
    m_exterior->setChecked(exterior);
    // The caption follows the same test, so the code label reads "DDI+" only when the box is
    // ticked.
    m_rotuloCodigoFax->setText(exterior ? QStringLiteral("DDI+") : QStringLiteral("DDD:"));
    m_codigoFax->setText(d.faxCodigo.trimmed());
    m_numeroFax->setText(d.faxNumero.trimmed());
}

} // namespace kelpa
