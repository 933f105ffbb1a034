/*
 * Grid list of persons of one kind, "F" or "J", built on TfraQuadroGradeCadastro. leLinhas reads
 * them through CadastroPessoas, ordered by document or name, and keeps that list in m_lista. Row
 * numbers passed to edit, delete check and delete are indexes into m_lista, which is how they
 * reach a person's idPsoa. Including and editing go through SelecaoPessoa. Deleting is refused
 * with a warning when the person is linked elsewhere. Confirm starts disabled and is enabled by a
 * successful include, edit or delete.
 */
#include "TfrmCadastroGenerico.h"

#include "SelecaoPessoa.h"
#include "TfrmCadastroPessoa.h"

#include "app/ui/MensagemDlg.h"

#include <QPushButton>
#include <QStyle>

namespace kelpa {

namespace {

// Builds the three button tips from the kind, for example "Incluir Pessoa Jurídica" when juridica
// is true.
TfraQuadroGradeCadastro::Dicas dicas(bool juridica)
{
    const QString quem = juridica ? QStringLiteral("Pessoa Jurídica") : QStringLiteral("Pessoa Física");
    return {QStringLiteral("Incluir ") + quem, QStringLiteral("Excluir ") + quem, QStringLiteral("Editar ") + quem};
}

} // namespace

// Any tipoPessoa other than "J" is treated as natural persons. The title and the first column
// header follow the kind: "CPF", 139 wide, before "Nome", 371 wide. No period tables are passed.
TfrmCadastroGenerico::TfrmCadastroGenerico(ContextoQuadro &contexto, const QString &tipoPessoa, QWidget *parent)
    : TfraQuadroGradeCadastro(contexto, tipoPessoa == QLatin1String("J") ? QStringLiteral("Pessoas Jurídicas") : QStringLiteral("Pessoas Físicas"),
                              {{tipoPessoa == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), 139},
                               {QStringLiteral("Nome"), 371}},
                              TabelasPeriodo{}, dicas(tipoPessoa == QLatin1String("J")), parent)
    , m_tipoPessoa(tipoPessoa)
    , m_pessoas(contexto.db(), contexto.codOper())
{
    setObjectName(QStringLiteral("frmCadastroGenerico"));
    setColunaOrdemInicial(ColunaNome);
    setDirecaoUnica(true);
    // Rows already transmitted stay: the delete button follows the current row.
    setExcluiApenasNaoTransmitidas(true);
    // Confirm and Cancel both close: what the list changes is stored as it is changed.
    setOcultaCancelar(false);
    btnConfirmar()->setText(QStringLiteral("Confirmar"));
    btnConfirmar()->setToolTip(QStringLiteral("Valida e grava entrada de dados."));
    btnConfirmar()->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
}

void TfrmCadastroGenerico::InicializaFrame()
{
    TfraQuadroGradeCadastro::InicializaFrame();
    // Confirm is disabled again after the base setup and stays off until a change succeeds.
    btnConfirmar()->setEnabled(false);
}

QList<LinhaGrade> TfrmCadastroGenerico::leLinhas(const QDate &, int coluna, bool decrescente)
{
    // Any column other than ColunaDocumento sorts by name; the period argument is not used.
    m_lista = m_pessoas.listaCadastro(m_tipoPessoa, coluna == ColunaDocumento ? CadastroPessoas::Coluna::Documento
                                                                               : CadastroPessoas::Coluna::Nome,
                                      decrescente);
    QList<LinhaGrade> linhas;
    for (const PessoaCadastrada &p : std::as_const(m_lista))
        linhas.append({{CadastroPessoas::documentoLista(p.documento), p.nome}, p.estadoTransmissao});
    return linhas;
}

void TfrmCadastroGenerico::incluiLinha()
{
    const auto filtro = juridicas() ? CadastroPessoas::FiltroTipo::Juridicas : CadastroPessoas::FiltroTipo::Fisicas;
    // Confirm is enabled only when Cria reports a change.
    if (SelecaoPessoa::Cria(this, contexto().db(), contexto().codOper(), TfrmCadastroPessoa::ListaGenerica, filtro))
        btnConfirmar()->setEnabled(true);
}

void TfrmCadastroGenerico::editaLinha(int linha)
{
    const auto filtro = juridicas() ? CadastroPessoas::FiltroTipo::Juridicas : CadastroPessoas::FiltroTipo::Fisicas;
    // linha must index m_lista as last read by leLinhas.
    if (SelecaoPessoa::Edita(this, contexto().db(), contexto().codOper(), m_lista.at(linha).idPsoa, TfrmCadastroPessoa::ListaGenerica,
                             filtro))
        btnConfirmar()->setEnabled(true);
}

void TfrmCadastroGenerico::avisaVinculada()
{
    MensagemDlg(QStringLiteral("O registro não pode ser excluído, pois seus dados são usados em outros itens de informações do sistema."),
                TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
}

bool TfrmCadastroGenerico::podeExcluir(int linha)
{
    // Deletion is allowed only when tabelaVinculo names no linking table.
    if (m_pessoas.tabelaVinculo(m_lista.at(linha).idPsoa).isEmpty())
        return true;
    avisaVinculada();
    return false;
}

void TfrmCadastroGenerico::excluiLinha(int linha)
{
    // Deletion can still fail after podeExcluir. It then gets the same warning and Confirm is left
    // as it was.
    if (!m_pessoas.excluiPessoa(m_lista.at(linha).idPsoa)) {
        avisaVinculada();
        return;
    }
    btnConfirmar()->setEnabled(true);
}

} // namespace kelpa
