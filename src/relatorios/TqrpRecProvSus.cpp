/*
 * Prints the quarter's public health system revenue figures as three grid lines: SUS revenues,
 * total revenues, and their ratio in bold under a rule. carregarDados drops the previous read and
 * builds a ReceitasSus only when a quarter exists. corpo returns no bands while that object is
 * absent.
 */
#include "TqrpRecProvSus.h"

#include "GradeColunas.h"

namespace kelpa {

namespace {

GradeColunas grade(double largura)
{
    return GradeColunas({{QString(), 5}, {QStringLiteral("R$"), 1.6, Qt::AlignRight}}, largura);
}

} // namespace

TqrpRecProvSus::TqrpRecProvSus()
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência: "))
{
}

void TqrpRecProvSus::carregarDados(const QSqlDatabase &db)
{
    // Reset first, so a later load with no quarter cannot print the figures of the previous load.
    m_receitas.reset();
    m_vazio = true;
    const QDate trimestre = definirTrimestre(db);
    if (!trimestre.isValid())
        return;
    m_receitas.emplace(db, operadora(), trimestre);
    m_receitas->ler();
    // Only the two amounts printed decide emptiness; the result of ler() is not checked here.
    m_vazio = m_receitas->semValoresInteiros({ReceitasSus::ReceitasDoSus, ReceitasSus::TotalDeReceitas});
}

Banda TqrpRecProvSus::cabecalhoColunas(double largura) const
{
    return grade(largura).cabecalho();
}

QList<Banda> TqrpRecProvSus::corpo(double largura) const
{
    QList<Banda> bandas;
    if (!m_receitas)
        return bandas;
    const GradeColunas g = grade(largura);
    bandas << g.linha({QStringLiteral("Receitas do SUS"), m_receitas->valorOuZero(ReceitasSus::ReceitasDoSus).texto()});
    bandas << g.linha({QStringLiteral("Total de Receitas"), m_receitas->valorOuZero(ReceitasSus::TotalDeReceitas).texto()});
    // The ratio line uses the Resumo band type and bold text, unlike the two amount lines.
    Banda participacao = g.linha({QStringLiteral("Receitas do SUS / Total de Receitas"),
                                  ValoresCabecalhoTrimestre::textoPercentual(m_receitas->participacao())},
                                 TipoBanda::Resumo, EstiloTexto::forte());
    // A full-width rule is drawn at the top of the ratio line.
    participacao.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
    bandas << participacao;
    return bandas;
}

} // namespace kelpa
