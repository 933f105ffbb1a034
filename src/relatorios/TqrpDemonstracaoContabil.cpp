/*
 * Loads one statement type's accounts for the quarter through DemonstracaoContabil and keeps the
 * rows of the regulator's chart kind from a single chart version. It turns each kept row into a
 * printable Linha. corpo lays the rows out on a three-column grid, indented by level, with
 * computed and total rows in bold. Subclasses choose the type through the constructor and may
 * shade the total row through totalSombreado().
 */
#include "TqrpDemonstracaoContabil.h"

#include "GradeColunas.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"

#include <algorithm>

namespace kelpa {

namespace {

// The chart kind of the regulator's statements.
const QString planoDasDemonstracoes = QStringLiteral("20");

GradeColunas grade(double largura)
{
    return GradeColunas({{QStringLiteral("Conta"), 1.3},
                         {QStringLiteral("Descrição"), 7},
                         {QStringLiteral("Valor (R$)"), 2.2, Qt::AlignRight}},
                        largura);
}

// The printed statements name their total row in capitals, whatever the chart calls it.
QString descricaoTotal(QChar tipo)
{
    // 'A' and 'P' name the asset and liability totals; any other type gets the net-result caption.
    return tipo == u'A'   ? QStringLiteral("TOTAL DO ATIVO")
           : tipo == u'P' ? QStringLiteral("TOTAL DO PASSIVO")
                          : QStringLiteral("RESULTADO LÍQUIDO");
}

} // namespace

TqrpDemonstracaoContabil::TqrpDemonstracaoContabil(QChar tipo)
    : TqrpModRelatorioTrimestre(QStringLiteral("Vigência :  "))
    , m_tipo(tipo)
{
}

bool TqrpDemonstracaoContabil::vazio() const
{
    // True with no rows at all, or when every row is zero. Values are already rounded to cents, so
    // an amount under half a cent counts as zero.
    return std::none_of(m_linhas.cbegin(), m_linhas.cend(), [](const Linha &l) { return !l.valor.zero(); });
}

void TqrpDemonstracaoContabil::carregarDados(const QSqlDatabase &db)
{
    // Cleared first so that an undefined quarter leaves the report empty.
    m_linhas.clear();
    const QDate trimestre = definirTrimestre(db);
    if (!trimestre.isValid())
        return;
    DemonstracaoContabil demonstracao(db, operadora(), trimestre, m_tipo);
    demonstracao.carregar();

    // A quarter's values belong to one chart version, the oldest its rows use (the
    // one the quarter was built with); rows of any other version are not printed
    // beside them.
    QDate versao;
    // Picks the earliest version among the rows of chart kind "20". For example, rows of versions
    // 2010-01-01 and 2012-01-01 keep only the 2010 rows. With no row of that kind, versao stays
    // invalid and nothing is printed.
    for (const ContaDemonstracao &c : demonstracao.contas())
        if (c.idTipoPlano.trimmed() == planoDasDemonstracoes && (!versao.isValid() || c.versaoPlano < versao))
            versao = c.versaoPlano;
    // linhaTotal() is an index into contas(), which is why the loop runs by index and compares i
    // with it.
    const int total = demonstracao.linhaTotal();
    for (int i = 0; i < demonstracao.contas().size(); ++i) {
        const ContaDemonstracao &c = demonstracao.contas().at(i);
        if (c.idTipoPlano.trimmed() != planoDasDemonstracoes || c.versaoPlano != versao)
            continue;
        Linha l;
        l.conta = c.codigoExibido();
        l.descricao = c.descricao.trimmed();
        // The level is clamped to at least 1 so that the indentation in corpo() is never negative.
        l.nivel = std::max(1, c.nivel());
        l.valor = c.valor.arredondadaEmCentavos();
        // Accounts that cannot be edited are the computed ones, printed in bold.
        l.calculada = !c.editavel();
        l.total = i == total;
        if (l.total)
            l.descricao = descricaoTotal(m_tipo);
        m_linhas << l;
    }
}

Banda TqrpDemonstracaoContabil::cabecalhoColunas(double largura) const
{
    return grade(largura).cabecalho();
}

QList<Banda> TqrpDemonstracaoContabil::corpo(double largura) const
{
    const GradeColunas g = grade(largura);
    QList<Banda> bandas;
    for (const Linha &l : m_linhas) {
        const EstiloTexto estilo = (l.calculada || l.total) ? EstiloTexto::forte() : EstiloTexto::padrao();
        Banda b(TipoBanda::Detalhe, GradeColunas::alturaLinha);
        b.rotulo(g.celula(0), l.conta, Qt::AlignLeft | Qt::AlignTop, estilo);
        // Each level three millimetres further in than its parent.
        QRectF descricao = g.celula(1);
        // For example, a level-3 account starts 6 mm to the right of the column's left edge.
        descricao.setLeft(descricao.left() + 3.0 * (l.nivel - 1));
        b.texto(descricao, l.descricao, Qt::AlignLeft | Qt::AlignTop, estilo);
        b.rotulo(g.celula(2), l.valor.texto(), Qt::AlignRight | Qt::AlignTop, estilo);
        if (l.total) {
            b.linha(QLineF(0, 0.1, largura, 0.1), 0.3);
            if (totalSombreado())
                b.fundo(corSombreado());
        }
        bandas << b;
    }
    return bandas;
}

} // namespace kelpa
