/*
 * Loads the quarter's technical provisions into printable lines and lays them out in a grid of a
 * description and a right-aligned amount. carregarDados leaves no lines when there is no quarter,
 * when the quarter is one the quadro no longer covers, or when the row cannot be read. corpo
 * prints the kept lines, in bold with a rule above for totals.
 */
#include "TqrpProvisoesTecnicas.h"

#include "GradeColunas.h"
#include "quadros/demonstracoes/ProvisoesTecnicas.h"

namespace kelpa {

namespace {

// The description column is five times the weight of the amount column.
GradeColunas grade(double largura)
{
    return GradeColunas({{QStringLiteral("Provisões"), 5}, {QStringLiteral("Valor (R$)"), 1.6, Qt::AlignRight}}, largura);
}

} // namespace

TqrpProvisoesTecnicas::TqrpProvisoesTecnicas()
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência :  "))
{
}

void TqrpProvisoesTecnicas::carregarDados(const QSqlDatabase &db)
{
    m_linhas.clear();
    const QDate trimestre = definirTrimestre(db);
    // This is computed before the validity check, so a null quarter also goes through
    // aPartirDe2007.
    m_foraDoQuadro = ProvisoesTecnicas::aPartirDe2007(trimestre);
    if (!trimestre.isValid() || m_foraDoQuadro)
        return;
    ProvisoesTecnicas provisoes(db, operadora(), trimestre);
    if (!provisoes.ler())
        return;
    bool algumValor = false;
    for (const ProvisoesTecnicas::Linha &l : ProvisoesTecnicas::leiaute(trimestre)) {
        const Moeda valor = provisoes.valorDaLinha(l.campo).arredondadaEmCentavos();
        algumValor = algumValor || !valor.zero();
        // Lines whose campo is negative are flagged as totals.
        m_linhas << Linha{l.rotulo, l.recuo, valor, l.campo < 0};
    }
    // When every amount is zero after rounding to cents, the list is emptied so that vazio()
    // reports no data.
    if (!algumValor)
        m_linhas.clear();
}

Banda TqrpProvisoesTecnicas::cabecalhoColunas(double largura) const
{
    return grade(largura).cabecalho();
}

QList<Banda> TqrpProvisoesTecnicas::corpo(double largura) const
{
    const GradeColunas g = grade(largura);
    QList<Banda> bandas;
    for (const Linha &l : m_linhas) {
        const EstiloTexto estilo = l.total ? EstiloTexto::forte() : EstiloTexto::padrao();
        // The description cell is left blank in the grid line and drawn separately, so that it can
        // be indented by recuo.
        Banda b = g.linha({QString(), l.valor.texto()}, TipoBanda::Detalhe, estilo);
        // Each level under "Outras" four millimetres further in.
        b.texto(g.celula(0).adjusted(4.0 * l.recuo, 0, 0, 0), l.descricao, Qt::AlignLeft | Qt::AlignTop, estilo);
        if (l.total)
            b.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
        bandas << b;
    }
    return bandas;
}

} // namespace kelpa
