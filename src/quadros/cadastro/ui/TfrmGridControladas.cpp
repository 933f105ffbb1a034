/*
 * Shows Quadro 6, the companies the operator holds shares in, as a grid with a detail panel below
 * it. Each row carries its own company's total of shares, so each percentage is the row's quantity
 * over that row's total, not over a header. Including, editing and deleting go through
 * `m_participadas.participacoes()`. `m_lista` is kept in grid order, so row indexes from the grid
 * address it directly.
 */
#include "TfrmGridControladas.h"

#include "PainelDetalhe.h"
#include "TfrmCadControlada.h"

#include "app/Utilitarios.h"
#include "plataforma/FormatoBR.h"

#include <QVBoxLayout>

namespace kelpa {

namespace {
// The grid's columns and the order each one asks for ("%" orders nothing).
const ParticipacoesPeriodo::Ordem kOrdens[] = {ParticipacoesPeriodo::Ordem::Documento, ParticipacoesPeriodo::Ordem::Nome,
                                               ParticipacoesPeriodo::Ordem::Quantidade, ParticipacoesPeriodo::Ordem::RedePropria,
                                               ParticipacoesPeriodo::Ordem::Quantidade, ParticipacoesPeriodo::Ordem::TotalEmpresa};
} // namespace

TfrmGridControladas::TfrmGridControladas(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroGradeCadastro(contexto, QStringLiteral("Quadro 6: Controladas/Coligadas"),
                              {{QStringLiteral("CNPJ"), 140},
                               {QStringLiteral("Razão Social"), 330},
                               {QStringLiteral("%"), 80, true, false},
                               {QStringLiteral("R.Própria"), 70, false},
                               {QStringLiteral("Qtde."), 100, false},
                               {QStringLiteral("Total"), 100, false}},
                              Participadas::tabelas(),
                              {QStringLiteral("Inclui Controlada/Coligada."), QStringLiteral("Exclui Controlada/Coligada."),
                               QStringLiteral("Edita Controlada/Coligada.")},
                              parent)
    , m_participadas(contexto.db(), contexto.codOper())
{
    // Rows already transmitted cannot be deleted, and confirmation is asked before a row is
    // edited.
    setObjectName(QStringLiteral("frmGridControladas"));
    setExcluiApenasNaoTransmitidas(true);
    setPerguntaAntesDeEditar();
    // The detail panel's labels are added in the same order that linhaAtualMudou passes its four
    // values.
    m_detalhe = new PainelDetalhe(this);
    m_detalhe->adiciona(QStringLiteral("lblRazaoSocial"), QStringLiteral("Razão Social:"));
    m_detalhe->adiciona(QStringLiteral("lblCNPJ"), QStringLiteral("CNPJ:"));
    m_detalhe->adiciona(QStringLiteral("lblQtde"), QStringLiteral("Qtde. de Ações/Quotas:"));
    m_detalhe->adiciona(QStringLiteral("lblTotal"), QStringLiteral("Nº Total de Ações/Quotas:"));
    areaAbaixo()->addWidget(m_detalhe);
}

QList<LinhaGrade> TfrmGridControladas::leLinhas(const QDate &periodo, int coluna, bool decrescente)
{
    // The column is clamped to the six entries of kOrdens, so any index above 5 orders by the
    // company total.
    m_lista = m_participadas.participacoes().Lista(periodo, kOrdens[std::clamp(coluna, 0, 5)], decrescente);
    QList<LinhaGrade> linhas;
    for (const Participacao &p : std::as_const(m_lista)) {
        // Any value other than "T", blank included, shows as No.
        const QString rede = p.redePropria == QLatin1String("T") ? QStringLiteral("Sim") : QStringLiteral("Não");
        // The percentage for a row is its quantity over its company's total; for example, 250 of
        // 1000 shares is 25%.
        linhas.append({{FormataDocumento(p.documento), p.nome.toUpper(), ParticipacoesPeriodo::percentual(p.quantidade, p.totalEmpresa),
                        rede, FormatoBR::inteiro(p.quantidade), FormatoBR::inteiro(p.totalEmpresa)},
                       p.estadoTransmissao});
    }
    return linhas;
}

void TfrmGridControladas::linhaAtualMudou(int linha)
{
    // A row out of range, such as -1 when the grid is empty, clears the panel.
    if (linha < 0 || linha >= m_lista.size()) {
        m_detalhe->mostra({});
        return;
    }
    const Participacao &p = m_lista.at(linha);
    m_detalhe->mostra({p.nome.toUpper(), FormataDocumento(p.documento), FormatoBR::inteiro(p.quantidade),
                       FormatoBR::inteiro(p.totalEmpresa)});
}

void TfrmGridControladas::abreDialogo(const Participacao &linha)
{
    // The dialog's result is not used here.
    TfrmCadControlada dialogo(contexto().db(), contexto().codOper(), m_participadas.participacoes(), periodoSelecionado(), this);
    dialogo.setLinha(linha);
    dialogo.exec();
}

void TfrmGridControladas::incluiLinha()
{
    Participacao nova;
    // A new company starts with "F" (own network: No).
    nova.redePropria = QStringLiteral("F");
    abreDialogo(nova);
}

void TfrmGridControladas::editaLinha(int linha)
{
    abreDialogo(m_lista.at(linha));
}

void TfrmGridControladas::excluiLinha(int linha)
{
    // The row is deleted at once by the company's person id.
    m_participadas.participacoes().exclui(periodoSelecionado(), m_lista.at(linha).idPsoa);
}

} // namespace kelpa
