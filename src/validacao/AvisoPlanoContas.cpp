/*
 * Holds the chart-of-accounts notice. texto builds the message, bloqueia asks ServicosOperadora
 * whether the gate applies, and registrarBloqueio records the blocking finding.
 */
#include "AvisoPlanoContas.h"

#include "GravacaoConstatacoes.h"
#include "app/ServicosOperadora.h"
#include "app/banco/Transacao.h"

#include <QStringList>

namespace kelpa {

QString AvisoPlanoContas::texto()
{
    // The lines made only of spaces act as blank separators inside the notice.
    const QStringList linhas{
        QStringLiteral(" Foi detectado pelo sistema, que o 1º Trimestre de 2007 (Quadros 11:ATIVO, 12:PASSIVO E 13:DRE), "),
        QStringLiteral(" não foi criado através do KELPA 2007. Sendo assim, NÃO será possível transmitir seus dados ou gerar "),
        QStringLiteral(" disquete com os dados de sua Operadora. "),
        QStringLiteral(" Abaixo, passo a passo para solucionar o problema: "),
        QString(31, u' '),
        QStringLiteral("   a) Abra qualquer um quadro a partir do Quadro:8 (Módulo Econômico-Financeiro); "),
        QStringLiteral("   b) Escolha a opção \"Exclui último período\"; "),
        QStringLiteral("   c) Confirme a exclusão do período; "),
        QStringLiteral("   d) Crie o 1º Trimestre de 2007. "),
        QString(60, u' '),
        QStringLiteral(" A partir deste momento, as novas contas de ATIVO, PASSIVO e DRE estarão disponíveis para lançamentos. "),
    };
    // join puts no separator after the last line, so the eleven lines give ten "\n\r" pairs.
    return linhas.join(QStringLiteral("\n\r"));
}

void AvisoPlanoContas::registrarBloqueio(const QSqlDatabase &db, const QString &codOper)
{
    const GravacaoConstatacoes gravacao(db, codOper);
    // The transaction is opened before the delete. confirmar is reached only after both the delete
    // and the insert succeed.
    Transacao transacao(db);
    gravacao.apagarTodas();
    gravacao.inserir(99999, QStringLiteral("-1"), QStringLiteral("Plano de Contas 2006 Erro"), QStringLiteral("0"),
                     QStringLiteral("1"), QString());
    transacao.confirmar();
}

bool AvisoPlanoContas::bloqueia(const QSqlDatabase &db, const QString &codOper)
{
    // The decision is left entirely to ServicosOperadora.
    return ServicosOperadora(db, codOper).BloqueiaPorPlanoContas();
}

} // namespace kelpa
