#include "ComparacaoTrimestres.h"

#include "app/TabelaQuadros.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"
#include "quadros/receitas_despesas/DespesasComercializacao.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <functional>

namespace kelpa {

namespace {

struct Valor {
    QString descricao;
    int nivel = 0;
    Moeda valor;
    QString chave; // the line as its quadro knows it (account reference, state, item)
    QString nome;  // statements: the account's name under its parent's name
};

// The lines of one quadro in one quarter, in display order, keyed so that the same
// line of another quarter can be found.
struct LinhasQuadro {
    QList<QString> ordem;
    QHash<QString, Valor> valores;
    QDate versaoPlano; // statements: the chart version of the quarter's accounts
    void inserir(const QString &chave, const QString &descricao, Moeda valor, int nivel = 0, const QString &abertura = {},
                 const QString &nome = {})
    {
        if (!valores.contains(chave))
            ordem << chave;
        valores.insert(chave, Valor{descricao, nivel, valor, abertura.isEmpty() ? chave : abertura, nome});
    }
};

QString descricaoNormalizada(const QString &descricao)
{
    return descricao.simplified().toUpper();
}

LinhasQuadro demonstracao(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, QChar tipo)
{
    LinhasQuadro l;
    DemonstracaoContabil d(db, codOper, trimestre, tipo);
    d.carregar();
    QHash<QString, QString> descricoes;
    for (const ContaDemonstracao &c : d.contas())
        descricoes.insert(c.referencia, descricaoNormalizada(c.descricao));
    for (const ContaDemonstracao &c : d.contas()) {
        l.inserir(c.referencia, c.descricao, c.valor, c.nivel() - 1, {},
                  descricaoNormalizada(c.descricao) + u'|' + descricoes.value(c.compoe));
        if (!l.versaoPlano.isValid())
            l.versaoPlano = c.versaoPlano;
    }
    return l;
}

// Two quarters in different chart versions (the last of 2006 and the first of 2007):
// the reference codes and even the account codes were reassigned, so an account of the
// reference quarter stands for the account of the same name under a parent of the same
// name (two charts may use one name for different accounts, as the provisions for
// losses); one without such a namesake stays a line of its own.
LinhasQuadro noPlanoDe(const LinhasQuadro &referencia, const LinhasQuadro &atual)
{
    if (!referencia.versaoPlano.isValid() || !atual.versaoPlano.isValid() || referencia.versaoPlano == atual.versaoPlano)
        return referencia;
    QHash<QString, QString> porDescricao;
    for (const QString &k : atual.ordem)
        porDescricao.insert(atual.valores.value(k).nome, k);
    LinhasQuadro r;
    r.versaoPlano = referencia.versaoPlano;
    for (const QString &k : referencia.ordem) {
        const Valor &v = referencia.valores.value(k);
        QString chave = porDescricao.value(v.nome);
        if (chave.isEmpty() || r.valores.contains(chave))
            chave = QStringLiteral("plano ") + referencia.versaoPlano.toString(Qt::ISODate) + u' ' + k;
        r.inserir(chave, v.descricao, v.valor, v.nivel, v.chave, v.nome);
    }
    return r;
}

LinhasQuadro receitasDespesas(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre,
                              LadoReceitaDespesa lado)
{
    LinhasQuadro l;
    ContraprestacoesLiquidas q(db, codOper, trimestre, lado);
    q.carregar();
    const LinhaReceitaUF tot = q.totais();
    using C = LinhaReceitaUF::Coluna;
    const QString medico = QStringLiteral("Médico-Hospitalar");
    const QString odonto = QStringLiteral("Odontológico");
    l.inserir(QStringLiteral("PRE"), medico + QStringLiteral(": Pré-pagamento"), tot.valor(LinhaReceitaUF::coluna(lado, C::RectPre)));
    l.inserir(QStringLiteral("OUTR"), medico + QStringLiteral(": Outras modalidades"),
              tot.valor(LinhaReceitaUF::coluna(lado, C::RectOutr)));
    l.inserir(QStringLiteral("PRE_ODON"), odonto + QStringLiteral(": Pré-pagamento"),
              tot.valor(LinhaReceitaUF::coluna(lado, C::RectPreOdon)));
    l.inserir(QStringLiteral("OUTR_ODON"), odonto + QStringLiteral(": Outras modalidades"),
              tot.valor(LinhaReceitaUF::coluna(lado, C::RectOutrOdon)));
    l.inserir(QStringLiteral("TOTAL"), QStringLiteral("Total Geral"), tot.totalLinha(lado));
    for (const LinhaReceitaUF &uf : q.linhas())
        if (!uf.totalLinha(lado).zero())
            l.inserir(QStringLiteral("UF ") + uf.uf, QStringLiteral("UF ") + uf.uf, uf.totalLinha(lado), 1);
    return l;
}

LinhasQuadro despesasComercializacao(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre)
{
    LinhasQuadro l;
    DespesasComercializacao q(db, codOper, trimestre);
    q.carregar();
    for (const ItemDespesaComerc &i : q.itens())
        l.inserir(QString(i.tipo) + i.codigo,
                  (i.tipo == DespesasComercializacao::Odonto ? QStringLiteral("Odontológico: ") : QStringLiteral("Médico-Hospitalar: ")) +
                      i.descricao,
                  i.valorOuZero());
    l.inserir(QStringLiteral("TOTAL_M"), QStringLiteral("Total Médico-Hospitalar"), q.total(DespesasComercializacao::Medico));
    l.inserir(QStringLiteral("TOTAL_O"), QStringLiteral("Total Odontológico"), q.total(DespesasComercializacao::Odonto));
    l.inserir(QStringLiteral("TOTAL"), QStringLiteral("Total Geral"), q.totalGeral());
    return l;
}

int sinal(Moeda m)
{
    return m.positivo() ? 1 : (m.negativo() ? -1 : 0);
}

} // namespace

QDate ComparacaoTrimestres::trimestreDeReferencia(const QDate &trimestre, Base base)
{
    return base == Base::TrimestreAnterior ? trimestre.addMonths(-3) : trimestre.addYears(-1);
}

QString ComparacaoTrimestres::nomeBase(Base base)
{
    return base == Base::TrimestreAnterior ? QStringLiteral("Trimestre anterior") : QStringLiteral("Mesmo trimestre do ano anterior");
}

bool ComparacaoTrimestres::destacar(const LinhaComparacao &linha, double limiarPercentual)
{
    // A line that only one of the two quarters has (a quarter not stored, an account of
    // one chart version only) is shown but not compared.
    if (!linha.atual || !linha.referencia)
        return false;
    const Moeda atual = linha.atual.value_or(Moeda());
    const Moeda referencia = linha.referencia.value_or(Moeda());
    if (sinal(atual) * sinal(referencia) < 0)
        return true;
    if (referencia.zero())
        return !atual.zero(); // an amount out of zero passes every threshold
    return linha.percentual && std::fabs(*linha.percentual) > limiarPercentual;
}

ComparacaoTrimestres ComparacaoTrimestres::comparar(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre,
                                                    Base base, double limiarPercentual)
{
    ComparacaoTrimestres c;
    c.m_trimestre = trimestre;
    c.m_referencia = trimestreDeReferencia(trimestre, base);
    c.m_base = base;
    c.m_limiar = limiarPercentual;
    const QList<QDate> guardados = TrimestresEconomicos::Lista(db, codOper);
    const bool temAtual = guardados.contains(trimestre);
    const bool temReferencia = guardados.contains(c.m_referencia);

    struct Quadro {
        QString numero;
        std::function<LinhasQuadro(const QDate &)> ler;
    };
    const auto lerDemonstracao = [&](QChar tipo) {
        return [&db, &codOper, tipo](const QDate &t) { return demonstracao(db, codOper, t, tipo); };
    };
    const auto lerReceitas = [&](LadoReceitaDespesa lado) {
        return [&db, &codOper, lado](const QDate &t) { return receitasDespesas(db, codOper, t, lado); };
    };
    const QList<Quadro> quadros = {
        {QStringLiteral("11"), lerDemonstracao(u'A')},
        {QStringLiteral("12"), lerDemonstracao(u'P')},
        {QStringLiteral("13"), lerDemonstracao(u'R')},
        {QStringLiteral("8"), lerReceitas(LadoReceitaDespesa::Receitas)},
        {QStringLiteral("9"), lerReceitas(LadoReceitaDespesa::Despesas)},
        {QStringLiteral("10"), [&db, &codOper](const QDate &t) { return despesasComercializacao(db, codOper, t); }},
    };
    for (const Quadro &q : quadros) {
        // A compared line opens its quadro the way the main window's action does.
        const LinhaQuadro *abre = TabelaQuadros::porNumero(q.numero);
        const LinhasQuadro atual = temAtual ? q.ler(trimestre) : LinhasQuadro{};
        const LinhasQuadro anterior = temReferencia ? noPlanoDe(q.ler(c.m_referencia), atual) : LinhasQuadro{};
        QList<QString> ordem = atual.ordem;
        for (const QString &k : anterior.ordem)
            if (!atual.valores.contains(k))
                ordem << k;
        for (const QString &k : std::as_const(ordem)) {
            LinhaComparacao l;
            l.quadro = q.numero;
            l.numeroAcao = abre ? abre->tag : 0;
            l.tipoConta = abre ? abre->tipoConta : QString();
            const auto a = atual.valores.constFind(k);
            const auto r = anterior.valores.constFind(k);
            const Valor &v = a != atual.valores.constEnd() ? a.value() : r.value();
            // The line is opened where it exists: in the quarter compared, else in the reference.
            l.chave = v.chave;
            l.descricao = v.descricao;
            l.nivel = v.nivel;
            if (a != atual.valores.constEnd())
                l.atual = a->valor;
            if (r != anterior.valores.constEnd())
                l.referencia = r->valor;
            const Moeda ref = l.referencia.value_or(Moeda());
            l.variacao = l.atual.value_or(Moeda()) - ref;
            if (!ref.zero())
                l.percentual = static_cast<double>(l.variacao.dezMilesimos()) * 100.0 /
                               static_cast<double>(ref.absoluto().dezMilesimos());
            l.mudouSinal = sinal(l.atual.value_or(Moeda())) * sinal(ref) < 0;
            c.m_linhas << l;
        }
    }
    c.setLimiar(limiarPercentual);
    return c;
}

void ComparacaoTrimestres::setLimiar(double limiarPercentual)
{
    m_limiar = limiarPercentual;
    for (LinhaComparacao &l : m_linhas)
        l.destacada = destacar(l, limiarPercentual);
}

qsizetype ComparacaoTrimestres::destacadas() const
{
    return std::count_if(m_linhas.cbegin(), m_linhas.cend(), [](const LinhaComparacao &l) { return l.destacada; });
}

} // namespace kelpa
