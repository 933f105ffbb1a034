/*
 * Checks registration facts the operator must record. Three of the rules ask a quadro reader for
 * one yes-or-no answer per period or row from 2005, and add a single finding when any answer is
 * no. They also add it when no answer comes back while the context reports quarters from 2005. V16
 * first limits itself to a fixed list of operator codes, then accepts a "MANTI" submodality
 * recorded from 2007. No finding here carries a period or amounts.
 */
#include "RegrasCadastro.h"

#include "quadros/cadastro/Administradores.h"
#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/Representante.h"

namespace kelpa {

namespace {

// The cutoff that V17, V18 and V19 pass to their readers.
const QDate kDesde2005(2005, 1, 1);

} // namespace

const QStringList &RegraAutogestaoMantida::operadorasMantidas()
{
    // Built once, on the first call, by splitting on single spaces. Lookups are exact string
    // matches, so ctx.codOper must be in this same text form.
    static const QStringList lista = QStringLiteral(
        "300497 301221 304590 307220 307319 307751 309362 310522 312126 313904 314668 315044 315095 315478 315583 "
        "316849 317233 321699 321869 323080 324477 327557 329665 330809 331317 331988 333328 335789 336165 336220 "
        "337404 338273 338648 338915 339555 339636 340103 342611 343231 344010 344184 346659 350206 352331 355151 "
        "356476 357669 358720 361461 363855 367877 368920 370321 370525 374300 374326 378216 380661 384704 390372 "
        "402826 411809 411825 412295 413534 413968 414026 414301 414310 414361 414832 414948 415031 415049 415359 "
        "415634 415758").split(u' ');
    return lista;
}

void RegraAutogestaoMantida::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // Operators outside the list get no check at all.
    if (!operadorasMantidas().contains(ctx.codOper))
        return;
    // The finding is avoided when the complementary registration reports the submodality from 2007
    // on.
    if (CadastroComplementar(ctx.db, ctx.codOper).temSubmodalidadeDesde(QStringLiteral("MANTI"), QDate(2007, 1, 1)))
        return;
    constatacoes << constatacao(QStringLiteral("01"),
                                QStringLiteral("Quadro 1 : Cadastro - A partir do ano de 2007, as AUTOGESTÃO MANTIDA devem "
                                               "OBRIGATORIAMENTE criar um lançamento com o ano corrente.\rPor favor, "
                                               "atualize o quadro para que os dados possam ser transmitidos à QOR."));
}

void RegraRegiaoAtuacao::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // Insurers are skipped; only plan operators must state a region.
    if (!ctx.operadoraDePlanos)
        return;
    const QList<bool> periodos = CadastroComplementar(ctx.db, ctx.codOper).regiaoInformadaDesde(kDesde2005);
    // An empty answer list fails only when ctx.temPeriodosDesde2005 holds. With no rows and no
    // quarters from 2005 there is no finding. One false among several trues is enough to fail.
    if (periodos.contains(false) || (periodos.isEmpty() && ctx.temPeriodosDesde2005))
        constatacoes << constatacao(QStringLiteral("01"),
                                    QStringLiteral("Quadro 1 : Cadastro - A partir do ano de 2005, a REGIÃO DE ATUAÇÃO "
                                                   "deverá ser informada OBRIGATORIAMENTE.\rPor favor, atualize o quadro "
                                                   "para que os dados possam ser transmitidos à QOR."));
}

void RegraResponsavelTecnico::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // One answer per registration version: does it name a technical officer?
    const QList<bool> periodos = Administradores(ctx.db, ctx.codOper).responsavelTecnicoPorPeriodo(kDesde2005);
    // The empty-list case is treated as in V17, so missing administrators' periods fail as well.
    if (periodos.contains(false) || (periodos.isEmpty() && ctx.temPeriodosDesde2005))
        constatacoes << constatacao(QStringLiteral("03"),
                                    QStringLiteral("Quadro 3: Administradores - A partir do ano de 2005 o RESPONSÁVEL "
                                                   "TÉCNICO deverá ser informado.\rPor favor, atualize o quadro para que "
                                                   "os dados possam ser transmitidos à QOR."));
}

void RegraRepresentante::verificar(const ContextoValidacao &ctx, QList<Constatacao> &constatacoes) const
{
    // Representante answers per row rather than per period, but the test that follows is the same.
    const QList<bool> linhas = Representante(ctx.db, ctx.codOper).representanteInformadoDesde(kDesde2005);
    if (linhas.contains(false) || (linhas.isEmpty() && ctx.temPeriodosDesde2005))
        constatacoes << constatacao(QStringLiteral("04"),
                                    QStringLiteral("Quadro 4: Representante junto à QOR - A partir do ano de 2005 o "
                                                   "REPRESENTANTE deverá ser informado OBRIGATORIAMENTE.\rPor favor, "
                                                   "atualize o quadro para que os dados possam ser transmitidos à QOR."));
}

} // namespace kelpa
