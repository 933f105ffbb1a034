/*
 * Loads the whole register of financial assets and prints it as a grid. A header band comes first,
 * then one row per asset in the order Lista returns them.
 */
#include "TqrpAtivos.h"

#include "GradeColunas.h"

#include "plataforma/FormatoBR.h"

namespace kelpa {

void TqrpAtivos::carregarDados(const QSqlDatabase &db)
{
    m_ativos = Ativos(db, operadora()).Lista();
    // The register has no periods: there is no validity to print.
    setVigencia(QString());
}

QList<Banda> TqrpAtivos::corpo(double largura) const
{
    const GradeColunas g({{QStringLiteral("Sequência"), 1.1},
                          {QStringLiteral("Custódia"), 1.1},
                          {QStringLiteral("Código"), 1.4},
                          {QStringLiteral("Emissão"), 1.0, Qt::AlignHCenter},
                          {QStringLiteral("Vencimento"), 1.0, Qt::AlignHCenter},
                          {QStringLiteral("Tipo"), 1.1, Qt::AlignHCenter},
                          {QStringLiteral("Código e Nome do Bem"), 3.0}},
                         largura);
    // The column header opens the body list itself rather than coming from a cabecalhoColunas
    // override.
    QList<Banda> bandas{g.cabecalho()};
    for (const Ativo &a : m_ativos)
        bandas << g.linha({a.sequencia, a.nomeCustodia, a.codigo, FormatoBR::data(a.emissao), FormatoBR::data(a.vencimento),
                           a.indexador, a.bem.isEmpty() ? QString() : BensOperadora::textoTipoBem(a.bem, a.nomeBem)});
    return bandas;
}

} // namespace kelpa
