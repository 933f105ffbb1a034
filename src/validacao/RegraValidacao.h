#pragma once

#include "Constatacao.h"
#include "ContextoValidacao.h"
#include "LeitorContas.h"

#include <QList>
#include <QStringList>

namespace kelpa {

class RegrasValidacao;

// Which operators a rule applies to, kept with the rule in the table of rules:
// each flag says whether operators of that kind are checked by it.
struct AlcanceRegra {
    bool patrocinadas = true;   // sponsored submodality ("PATRM", "PATRS")
    bool administradoras = true; // plan administrators ("ADMIN")
    bool mantenedoras = true;    // self-management kept by its maintainer ("MANTI")
    bool seguradoras = true;     // insurers (code up to 30000)

    static constexpr AlcanceRegra todas() { return {}; }
    static constexpr AlcanceRegra semPatrocinadas() { return {false, true, true, true}; }
    static constexpr AlcanceRegra semPatrocinadasNemAdministradoras() { return {false, false, true, true}; }
    static constexpr AlcanceRegra operadorasDePlanosSemPatrocinadasNemAdministradoras() { return {false, false, true, false}; }
    static constexpr AlcanceRegra semPatrocinadasNemMantenedoras() { return {false, true, false, true}; }
};

// One check of the validation. A rule reads what it needs through the context's
// connection, appends one finding per failure, and throws ErroBanco when a statement fails.
class RegraValidacao
{
public:
    virtual ~RegraValidacao() = default;
    virtual QString codigo() const = 0; // "V1" to "V19"
    // The codes its findings name a quadro by (DE_VLDC_QUAD_UM), each a code of the
    // table of quadros.
    virtual QStringList quadros() const = 0;
    virtual void verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const = 0;
    // The chart-of-accounts lines it will read through `ctx.contas()`, so that a run
    // reads those of every rule at once (a line left out is still read, only later).
    virtual QList<LeitorContas::Pedido> contasLidas(const ContextoValidacao &ctx) const
    {
        Q_UNUSED(ctx);
        return {};
    }
    // Set by the table of rules; a rule outside it applies to no one.
    const AlcanceRegra &alcance() const { return m_alcance; }

protected:
    Constatacao constatacao(const QString &quadro, const QString &mensagem, const QDate &periodo = {}) const
    {
        Q_ASSERT_X(quadros().contains(quadro), "RegraValidacao", "a finding names a quadro its rule does not declare");
        Constatacao c;
        c.regra = codigo();
        c.quadro = quadro;
        c.mensagem = mensagem;
        c.periodo = periodo;
        return c;
    }
    Constatacao constatacao(const QString &quadro, const QString &mensagem, const QDate &periodo, Moeda valorQuadro,
                            Moeda valorComparado) const
    {
        Constatacao c = constatacao(quadro, mensagem, periodo);
        c.valorQuadro = valorQuadro;
        c.valorComparado = valorComparado;
        return c;
    }

private:
    friend class RegrasValidacao;
    AlcanceRegra m_alcance{false, false, false, false};
};

} // namespace kelpa
