/*
 * Maps each printout key to the report forms it prints and to its rule for the no-data warning.
 * montagens() is the static table, and formas() joins it once with the table of quadros for the
 * canonical key and print title. localizar() normalizes a key and finds its form.
 * mensagemSemDados() uses the form's own rule or the default warning. Callers build an
 * ImpressaoComposta with montar, load it, then ask for the message.
 */
#include "RegistroRelatorios.h"

#include "app/TabelaQuadros.h"

#include "TqrpAcionistascotistas.h"
#include "TqrpAdministradores.h"
#include "TqrpAtivosVinculados.h"
#include "TqrpAtivos.h"
#include "TqrpAvisoValidacao.h"
#include "TqrpBalPatrAtivo.h"
#include "TqrpBalPatrPassivo.h"
#include "TqrpCadastro.h"
#include "TqrpContraprestacoesLiquida.h"
#include "TqrpControladasColigadas.h"
#include "TqrpDadosBasicos.h"
#include "TqrpDependencias.h"
#include "TqrpDespesasComercializacao.h"
#include "TqrpDistrIdadeSaldo.h"
#include "TqrpFluxoCaixa.h"
#include "TqrpImoveis.h"
#include "TqrpLucrosPrejuizos.h"
#include "TqrpPessoasFisicas.h"
#include "TqrpPessoasJuridicas.h"
#include "TqrpRecProvSus.h"
#include "TqrpProvisoesTecnicas.h"
#include "TqrpRegiaoAtuacao.h"
#include "TqrpRepresentante.h"
#include "TqrpResEvenIndLiq.h"
#include "TqrpResultadoExercicio.h"
#include "TqrpValidaCampos.h"

