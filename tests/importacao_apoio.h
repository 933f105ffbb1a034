#pragma once

// Shared by the trial-balance import tests: the demo operator with an empty quarter
// to import into, the fixtures, and the quarter's values as stored.

#include "demonstracoes_apoio.h"

#include "apoio/BancoTemporario.h"
#include "app/BaseDemonstracao.h"
#include "app/banco/Consulta.h"
#include "quadros/demonstracoes/DadosFinanceirosDemonstracao.h"
#include "quadros/demonstracoes/DemonstracaoContabil.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace kelpa::teste::importacao {

inline const QString oper = QStringLiteral("345678");
inline const QDate segundoDe2007{2007, 4, 1};
inline const QDate primeiroDe2007{2007, 1, 1};

inline QString fixture(const char *nome)
{
    return QStringLiteral(KELPA_TESTES_FONTES "/fixtures/importacao/") + QString::fromLatin1(nome);
}

// The demo operator with its two filled quarters and an empty second quarter of 2007.
inline void prepararBanco(const BancoTemporario &banco)
{
    BaseDemonstracao::criar(banco.db());
    DadosFinanceirosDemonstracao::criar(banco.db(), oper);
    TrimestresEconomicos::IncluiNovoTrimestre(banco.db(), oper, segundoDe2007).exigir();
}

struct ValorGuardado {
    Moeda valor;
    QString estado;
};

inline QHash<QString, ValorGuardado> valoresGuardados(const QSqlDatabase &db, const QDate &trimestre)
{
    QHash<QString, ValorGuardado> r;
    Consulta q(db, QStringLiteral("SELECT CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA, LG_ALTR_TRAM FROM PLANOCONTASVALOR "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(QStringLiteral(":CDOPER"), oper).bind(QStringLiteral(":DTVIGN"), trimestre).executar();
    while (q.proxima())
        r.insert(q.texto(QStringLiteral("CD_CONTA_REFERENCIA")),
                 {Moeda::doBanco(q.valor(1)), q.texto(QStringLiteral("LG_ALTR_TRAM"))});
    return r;
}

inline Moeda reais(qint64 centavos)
{
    return Moeda::deCentavos(centavos);
}

// The quadro values the hand-written second quarter of 2007 must give, worked out by
// hand, with the transit account 1.9.9.9.01 (250,00 D) sent by the operator's map to
// "Bancos Conta Depósitos"; every other line of the chart is 0. Totals included.
inline QHash<QString, Moeda> esperadoSegundoDe2007()
{
    return {
        // Quadro 11
        {QStringLiteral("12110"), reais(150050)},    {QStringLiteral("12120"), reais(5150000)},
        {QStringLiteral("12100"), reais(5300050)},   {QStringLiteral("12210"), reais(5000000)},
        {QStringLiteral("12200"), reais(5000000)},   {QStringLiteral("123110"), reais(3000000)},
        {QStringLiteral("123190"), reais(-300000)},  {QStringLiteral("12310"), reais(2700000)},
        {QStringLiteral("12300"), reais(2700000)},   {QStringLiteral("12000"), reais(13000050)},
        {QStringLiteral("14230"), reais(1000000)},   {QStringLiteral("14240"), reais(-200000)},
        {QStringLiteral("14200"), reais(800000)},    {QStringLiteral("14000"), reais(800000)},
        {QStringLiteral("19000"), reais(13800050)},  {QStringLiteral("19110"), reais(100000)},
        {QStringLiteral("19100"), reais(100000)},
        // Quadro 12: the half-year's open result (35.500,00) joins the accumulated profits.
        {QStringLiteral("21111"), reais(4000000)},   {QStringLiteral("20100"), reais(4000000)},
        {QStringLiteral("21100"), reais(4000000)},   {QStringLiteral("21200"), reais(1500000)},
        {QStringLiteral("21500"), reais(250050)},    {QStringLiteral("21000"), reais(5750050)},
        {QStringLiteral("25011"), reais(5000000)},   {QStringLiteral("25012"), reais(-1000000)},
        {QStringLiteral("25018"), reais(4050000)},   {QStringLiteral("25010"), reais(8050000)},
        {QStringLiteral("25000"), reais(8050000)},   {QStringLiteral("29000"), reais(13800050)},
        {QStringLiteral("29110"), reais(100000)},    {QStringLiteral("29100"), reais(100000)},
        // Quadro 13: the quarter's movement of the result accounts.
        {QStringLiteral("31011"), reais(7000000)},   {QStringLiteral("31001"), reais(7000000)},
        {QStringLiteral("31000"), reais(7000000)},   {QStringLiteral("32001"), reais(-4500000)},
        {QStringLiteral("32000"), reais(-4500000)},  {QStringLiteral("36001"), reais(-600000)},
        {QStringLiteral("36000"), reais(-600000)},   {QStringLiteral("37001"), reais(150000)},
        {QStringLiteral("37000"), reais(150000)},    {QStringLiteral("39101"), reais(-100000)},
        {QStringLiteral("39100"), reais(-100000)},   {QStringLiteral("39000"), reais(1950000)},
    };
}

// Writes a quarter's stored statements as an ECD file: one analytic account per
// non-zero entered line, coded after the line, its nature after the statement; the
// result accounts closed on the quarter's last day with their balances before the
// closing in I355.
inline void escreverEcd(const QSqlDatabase &db, const QDate &origem, const QDate &destino, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Latin1);
    const QString ini = destino.toString(QStringLiteral("ddMMyyyy"));
    const QString fim = destino.addMonths(3).addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    s << "|0000|LECD|" << ini << "|" << fim << "|Operadora|12345678000195|SP||3550308||||0|0|\n";
    struct Linha {
        QString codigo;
        QChar tipo;
        Moeda valor;
    };
    QList<Linha> linhas;
    for (QChar tipo : {u'A', u'P', u'R'}) {
        DemonstracaoContabil d(db, oper, origem, tipo);
        d.carregar();
        for (const ContaDemonstracao &c : d.contas())
            if (c.editavel() && !c.valor.zero())
                linhas.append({c.contabil + u'.' + tipo, tipo, c.valor});
    }
    auto natureza = [](QChar t) { return t == u'A' ? "01" : t == u'P' ? "02" : "04"; };
    for (const Linha &l : linhas)
        s << "|I050|" << ini << "|" << natureza(l.tipo) << "|A|5|" << l.codigo << "||Conta " << l.codigo << "|\n";
    // Debits positive: assets as they are, the other statements' credits turned round.
    auto saldo = [](const Linha &l) { return l.tipo == u'A' ? l.valor : -l.valor; };
    auto campos = [](Moeda v) {
        return v.absoluto().textoSemAgrupamento() + QStringLiteral("|") + (v.negativo() ? QStringLiteral("C") : QStringLiteral("D"));
    };
    s << "|I150|" << ini << "|" << fim << "|\n";
    for (const Linha &l : linhas)
        s << "|I155|" << l.codigo << "||0,00||0,00|0,00|" << (l.tipo == u'R' ? QStringLiteral("0,00|") : campos(saldo(l)))
          << "|\n";
    s << "|I350|" << fim << "|\n";
    for (const Linha &l : linhas)
        if (l.tipo == u'R')
            s << "|I355|" << l.codigo << "||" << campos(saldo(l)) << "|\n";
    s << "|9999|0|\n";
}

} // namespace kelpa::teste::importacao
