#include "ContextoValidacao.h"

#include "app/ServicosOperadora.h"
#include "quadros/base/Periodos.h"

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

void ContextoValidacao::lerPeriodos()
{
    // One entry per quarter even if a header row was stored twice: a rule must not
    // report the same quarter twice.
    periodos.clear();
    temPeriodosDesde2005 = false;
    const QList<QDate> trimestres = Periodos::Trimestres(db, codOper);
    for (auto i = trimestres.crbegin(); i != trimestres.crend(); ++i) {
        if (!i->isValid())
            continue;
        periodos.append(*i);
        if (*i >= QDate(2005, 1, 1))
            temPeriodosDesde2005 = true;
    }
}

} // namespace kelpa