namespace kelpa {

namespace {

// Makes a builder for a printout of one default-constructed report form.
template<typename T>
std::function<void(ImpressaoComposta &)> apenas()
{
    return [](ImpressaoComposta &i) { i.adicionar(std::make_unique<T>()); };
}

// Makes a builder that adds two forms of one type, each constructed with its part, in the order
// given. For example, "15" adds the synthetic part first and then the analytic one.
template<typename T, typename Parte>
std::function<void(ImpressaoComposta &)> duasPartes(Parte primeira, Parte segunda)
{
    return [primeira, segunda](ImpressaoComposta &i) {
        i.adicionar(std::make_unique<T>(primeira));
        i.adicionar(std::make_unique<T>(segunda));
    };
}

// The report forms of each printout, by its key in the table of quadros, which
// gives the printout its name.
struct Montagem {
    // The key as written here; formas() publishes the table's chaveRelatorio instead.
    QString chave;
    std::function<void(ImpressaoComposta &)> montar;
    // Empty for most entries, which then get the default warning naming every report without data.
    std::function<QString(const ImpressaoComposta &)> mensagemSemDados;
};

const QList<Montagem> &montagens()
{
    static const QList<Montagem> lista = {
        // The region of operation follows the registration only when it has
        // municipalities to show; it is never named as a report without data.
        {QStringLiteral("1"),
         [](ImpressaoComposta &i) {
             // The registration must stay at index 0, because the message rule below reads only
             // relatorio(0).
             i.adicionar(std::make_unique<TqrpCadastro>());
             i.adicionar(std::make_unique<TqrpRegiaoAtuacao>());
         },
         [](const ImpressaoComposta &i) {
             // Only the registration decides. If it is filled and the region is empty, the message
             // is empty; if it is empty, only its caption is named.
             return i.relatorio(0).vazio() ? ImpressaoComposta::mensagemSemDados({i.relatorio(0).legenda()}) : QString();
         }},
        {QStringLiteral("2"), apenas<TqrpDadosBasicos>(), {}},
        {QStringLiteral("3"), apenas<TqrpAdministradores>(), {}},
        {QStringLiteral("4"), apenas<TqrpRepresentante>(), {}},
        // A sponsored self-management operator never prints its shareholders, and is
        // not told they are missing.
        {QStringLiteral("5"), apenas<TqrpAcionistascotistas>(),
         [](const ImpressaoComposta &i) {
             const auto &acionistas = static_cast<const TqrpAcionistascotistas &>(i.relatorio(0));
             return acionistas.foraDoQuadro() ? QString() : ImpressaoComposta::mensagemSemDados({acionistas.legenda()});
         }},
        {QStringLiteral("6"), apenas<TqrpControladasColigadas>(), {}},
        {QStringLiteral("7"), apenas<TqrpDependencias>(), {}},
        {QStringLiteral("8"), apenas<TqrpContraprestacoesLiquida>(), {}},
        {QStringLiteral("8A"), apenas<TqrpRecProvSus>(), {}},
        {QStringLiteral("9"), apenas<TqrpEventosIndenizaveis>(), {}},
        {QStringLiteral("9A"), apenas<TqrpResEvenIndLiq>(), {}},
        {QStringLiteral("10"), apenas<TqrpDespesasComercializacao>(), {}},
        {QStringLiteral("11"), apenas<TqrpBalPatrAtivo>(), {}},
        {QStringLiteral("12"), apenas<TqrpBalPatrPassivo>(), {}},
        {QStringLiteral("13"), apenas<TqrpResultadoExercicio>(), {}},
        // From 2007 the provisions are printed with the liabilities: such a quarter
        // has nothing here and is not named as a report without data.
        {QStringLiteral("14"), apenas<TqrpProvisoesTecnicas>(),
         [](const ImpressaoComposta &i) {
             const auto &provisoes = static_cast<const TqrpProvisoesTecnicas &>(i.relatorio(0));
             // The quadro is named only when the report is empty and foraDoQuadro() is false. Any
             // other case returns an empty message, and ImpressaoSelecionada then leaves the
             // quadro unnamed.
             return provisoes.vazio() && !provisoes.foraDoQuadro() ? ImpressaoComposta::mensagemSemDados({provisoes.legenda()})
                                                                  : QString();
         }},
        {QStringLiteral("14A"), apenas<TqrpAtivosVinculados>(), {}},
        {QStringLiteral("15"),
         duasPartes<TqrpFluxoCaixa>(TqrpFluxoCaixa::Parte::Sintetico, TqrpFluxoCaixa::Parte::Analitico), {}},
        {QStringLiteral("15A"),
         duasPartes<TqrpDistrIdadeSaldo>(TqrpDistrIdadeSaldo::Parte::Ativo, TqrpDistrIdadeSaldo::Parte::Passivo), {}},
        {QStringLiteral("16"), apenas<TqrpLucrosPrejuizos>(), {}},
        // The register's persons, assets and real estate ("Relatórios" of Arquivo > Cadastrar).
        {QStringLiteral("PF"), apenas<TqrpPessoasFisicas>(), {}},
        {QStringLiteral("PJ"), apenas<TqrpPessoasJuridicas>(), {}},
        {QStringLiteral("ATIVOS"), apenas<TqrpAtivos>(), {}},
        {QStringLiteral("IMOVEIS"), apenas<TqrpImoveis>(), {}},
        {QStringLiteral("VALIDACAO"),
         [](ImpressaoComposta &i) {
             // Errors sit at index 0 and notices at index 1, the order in which the rule below
             // passes their emptiness.
             i.adicionar(std::make_unique<TqrpValidaCampos>());
             i.adicionar(std::make_unique<TqrpAvisoValidacao>());
         },
         [](const ImpressaoComposta &i) {
             return TqrpListaValidacao::mensagemListasVazias(i.relatorio(0).vazio(), i.relatorio(1).vazio());
         }},
    };
    return lista;
}

} // namespace

const QList<FormaImpressao> &RegistroRelatorios::formas()
{
    // Built on the first call. The entries keep the order of montagens().
    static const QList<FormaImpressao> lista = [] {
        QList<FormaImpressao> formas;
        for (const Montagem &m : montagens()) {
            // Key and title come from the table of quadros, so the printout is named as that table
            // names it.
            const LinhaQuadro *quadro = TabelaQuadros::porChaveRelatorio(m.chave);
            Q_ASSERT_X(quadro, "RegistroRelatorios", "a printout with no row in the table of quadros");
            // In builds where Q_ASSERT_X does nothing, a key missing from the table is dropped,
            // and localizar() returns null for it.
            if (quadro)
                formas.append({quadro->chaveRelatorio, quadro->tituloImpressao, m.montar, m.mensagemSemDados});
        }
        return formas;
    }();
    return lista;
}

QString RegistroRelatorios::normalizar(const QString &chave)
{
    return TabelaQuadros::normalizarChaveRelatorio(chave);
}

// Returns a pointer into the static list from formas(), which outlives the call. Returns null when
// the normalized key matches no form.
const FormaImpressao *RegistroRelatorios::localizar(const QString &chave)
{
    const QString c = normalizar(chave);
    for (const FormaImpressao &f : formas())
        if (f.chave == c)
            return &f;
    return nullptr;
}

QString RegistroRelatorios::mensagemSemDados(const FormaImpressao &forma, const ImpressaoComposta &impressao)
{
    // When every report has data, there is nothing to say, and the form's own rule is not
    // consulted.
    QStringList semDados = impressao.legendasSemDados();
    if (semDados.isEmpty())
        return {};
    // A form's own rule replaces the default and may return an empty string so the quadro is not
    // named.
    if (forma.mensagemSemDados)
        return forma.mensagemSemDados(impressao);
    // A quadro printed in two parts is named once.
    semDados.removeDuplicates();
    return ImpressaoComposta::mensagemSemDados(semDados);
}

} // namespace kelpa
