/*
 * Prints the cash-flow table of one quarter in one of two layouts, chosen at construction.
 * carregarDados resolves the quarter, asks FluxoCaixa for its lines and amounts, keeps each line's
 * code with its trimmed description and caches the amount of every field it needs, rounded to
 * cents. corpo then builds the synthetic or the analytic band list from that cache alone, so
 * carregarDados must run before montar. A code that is not cached prints as a default Moeda's
 * text.
 */
#include "TqrpFluxoCaixa.h"

#include "GradeColunas.h"
#include "quadros/demonstracoes/FluxoCaixa.h"

#include <algorithm>

namespace kelpa {

namespace {

const QColor cinzaDoFluxo(200, 200, 200);

// One activity block: its heading, the inclusive range of numeric line codes that belong to it and
// the code of its net-cash total.
struct Atividade {
    QString titulo;
    int primeiro;
    int ultimo;
    QString total;
};

const QList<Atividade> &atividades()
{
    // Built once, on the first call; the order matters because corpoSintetico pairs entry i with
    // summary code 011, 012 or 013 by index.
    static const QList<Atividade> lista{
        {QStringLiteral("ATIVIDADES OPERACIONAIS"), 101, 112, QStringLiteral("113")},
        {QStringLiteral("ATIVIDADES DE INVESTIMENTO"), 201, 210, QStringLiteral("211")},
        {QStringLiteral("ATIVIDADES DE FINANCIAMENTO"), 301, 311, QStringLiteral("312")},
    };
    return lista;
}

// The description column has no caption; the two amount columns are right-aligned.
GradeColunas gradeSintetica(double largura)
{
    return GradeColunas({{QString(), 6},
                         {QStringLiteral("CAIXA LÍQUIDO"), 2, Qt::AlignRight},
                         {QStringLiteral("T O TA L"), 2, Qt::AlignRight}},
                        largura);
}

GradeColunas gradeAnalitica(double largura)
{
    return GradeColunas({{QStringLiteral("Descrição"), 8}, {QStringLiteral("Valor (R$)"), 2, Qt::AlignRight}}, largura);
}

// Rows alternate white and grey; the report keeps its own count.
class Alternancia
{
public:
    // Shades the band from the current state and then flips it, so the first row is white and the
    // second grey; a new Alternancia starts again at white.
    Banda operator()(Banda b)
    {
        b.fundo(m_escura ? cinzaDoFluxo : QColor(Qt::white));
        m_escura = !m_escura;
        return b;
    }

private:
    bool m_escura = false;
};

// Totals print bold, with a 0.3 rule across the full width near the band's top (y 0.1).
Banda totalizador(const GradeColunas &g, const QStringList &valores, TipoBanda tipo, double largura)
{
    Banda b = g.linha(valores, tipo, EstiloTexto::forte());
    b.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
    return b;
}

} // namespace

TqrpFluxoCaixa::TqrpFluxoCaixa(Parte parte)
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência :   "))
    , m_parte(parte)
{
}

QString TqrpFluxoCaixa::titulo() const
{
    return m_parte == Parte::Sintetico ? QStringLiteral("Quadro 15: Fluxo de Caixa - SINTÉTICO/ANALÍTICO")
                                       : QStringLiteral("Quadro 15: Fluxo de Caixa - ANALÍTICO");
}

void TqrpFluxoCaixa::carregarDados(const QSqlDatabase &db)
{
    // Reset first, so an unavailable quarter or a failed load leaves the report empty, with no
    // lines and no values for either body.
    m_vazio = true;
    m_linhas.clear();
    m_valores.clear();
    const QDate trimestre = definirTrimestre(db);
    if (!FluxoCaixa::disponivel(trimestre))
        return;
    FluxoCaixa fluxo(db, operadora(), trimestre);
    if (!fluxo.carregar())
        return;
    for (const LinhaFluxoCaixa &l : fluxo.linhas())
        m_linhas.append({l.codigo, l.descricao.trimmed()});
    // Besides the input fields and the activity totals, 011 to 015 are cached because the
    // synthetic body and the analytic summary print them.
    QStringList campos = FluxoCaixa::camposEntrada() + FluxoCaixa::camposTotalAtividade();
    campos << QStringLiteral("011") << QStringLiteral("012") << QStringLiteral("013") << QStringLiteral("014")
           << QStringLiteral("015");
    bool algumPositivo = false;
    for (const QString &c : std::as_const(campos)) {
        const Moeda valor = fluxo.valor(c).arredondadaEmCentavos();
        m_valores.insert(c, valor);
        // Only positive amounts count: cached values of -500.00 and 0 alone give vazio() true.
        algumPositivo = algumPositivo || valor.positivo();
    }
    m_vazio = !algumPositivo;
}

QString TqrpFluxoCaixa::textoValor(const QString &codigo) const
{
    // A code that is not in m_valores gives a default-constructed Moeda, whose text is printed.
    return m_valores.value(codigo).texto();
}

// Linear search in which the first matching line with a non-empty description wins; a blank
// description falls back to padrao.
QString TqrpFluxoCaixa::descricao(const QString &codigo, const QString &padrao) const
{
    for (const Linha &l : m_linhas)
        if (l.codigo == codigo && !l.descricao.isEmpty())
            return l.descricao;
    return padrao;
}

Banda TqrpFluxoCaixa::cabecalhoColunas(double largura) const
{
    return m_parte == Parte::Sintetico ? gradeSintetica(largura).cabecalho() : gradeAnalitica(largura).cabecalho();
}

QList<Banda> TqrpFluxoCaixa::corpo(double largura) const
{
    return m_parte == Parte::Sintetico ? corpoSintetico(largura) : corpoAnalitico(largura);
}

QList<Banda> TqrpFluxoCaixa::corpoSintetico(double largura) const
{
    const GradeColunas g = gradeSintetica(largura);
    Alternancia alterna;
    QList<Banda> bandas;
    // The amount for 000 goes in the third column and leaves the middle one blank; the description
    // comes from the version's line when it has one.
    bandas << alterna(g.linha({descricao(QStringLiteral("000"),
                                         QStringLiteral("SALDO DO TRIMESTRE ANTERIOR (Caixa + Bancos Conta Depósitos)")),
                               QString(), textoValor(QStringLiteral("000"))}));
    const QStringList resumos{QStringLiteral("011"), QStringLiteral("012"), QStringLiteral("013")};
    // Activity row i takes its net cash from resumos[i], so the order of atividades() and resumos
    // must stay aligned.
    for (qsizetype i = 0; i < atividades().size(); ++i)
        bandas << alterna(g.linha({atividades().at(i).titulo, textoValor(resumos.at(i))}));
    // The totals also pass through alterna, so the shading keeps alternating after the activity
    // rows.
    bandas << alterna(totalizador(g, {QStringLiteral("FLUXO DE CAIXA DO TRIMESTRE"), QString(), textoValor(QStringLiteral("014"))},
                                  TipoBanda::Detalhe, largura));
    bandas << alterna(totalizador(g, {QStringLiteral("SALDO FINAL DO TRIMESTRE"), QString(), textoValor(QStringLiteral("015"))},
                                  TipoBanda::Detalhe, largura));
    return bandas;
}

QList<Banda> TqrpFluxoCaixa::corpoAnalitico(double largura) const
{
    const GradeColunas g = gradeAnalitica(largura);
    QList<Banda> bandas;
    for (const Atividade &a : atividades()) {
        // Each activity opens with a group heading that repeats after a page break, then its
        // lines, then its net-cash footer.
        Banda cabecalho(TipoBanda::CabecalhoGrupo);
        cabecalho.texto(QRectF(0.8, 2.0, largura - 1.6, 4.2), a.titulo, Qt::AlignLeft | Qt::AlignBottom,
                        EstiloTexto::forte(9));
        cabecalho.setAltura(7.0);
        cabecalho.repetirNaQuebra();
        bandas << cabecalho;
        // Shading restarts at white in each activity and applies only to its detail lines; the
        // heading and the total are not shaded.
        Alternancia alterna;
        for (const Linha &l : m_linhas) {
            // toInt gives 0 for a code that is not a number, which falls in no range; "105" gives
            // 105, which lies in 101..112 and so prints under operational activities.
            const int n = l.codigo.toInt();
            if (n >= a.primeiro && n <= a.ultimo)
                bandas << alterna(g.linha({l.descricao, textoValor(l.codigo)}));
        }
        // The label is line a.total's own description if the version has one, else for example
        // "CAIXA LÍQUIDO DAS ATIVIDADES OPERACIONAIS".
        bandas << totalizador(g, {descricao(a.total, QStringLiteral("CAIXA LÍQUIDO DAS ") + a.titulo), textoValor(a.total)},
                              TipoBanda::RodapeGrupo, largura);
    }
    // A blank summary band 3.0 high separates the last activity from the quarter's totals.
    Banda espaco(TipoBanda::Resumo, 3.0);
    bandas << espaco;
    // The cash flow (014) and the final balance (015) get a rule; the prior balance (000) between
    // them is bold with no rule.
    bandas << totalizador(g, {QStringLiteral("FLUXO DE CAIXA DO TRIMESTRE"), textoValor(QStringLiteral("014"))},
                          TipoBanda::Resumo, largura)
           << g.linha({QStringLiteral("SALDO DO TRIMESTRE ANTERIOR "), textoValor(QStringLiteral("000"))}, TipoBanda::Resumo,
                      EstiloTexto::forte())
           << totalizador(g, {QStringLiteral("SALDO FINAL DO TRIMESTRE"), textoValor(QStringLiteral("015"))},
                          TipoBanda::Resumo, largura);
    return bandas;
}

} // namespace kelpa
