#pragma once

#include "RegraValidacao.h"

#include <memory>
#include <vector>

namespace kelpa {

// The nineteen rules in the order a run applies them, V1 first.
class RegrasValidacao
{
public:
    static const std::vector<std::unique_ptr<RegraValidacao>> &todas();
    // The rule with code "V1" to "V19"; nullptr for any other code.
    static const RegraValidacao *regra(const QString &codigo);

    // Whether the run applies the rule to this operator, as the rule's entry in the
    // table says: patronized self-management skips the quadro checks, administrators
    // the revenue and expense ones, insurers the summaries, managed self-insurance and
    // patronized ones the region and technical officer. False for an unknown code.
    static bool aplica(const QString &codigo, const ContextoValidacao &ctx);
    static bool aplica(const AlcanceRegra &alcance, const ContextoValidacao &ctx);
};

} // namespace kelpa
