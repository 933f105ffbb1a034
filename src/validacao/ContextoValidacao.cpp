/*
 * Holds what validation rules read for one operator. ler fills in modality, submodality and the
 * periods. The accounts reader, the age-of-balance totals for each period and the untransmitted
 * quadro 8 lines are computed on first use and cached in mutable shared pointers, so const rules
 * can share them. lerPeriodos clears every cache along with the periods.
 */
#include "ContextoValidacao.h"

#include "LeitorContas.h"
#include "RegrasIdadeSaldo.h"
#include "app/ServicosOperadora.h"
#include "quadros/base/Periodos.h"

#include <algorithm>

namespace kelpa {

ContextoValidacao ContextoValidacao::ler(const QSqlDatabase &db, const QString &codOper, bool operadoraDePlanos)
{
    ContextoValidacao ctx;
    ctx.db = db;
    ctx.codOper = codOper;
    ctx.operadoraDePlanos = operadoraDePlanos;
    const ServicosOperadora servicos(db, codOper);
    ctx.modalidade = servicos.ModalidadeOperadora();
    ctx.submodalidade = servicos.SubmodalidadeOperadora();
    ctx.lerPeriodos();
    return ctx;
}

LeitorContas &ContextoValidacao::contas() const
{
    // Built on first call from the periods read at that time.
    if (!m_contas)
        m_contas = std::make_shared<LeitorContas>(db, codOper, periodos);
    return *m_contas;
}

// Memoised per date, so each quarter's column totals are queried once.
const QList<Moeda> &ContextoValidacao::totaisIdadeSaldo(const QDate &periodo) const
{
    if (!m_idadeSaldo)
        m_idadeSaldo = std::make_shared<std::map<QDate, QList<Moeda>>>();
    auto i = m_idadeSaldo->find(periodo);
    // On a miss, this queries the database for that quarter and keeps the result for later calls.
    if (i == m_idadeSaldo->end())
        i = m_idadeSaldo->emplace(periodo, RegraContasIdadeSaldo::totaisColunas(db, codOper, periodo)).first;
    return i->second;
}

const QList<ContraprestacoesLiquidas::LinhaDoTrimestre> &ContextoValidacao::linhasQuadro8NaoTransmitidas() const
{
    if (!m_linhasQuadro8) {
        m_linhasQuadro8 = std::make_shared<QList<ContraprestacoesLiquidas::LinhaDoTrimestre>>();
        if (!periodos.isEmpty()) {
            // The query covers whole calendar years, e.g. periods 2006-04-01 and 2007-07-01 give
            // 2006-01-01 to 2007-12-31. No periods gives an empty list.
            const auto [primeiro, ultimo] = std::minmax_element(periodos.cbegin(), periodos.cend());
            *m_linhasQuadro8 = ContraprestacoesLiquidas::linhasNaoTransmitidas(db, codOper, QDate(primeiro->year(), 1, 1),
                                                                               QDate(ultimo->year(), 12, 31));
        }
    }
    return *m_linhasQuadro8;
}

void ContextoValidacao::lerPeriodos()
{
    // One entry per quarter even if a header row was stored twice: a rule must not
    // report the same quarter twice.
    periodos.clear();
    temPeriodosDesde2005 = false;
    // What was read for the quarters read before goes with them.
    m_contas.reset();
    m_idadeSaldo.reset();
    m_linhasQuadro8.reset();
    const QList<QDate> trimestres = Periodos::Trimestres(db, codOper);
    // Walks Trimestres backwards, so periods holds them in reverse of the order they were
    // returned. Invalid dates are dropped.
    for (auto i = trimestres.crbegin(); i != trimestres.crend(); ++i) {
        if (!i->isValid())
            continue;
        periodos.append(*i);
        // Any valid quarter on or after 2005-01-01 sets the flag.
        if (*i >= QDate(2005, 1, 1))
            temPeriodosDesde2005 = true;
    }
}

} // namespace kelpa
