/*
 * Builds the bands of a shareholding table: one bold header band, then one row band for each
 * holding. Which columns appear depends on the period and on whether an operator total is given.
 */
#include "ImpressaoParticipacoes.h"

#include "GradeColunas.h"

#include "app/Utilitarios.h"
#include "plataforma/FormatoBR.h"

namespace kelpa::ImpressaoParticipacoes {

QList<Banda> grade(const QList<Participacao> &lista, const QDate &periodo, double largura, std::optional<qint64> totalOperadora)
{
    // The own-network answer was asked until 2004.
    const bool redePropria = periodo < QDate(2005, 1, 1);
    QList<Coluna> colunas = {{QStringLiteral("Nome / Razão Social"), 3.4}, {QStringLiteral("CPF / CNPJ"), 1.6}};
    if (redePropria)
        colunas << Coluna{QStringLiteral("Rede Própria"), 0.9, Qt::AlignCenter};
    colunas << Coluna{QStringLiteral("Qtde. Ações/Quotas"), 1.4, Qt::AlignRight};
    if (!totalOperadora)
        colunas << Coluna{QStringLiteral("Total Ações/Quotas"), 1.4, Qt::AlignRight};
    colunas << Coluna{QStringLiteral("%"), 0.8, Qt::AlignRight};
    const GradeColunas g(colunas, largura);

    QList<Banda> bandas{g.cabecalho()};
    for (const Participacao &p : lista) {
        QStringList valores{p.nome.toUpper(), FormataDocumento(p.documento)};
        // Values are appended in the same order and under the same conditions as the columns
        // above. If the two drift apart, values print under the wrong caption.
        if (redePropria)
            valores << (p.redePropria == QLatin1String("T") ? QStringLiteral("Sim") : QStringLiteral("Não"));
        valores << FormatoBR::inteiro(p.quantidade);
        if (!totalOperadora)
            valores << FormatoBR::inteiro(p.totalEmpresa);
        // With an operator total, each row's percentage is taken against that total. Without one,
        // each row is taken against its own totalEmpresa: quantidade 250 over totalEmpresa 1000
        // gives that row's share of the 1000.
        valores << ParticipacoesPeriodo::percentual(p.quantidade, totalOperadora.value_or(p.totalEmpresa));
        bandas << g.linha(valores);
    }
    return bandas;
}

} // namespace kelpa::ImpressaoParticipacoes
