/*
 * Prints the quarter's net indemnifiable events as a grid of description, own-network amount,
 * own-network percentage and total. carregarDados sets the quarter, asks whether the operator is
 * dental-only, loads the summary, and judges emptiness only on the amounts of the rows that will
 * print. corpo prints the medical-hospital section only for operators that are not dental-only; it
 * always prints the dental section and the grand total.
 */
#include "TqrpResEvenIndLiq.h"

#include "CamposFormulario.h"
#include "GradeColunas.h"

namespace kelpa {

namespace {

using R = ResumoEventosLiquidos;

GradeColunas grade(double largura)
{
    return GradeColunas({{QString(), 3},
                         {QStringLiteral("Rede Própria R$"), 1.6, Qt::AlignRight},
                         {QStringLiteral("Rede Própria %"), 1.2, Qt::AlignRight},
                         {QStringLiteral("Total"), 1.6, Qt::AlignRight}},
                        largura);
}

} // namespace

TqrpResEvenIndLiq::TqrpResEvenIndLiq()
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência: "))
{
}

void TqrpResEvenIndLiq::carregarDados(const QSqlDatabase &db)
{
    // Reset first, so a load with no quarter leaves no earlier summary for corpo to print.
    m_resumo.reset();
    m_vazio = true;
    const QDate trimestre = definirTrimestre(db);
    if (!trimestre.isValid())
        return;
    // Read before the emptiness check, because it decides which fields count.
    m_somenteOdonto = ValoresCabecalhoTrimestre::somenteOdonto(db, operadora());
    m_resumo.emplace(db, operadora(), trimestre);
    m_resumo->ler();
    // For a dental-only operator, emptiness depends on the two dental fields alone, even when
    // medical amounts are stored.
    m_vazio = m_resumo->semValoresInteiros(m_somenteOdonto ? QList<int>{R::OdontoPropria, R::OdontoTotal}
                                                           : QList<int>{R::HospitalarPropria, R::HospitalarTotal,
                                                                        R::MedicaPropria, R::MedicaTotal,
                                                                        R::OdontoPropria, R::OdontoTotal});
}

Banda TqrpResEvenIndLiq::cabecalhoColunas(double largura) const
{
    return grade(largura).cabecalho();
}

QList<Banda> TqrpResEvenIndLiq::corpo(double largura) const
{
    QList<Banda> bandas;
    if (!m_resumo)
        return bandas;
    const GradeColunas g = grade(largura);
    // The own-network amount is read from the field numbered one below the total. Each Propria
    // field must therefore come directly before its Total field in R's numbering.
    const auto linha = [&](const QString &rotulo, R::Campo total) {
        return g.linha({rotulo, m_resumo->valorOuZero(total - 1).texto(),
                        ValoresCabecalhoTrimestre::textoPercentual(m_resumo->percentual(total)),
                        m_resumo->valorOuZero(total).texto()});
    };
    // Sum lines fill only the total column, in bold, under a full-width rule.
    const auto soma = [&](const QString &rotulo, Moeda valor, TipoBanda tipo) {
        Banda b = g.linha({rotulo, QString(), QString(), valor.texto()}, tipo, EstiloTexto::forte());
        b.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
        return b;
    };
    if (!m_somenteOdonto) {
        bandas << Formulario::secao(QStringLiteral("Planos de Assistência Médico-Hospitalar"), largura);
        bandas << linha(QStringLiteral("Serviços Hospitalares"), R::HospitalarTotal);
        bandas << linha(QStringLiteral("Serviços Médicos"), R::MedicaTotal);
        // This sum closes the medical section as a group footer; the grand total below is a Resumo
        // band.
        bandas << soma(QStringLiteral("Total Médico-Hospitalar"), m_resumo->totalMedicoHospitalar(), TipoBanda::RodapeGrupo);
    }
    bandas << Formulario::secao(QStringLiteral("Planos de Assistência Odontológica"), largura);
    bandas << linha(QStringLiteral("Serviços Odontológicos"), R::OdontoTotal);
    // The dental layout still adds the stored medical-hospital totals, as the quadro shows it.
    bandas << soma(QStringLiteral("TOTAL GERAL"), m_resumo->totalGeral(), TipoBanda::Resumo);
    return bandas;
}

} // namespace kelpa
