/*
 * Edits one shareholder or quotaholder row of a period's participations on the TfrmDlgParticipacao
 * base, using the person-field options built by opcoesAcionista. The constructor lays out the
 * person field, a bold label with the person type and one quantity field. mostraLinha fills them
 * from m_linha, and pessoaEscolhida updates m_linha after a pick. Before saving, itensFaltantes
 * asks only for a person, and erroValores parses the quantity into m_linha and checks it against
 * m_total.
 */
#include "TfrmCadAcionista.h"

#include "TfrmCadastroPessoa.h"
#include "ValidadorCampo.h"

#include "quadros/cadastro/Acionistas.h"

#include "plataforma/FormatoBR.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kelpa {

namespace {
// The list uses the Ambas filter, but '+' creates only under the Fisicas filter, so picking and
// creating do not offer the same person types.
CampoPessoaCadastro::Opcoes opcoesAcionista()
{
    CampoPessoaCadastro::Opcoes o;
    o.filtro = CadastroPessoas::FiltroTipo::Ambas;
    o.filtroCriacao = CadastroPessoas::FiltroTipo::Fisicas;
    o.disposicao = TfrmCadastroPessoa::Acionistas;
    o.dicaNome = QStringLiteral("Clique em (...) para escolher o acionista / cotista, ou em '+' para incluir.");
    o.dicaIncluir = QStringLiteral("Inclui novo acionista / cotista.");
    o.mensagemListaVazia = QStringLiteral("Não há Pessoas cadastradas para selecionar!!!");
    o.mensagemNaoEncontrada = QStringLiteral("Registro não encontrado");
    return o;
}
} // namespace

TfrmCadAcionista::TfrmCadAcionista(const QSqlDatabase &db, const QString &codOper, ParticipacoesPeriodo &participacoes,
                                   const QDate &periodo, QWidget *parent)
    : TfrmDlgParticipacao(db, codOper, participacoes, periodo, opcoesAcionista(), parent)
{
    setObjectName(QStringLiteral("frmCadAcionista"));
    setWindowTitle(QStringLiteral("Acionistas/Quotistas"));
    setMostraMensagem(false);
    // The label is parented to the content area, so Qt deletes it with that widget.
    m_tipo = new QLabel(areaConteudo());
    m_tipo->setObjectName(QStringLiteral("lblTipoPessoa"));
    QFont negrito = m_tipo->font();
    negrito.setBold(true);
    m_tipo->setFont(negrito);
    m_quantidade = novoCampoQuantidade(QStringLiteral("edtQtd_Cotas"), QStringLiteral("Quantidade de Ações/Quotas do acionista / cotista."));

    // The name label and person field span both columns of rows 0 and 1. Rows 2 and 3 pair a label
    // with a value, and row 4 takes the spare height so the fields stay at the top.
    grade()->addWidget(rotuloCampo(QStringLiteral("Nome/Razão/Denominação Social"), true, areaConteudo()), 0, 0, 1, 2);
    grade()->addWidget(campoPessoa(), 1, 0, 1, 2);
    grade()->addWidget(rotuloCampo(QStringLiteral("Pessoa: "), false, areaConteudo()), 2, 0);
    grade()->addWidget(m_tipo, 2, 1);
    grade()->addWidget(rotuloCampo(QStringLiteral("Quantidade de Ações/Quotas"), false, areaConteudo()), 3, 0);
    grade()->addWidget(m_quantidade, 3, 1, Qt::AlignLeft);
    grade()->setRowStretch(4, 1);
    resize(520, 220);
}

void TfrmCadAcionista::mostraLinha()
{
    // The type is shown only once a person is set, and the quantity only for a saved row
    // (sequencia > 0), so a new row opens blank rather than with 0.
    m_tipo->setText(m_linha.idPsoa > 0 ? m_linha.textoTipoPessoa() : QString());
    m_quantidade->setText(m_linha.sequencia > 0 ? FormatoBR::inteiro(m_linha.quantidade) : QString());
}

void TfrmCadAcionista::pessoaEscolhida(const ItemPessoa &)
{
    // Only a legal person can be the operator's own network.
    m_linha.redePropria = m_linha.tipoPessoa == QLatin1String("J") ? QStringLiteral("F") : QString();
    // The type is read from m_linha; the ItemPessoa argument is not used here.
    m_tipo->setText(m_linha.textoTipoPessoa());
}

QStringList TfrmCadAcionista::itensFaltantes()
{
    // Only the person is required; an empty quantity is never reported as missing.
    if (semPessoa()) {
        campoPessoa()->nome()->setFocus();
        return {QStringLiteral(">> Nome/Razão/Denominação Social")};
    }
    return {};
}

QString TfrmCadAcionista::erroValores()
{
    // A comma in the text means a fractional quantity, so it is rejected before any parsing.
    if (m_quantidade->text().contains(u',')) {
        m_quantidade->setFocus();
        return ValidadorCampo::mensagemQuantidadeFracionaria();
    }
    // When quantidadeDoCampo gives no value, the quantity stored is 0.
    m_linha.quantidade = quantidadeDoCampo(m_quantidade).value_or(0);
    // Equality passes: with m_total 1000, a quantity of 1000 is accepted and 1001 is refused.
    if (m_linha.quantidade <= m_total)
        return {};
    m_quantidade->setFocus();
    return Acionistas::mensagemQuantidadeMaior();
}

} // namespace kelpa
