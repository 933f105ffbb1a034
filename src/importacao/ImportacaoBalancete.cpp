/*
 * Maps each analytic account of a trial balance onto an entered line of the three statements, then
 * lets the statements roll the figures up inside one transaction. calcular builds an index of the
 * editable lines by stripped accounting code. destinoDa resolves each account through the
 * operator's map or the longest code prefix, and the amounts are summed per line. Each statement
 * then recomputes its totals and the result is returned as a preview with checks. Only aplicar
 * confirms the transaction; previa leaves it unconfirmed.
 */
#include "ImportacaoBalancete.h"

#include "ErroImportacao.h"

#include "app/banco/Transacao.h"
#include "quadros/base/Periodos.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/MontagemEstrutura.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <QHash>

#include <memory>

namespace kelpa {

namespace {

// The position in this array is the statement's index in calcular: 0 is Quadro 11 (assets), 1 is
// Quadro 12, and 2 is Quadro 13 (result).
const QChar tipos[] = {u'A', u'P', u'R'};

struct Destino {
    QString referencia;
    QChar tipo;
};

// The entered lines of the quarter's chart by accounting code. The same code may be a
// line of two statements (compensation accounts are on both sides).
struct IndicePlano {
    // Keyed by the stripped accounting code, so it matches the output of CodigoSemPontuacao on
    // file codes.
    QHash<QString, QList<Destino>> porCodigo;
    // Lets a map entry be accepted only when it names an editable line, and gives that line's
    // statement.
    QHash<QString, QChar> tipoDaReferencia;
};

// Picks among lines that share a code. The account's nature is tried first, then the sign of its
// final balance (negative goes to 'P'), and otherwise the first candidate.
Destino escolher(const QList<Destino> &candidatos, const ContaBalancete &conta)
{
    if (candidatos.size() > 1) {
        for (const Destino &d : candidatos)
            if (!conta.natureza.isNull() && d.tipo == conta.natureza)
                return d;
        // Without a nature, the side of the balance tells assets from liabilities.
        const QChar lado = conta.saldoFinal.negativo() ? u'P' : u'A';
        for (const Destino &d : candidatos)
            if (d.tipo == lado)
                return d;
    }
    return candidatos.first();
}

std::optional<Destino> destinoDa(const ContaBalancete &conta, const IndicePlano &indice, const MapaContas &mapa)
{
    const QString codigo = CodigoSemPontuacao(conta.codigo);
    if (const std::optional<QString> escolhida = mapa.linhaPara(codigo)) {
        const auto it = indice.tipoDaReferencia.constFind(*escolhida);
        if (it != indice.tipoDaReferencia.cend())
            return Destino{*escolhida, it.value()};
    }
    for (qsizetype n = codigo.size(); n > 0; --n) {
        const auto it = indice.porCodigo.constFind(codigo.left(n));
        if (it != indice.porCodigo.cend())
            return escolher(it.value(), conta);
    }
    return std::nullopt;
}

// The nature given by the file decides; without one, the destination's statement does. An unplaced
// account without a nature is never treated as a result account.
bool deResultado(const ContaBalancete &conta, const std::optional<Destino> &destino)
{
    if (!conta.natureza.isNull())
        return conta.natureza == u'R';
    return destino && destino->tipo == u'R';
}

// Each statement keeps its amounts on its own side: assets as debits, the rest as credits.
Moeda valorNaLinha(const ContaBalancete &conta, QChar tipo)
{
    // Example: an asset with a debit balance of 100 gives 100, and a liability with a credit
    // balance of 80 (stored as -80) gives 80 on its line.
    if (tipo == u'A')
        return conta.saldoFinal;
    if (tipo == u'P')
        return -conta.saldoFinal;
    // Result lines take the quarter's movement rather than the final balance, with credits
    // positive.
    return -conta.resultadoTrimestre();
}

} // namespace

bool PreviaImportacao::semPendencias() const
{
    // Any unplaced account counts as pending, even one with a zero balance.
    if (!semLinha.isEmpty())
        return false;
    for (const VerificacaoImportacao &v : verificacoes)
        if (!v.ok())
            return false;
    return true;
}

QList<LinhaPrevia> PreviaImportacao::alteradas() const
{
    QList<LinhaPrevia> r;
    for (const LinhaPrevia &l : linhas)
        if (l.importado != l.armazenado)
            r.append(l);
    return r;
}

QString TextoSaldo(Moeda saldo)
{
    // An amount that rounds to zero cents is shown as plain zero, with no D or C.
    if (saldo.arredondadaEmCentavos().zero())
        return Moeda().texto();
    return saldo.absoluto().texto() + (saldo.negativo() ? QStringLiteral(" C") : QStringLiteral(" D"));
}

ImportacaoBalancete::ImportacaoBalancete(QSqlDatabase db, QString codOper, QDate trimestre)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
{
    // The map is loaded once here; later edits through mapa() stay in memory until aplicar writes
    // them.
    m_mapa = MapaContas::carregar(m_db, m_codOper);
}

PreviaImportacao ImportacaoBalancete::previa()
{
    return calcular(false);
}

PreviaImportacao ImportacaoBalancete::aplicar()
{
    return calcular(true);
}

PreviaImportacao ImportacaoBalancete::calcular(bool gravar)
{
    // The quarter must already be one of the operator's economic quarters, or nothing is written.
    if (!TrimestresEconomicos::Lista(m_db, m_codOper).contains(m_trimestre))
        throw ErroImportacao(0, QStringLiteral("O %1 não está cadastrado para a operadora %2: inclua o trimestre no "
                                               "Quadro 11 antes de importar.")
                                    .arg(Periodos::TextoTrimestre(m_trimestre), m_codOper));

    // The preview writes as the import would and then rolls everything back, so that
    // it shows what the statements' own roll-up makes of the figures.
    Transacao transacao(m_db);
    // Prepares the quarter's chart values before the statements are loaded.
    MontagemEstrutura(m_db, m_codOper, m_trimestre).MontaPlanoContasValor();

    std::unique_ptr<DemonstracaoContabil> demonstracoes[3];
    IndicePlano indice;
    for (int t = 0; t < 3; ++t) {
        demonstracoes[t] = std::make_unique<DemonstracaoContabil>(m_db, m_codOper, m_trimestre, tipos[t]);
        demonstracoes[t]->carregar();
        // Only editable lines go into the index, so accounts never land on total lines.
        for (const ContaDemonstracao &c : demonstracoes[t]->contas())
            if (c.editavel()) {
                indice.porCodigo[CodigoSemPontuacao(c.contabil)].append({c.referencia, tipos[t]});
                indice.tipoDaReferencia.insert(c.referencia, tipos[t]);
            }
    }

    PreviaImportacao previa;
    QHash<QString, Moeda> valores;
    QHash<QString, int> quantas;
    // Sums every result account, including those with no line, so the carry into Quadro 12 does
    // not depend on the placement.
    Moeda resultadoAberto;     // result not yet closed at the quarter's end (credits positive)
    Moeda resultadoTrimestre;  // the quarter's result as the books give it (credits positive)
    for (const ContaBalancete &conta : m_balancete.contas) {
        const std::optional<Destino> destino = destinoDa(conta, indice, m_mapa);
        if (deResultado(conta, destino)) {
            resultadoAberto -= conta.saldoFinal;
            resultadoTrimestre -= conta.resultadoTrimestre();
        }
        if (!destino) {
            previa.semLinha.append({conta.codigo, conta.descricao, conta.linha,
                                    conta.natureza == u'R' ? conta.resultadoTrimestre() : conta.saldoFinal});
            continue;
        }
        // A result account goes only into Quadro 13; what it holds at the end goes into
        // Quadro 12 as the closing would take it there.
        const QChar tipo = destino->tipo;
        // Several accounts on the same line add up, and quantas counts how many went into it.
        valores[destino->referencia] += valorNaLinha(conta, tipo);
        ++quantas[destino->referencia];
    }

    // The accumulated profits or losses line that takes the open result: the one the
    // books already use, else the first.
    if (!resultadoAberto.zero()) {
        QString acumulados;
        // Looks among the editable Quadro 12 lines whose description contains "acumulad", in any
        // case. If no such line exists, the open result is not carried anywhere.
        for (const ContaDemonstracao &c : demonstracoes[1]->contas()) {
            if (!c.editavel() || !c.descricao.contains(QLatin1String("acumulad"), Qt::CaseInsensitive))
                continue;
            if (acumulados.isEmpty())
                acumulados = c.referencia;
            if (quantas.value(c.referencia) > 0) {
                acumulados = c.referencia;
                break;
            }
        }
        if (!acumulados.isEmpty())
            valores[acumulados] += resultadoAberto;
    }

    for (int t = 0; t < 3; ++t) {
        DemonstracaoContabil &d = *demonstracoes[t];
        QList<Moeda> antes;
        QHash<QString, Moeda> daDemonstracao;
        for (const ContaDemonstracao &c : d.contas()) {
            // The stored values are taken before definirValores, so the preview can pair each
            // line's old and new values by position.
            antes.append(c.valor);
            if (c.editavel())
                daDemonstracao.insert(c.referencia, valores.value(c.referencia));
        }
        d.definirValores(daDemonstracao);
        for (int i = 0; i < d.contas().size(); ++i) {
            const ContaDemonstracao &c = d.contas().at(i);
            previa.linhas.append({tipos[t], c.referencia, c.contabil, c.descricaoRecuada(), c.editavel(), c.valor,
                                  antes.at(i), quantas.value(c.referencia)});
        }
    }

    auto total = [&](int t) {
        const int linha = demonstracoes[t]->linhaTotal();
        // A statement without a total line counts as zero in the checks.
        return linha < 0 ? Moeda() : demonstracoes[t]->contas().at(linha).valor;
    };
    previa.verificacoes.append({QStringLiteral("Total do Ativo (Quadro 11) igual ao Total do Passivo (Quadro 12)"),
                                total(0), total(1)});
    previa.verificacoes.append({QStringLiteral("Resultado do trimestre no Quadro 13 igual ao das contas de resultado "
                                               "levado ao Quadro 12"),
                                total(2), resultadoTrimestre});

    if (gravar) {
        // The map is skipped only when both the one in memory and the stored one are empty, so a
        // map emptied by the user is still written.
        if (!m_mapa.vazio() || !MapaContas::carregar(m_db, m_codOper).vazio())
            m_mapa.gravar(m_db, m_codOper);
        if (m_opcoesCsv)
            MapaContas::gravarOpcoesCsv(m_db, m_codOper, *m_opcoesCsv);
        transacao.confirmar();
    }
    return previa;
}

} // namespace kelpa
