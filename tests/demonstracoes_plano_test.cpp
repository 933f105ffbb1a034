// The chart of accounts, cash-flow lines and ages-of-balance lines that ship with
// every new database: coherent, and holding every code the program reads.

#include "apoio/BancoTemporario.h"

#include "app/banco/Consulta.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;

namespace {

// One row of TB_PLANOCONTAS with every column read as text. versao is the chart's start date,
// compoe is the reference code of the account this one sums into ("0" for a top account), and
// ordem is the account's position within its statement.
struct Conta {
    QString versao, referencia, contabil, descricao, tipo, editar, compoe, ordem, dica, idTipoPlano;
};

// Reads the whole chart sorted by start date, statement type and order. Because the dates are ISO
// text, the first row belongs to the earliest version and the last row to the latest, which the
// first test relies on.
QList<Conta> lerPlano(const QSqlDatabase &db)
{
    Consulta q(db, QStringLiteral("SELECT * FROM TB_PLANOCONTAS ORDER BY DT_INIC_VIGN_PLANO, TP_CONTA_CONTABIL, CD_CONTA_ORDEM"));
    q.executar();
    QList<Conta> contas;
    while (q.proxima())
        contas.append({q.texto(QStringLiteral("DT_INIC_VIGN_PLANO")), q.texto(QStringLiteral("CD_CONTA_REFERENCIA")),
                       q.texto(QStringLiteral("CD_CONTA_CONTABIL")), q.texto(QStringLiteral("DE_CONTA_CONTABIL")),
                       q.texto(QStringLiteral("TP_CONTA_CONTABIL")), q.texto(QStringLiteral("TP_EDITAR")),
                       q.texto(QStringLiteral("CD_CONTA_COMPOE")), q.texto(QStringLiteral("CD_CONTA_ORDEM")),
                       q.texto(QStringLiteral("DE_HINT_CONTA_CONTABIL")), q.texto(QStringLiteral("ID_TIPO_PLANO"))});
    return contas;
}

// Start dates of the two chart versions, as stored. They are ISO text, so comparing them as
// strings gives the same result as comparing them as dates.
const QString antes2007 = QStringLiteral("2001-01-01");
const QString desde2007 = QStringLiteral("2007-01-01");

} // namespace

TEST(DemonstracoesPlano, EveryChartVersionIsCoherent)
{
    BancoTemporario banco;
    const QList<Conta> contas = lerPlano(banco.db());
    // An empty chart would make first() and last() below undefined, so the test stops here
    // instead.
    ASSERT_FALSE(contas.isEmpty());
    // Given the ordering in lerPlano, this checks that the earliest version is the 2001 chart and
    // the latest is the 2007 chart.
    EXPECT_EQ(QSet<QString>({contas.first().versao, contas.last().versao}), QSet<QString>({antes2007, desde2007}));

    // Reference codes are unique inside a version across the three statements: the
    // structure assembly tells existing rows apart by code alone.
    QHash<QString, QHash<QString, Conta>> porVersao;
    for (const Conta &c : contas) {
        // Every account, in both versions, must carry plan type "20".
        EXPECT_EQ(c.idTipoPlano, QStringLiteral("20"));
        // The check runs before the insert; otherwise a repeated code would silently replace the
        // earlier row in the hash.
        EXPECT_FALSE(porVersao[c.versao].contains(c.referencia)) << "repeated " << c.referencia.toStdString();
        porVersao[c.versao].insert(c.referencia, c);
    }

    // The checks from here on run separately for each chart version, over accounts keyed by
    // reference code.
    for (auto v = porVersao.cbegin(); v != porVersao.cend(); ++v) {
        const QHash<QString, Conta> &plano = v.value();
        // Counts the children of each parent reference. The second pass needs these counts to tie
        // TP_EDITAR to whether an account has children.
        QHash<QString, int> filhos;
        // Keys are the type letter followed by the order, e.g. "A" + "10" gives "A10". Since the
        // type is one letter, two accounts clash only if they share both type and order.
        QSet<QString> ordens;
        for (const Conta &c : plano) {
            const std::string onde = (v.key() + QLatin1Char(' ') + c.referencia).toStdString();
            // A means asset, P liability and R the income statement, matching the closing totals
            // looked up below.
            EXPECT_TRUE(c.tipo == u"A" || c.tipo == u"P" || c.tipo == u"R") << onde;
            EXPECT_TRUE(c.editar == u"S" || c.editar == u"N") << onde;
            EXPECT_FALSE(c.descricao.trimmed().isEmpty()) << onde;
            EXPECT_FALSE(c.dica.trimmed().isEmpty()) << onde;
            EXPECT_FALSE(ordens.contains(c.tipo + c.ordem)) << onde;
            ordens.insert(c.tipo + c.ordem);
            // A top account has a one-character ledger code and can't be edited, and it has no
            // parent to check, hence the continue.
            if (c.compoe == u"0") {
                EXPECT_EQ(c.contabil.size(), 1) << onde;
                EXPECT_EQ(c.editar, QStringLiteral("N")) << onde << ": a top account is never entered";
                continue;
            }
            // ASSERT rather than EXPECT, because the code below dereferences the parent.
            ASSERT_TRUE(plano.contains(c.compoe)) << onde << " sums into a missing account";
            const Conta &pai = plano.value(c.compoe);
            // An account never sums into another statement.
            EXPECT_EQ(pai.tipo, c.tipo) << onde;
            // One character per level, under the parent's code.
            EXPECT_EQ(c.contabil.size(), pai.contabil.size() + 1) << onde;
            // For example, under parent "12" a child's code must be three characters starting with
            // "12", such as "123".
            EXPECT_TRUE(c.contabil.startsWith(pai.contabil)) << onde;
            // A group heads its accounts; a statement's grand total closes them.
            const bool totalFinal = pai.compoe == u"0"
                                    && (pai.descricao.startsWith(QLatin1String("Total")) || pai.descricao == u"Resultado Líquido");
            // The orders are compared as text. A grand total ("Total…" or "Resultado Líquido" at
            // the top level) must sort after its children; any other parent sorts before them.
            if (totalFinal) {
                EXPECT_GT(pai.ordem, c.ordem) << onde;
            } else {
                EXPECT_LT(pai.ordem, c.ordem) << onde;
            }
            // Counted only for accounts that have a parent, so top accounts add nothing here.
            ++filhos[c.compoe];
        }
        // A second pass, because filhos is complete only after the first loop has visited every
        // account.
        for (const Conta &c : plano) {
            const std::string onde = (v.key() + QLatin1Char(' ') + c.referencia).toStdString();
            // Computed accounts have children to add up; entered ones are leaves, so a
            // roll-up never overwrites what the user typed.
            EXPECT_EQ(c.editar == u"N", filhos.value(c.referencia) > 0) << onde;
            // Deductions are typed (and made negative); a total never carries "(-)",
            // or the rule would flip a sum.
            if (c.descricao.contains(QLatin1String("(-)"))) {
                // A "(-)" line must be editable, which by the check above also makes it a leaf.
                EXPECT_EQ(c.editar, QStringLiteral("S")) << onde;
            }
        }
        // Exactly one closing total per statement, found as the confirmation finds it.
        for (const auto &[tipo, nome] : {std::pair{QStringLiteral("A"), QStringLiteral("TOTALDOATIVO")},
                                         std::pair{QStringLiteral("P"), QStringLiteral("TOTALDOPASSIVO")},
                                         std::pair{QStringLiteral("R"), QStringLiteral("RESULTADOLÍQUIDO")}}) {
            // Compares descriptions with spaces removed and upper-cased, so "Total do Ativo"
            // becomes "TOTALDOATIVO".
            int encontrados = 0;
            for (const Conta &c : plano)
                if (c.tipo == tipo && QString(c.descricao).remove(u' ').toUpper() == nome) {
                    ++encontrados;
                    // The closing total must also be a top account.
                    EXPECT_EQ(c.compoe, QStringLiteral("0"));
                }
            // Both zero matches and duplicates fail here, per version and statement.
            EXPECT_EQ(encontrados, 1) << v.key().toStdString() << ' ' << tipo.toStdString();
        }
    }
}

TEST(DemonstracoesPlano, HoldsEveryAccountTheProgramReadsInTheRightVersion)
{
    BancoTemporario banco;
    // Accounts by reference code per version, used for the expected reference codes.
    QHash<QString, QHash<QString, Conta>> porVersao;
    // The set of ledger codes (CD_CONTA_CONTABIL) per version, used for the codes named in the
    // hints.
    QHash<QString, QSet<QString>> contabeis;
    for (const Conta &c : lerPlano(banco.db())) {
        porVersao[c.versao].insert(c.referencia, c);
        contabeis[c.versao].insert(c.contabil);
    }
    // One group of reference codes that must exist in a given version and belong to the given
    // statement type.
    struct Esperado {
        QString versao;
        QString tipo;
        QStringList referencias;
    };
    const QList<Esperado> esperados = {
        // Totals and compensation (balance checks, every year), technical provisions.
        {antes2007, QStringLiteral("A"), {QStringLiteral("19000"), QStringLiteral("19100")}},
        {antes2007, QStringLiteral("P"), {QStringLiteral("29000"), QStringLiteral("29100"), QStringLiteral("20100"), QStringLiteral("20480")}},
        {desde2007, QStringLiteral("A"), {QStringLiteral("19000"), QStringLiteral("19100")}},
        {desde2007, QStringLiteral("P"), {QStringLiteral("29000"), QStringLiteral("29100"), QStringLiteral("20100"), QStringLiteral("20480")}},
        // Income statement against Quadros 8, 9 and 10.
        {antes2007, QStringLiteral("R"), {QStringLiteral("30200"), QStringLiteral("30400"), QStringLiteral("30420"), QStringLiteral("30440"), QStringLiteral("30460"), QStringLiteral("30600")}},
        {desde2007, QStringLiteral("R"), {QStringLiteral("31001"), QStringLiteral("32001"), QStringLiteral("32002"), QStringLiteral("32003"), QStringLiteral("34001")}},
        // Balance sheet against the ages of balances, 2006 and 2007.
        {antes2007, QStringLiteral("A"), {QStringLiteral("10810"), QStringLiteral("10911"), QStringLiteral("10901"), QStringLiteral("10921"), QStringLiteral("10922"), QStringLiteral("10923"), QStringLiteral("10924"), QStringLiteral("11010"), QStringLiteral("11020"), QStringLiteral("11030")}},
        {antes2007, QStringLiteral("P"), {QStringLiteral("20440"), QStringLiteral("20950"), QStringLiteral("21000"), QStringLiteral("21100")}},
        {desde2007, QStringLiteral("A"), {QStringLiteral("123110"), QStringLiteral("123310"), QStringLiteral("123510"), QStringLiteral("123710"), QStringLiteral("123720"), QStringLiteral("123730"), QStringLiteral("123740"), QStringLiteral("123741"),
                                          QStringLiteral("123911"), QStringLiteral("123939"), QStringLiteral("12411"), QStringLiteral("12416")}},
        {desde2007, QStringLiteral("P"), {QStringLiteral("21200"), QStringLiteral("21107"), QStringLiteral("21304"), QStringLiteral("21303"), QStringLiteral("21305"), QStringLiteral("21400")}},
    };
    // Reference codes may repeat across groups; each group is checked on its own.
    for (const Esperado &e : esperados)
        for (const QString &ref : e.referencias) {
            // ASSERT before indexing, because QHash::operator[] would otherwise insert and return
            // an empty Conta.
            ASSERT_TRUE(porVersao[e.versao].contains(ref)) << e.versao.toStdString() << ' ' << ref.toStdString();
            // The code must exist and also belong to the expected statement.
            EXPECT_EQ(porVersao[e.versao][ref].tipo, e.tipo) << ref.toStdString();
        }

    // Ledger accounts that the quadros' hints name: cash (cash flow), accumulated
    // results (profits or losses), subgroup 311 (net consideration), technical
    // provisions (Quadro 14, chart before 2007).
    for (const QString &versao : {antes2007, desde2007})
        for (const char *conta : {"1211", "1212", "2518", "2618", "2718", "311"})
            EXPECT_TRUE(contabeis[versao].contains(QString::fromLatin1(conta))) << versao.toStdString() << ' ' << conta;
    // These ledger codes exist only in the chart that starts in 2001.
    for (const char *conta : {"21111", "21112", "21119", "21121", "21122", "21129", "2213", "2214"})
        EXPECT_TRUE(contabeis[antes2007].contains(QString::fromLatin1(conta))) << conta;
}

TEST(DemonstracoesPlano, CashFlowAndAgesLines)
{
    BancoTemporario banco;
    // All cash-flow lines, ordered by code as text. Every code is three digits, so this order
    // matches numeric order.
    Consulta fluxo(banco.db(), QStringLiteral("SELECT CD_FLUXO_CAIXA, DE_CONTA_FLUXO_CAIXA, TP_NATUREZA_CONTA, "
                                              "DT_INIC_VIGN_FLUXO_CAIXA, DE_HINT_CONTA_FLUXO_CAIXA FROM TA_FluxoCaixa "
                                              "ORDER BY CD_FLUXO_CAIXA"));
    fluxo.executar();
    QStringList codigos;
    while (fluxo.proxima()) {
        const QString codigo = fluxo.texto(QStringLiteral("CD_FLUXO_CAIXA"));
        const QString descricao = fluxo.texto(QStringLiteral("DE_CONTA_FLUXO_CAIXA"));
        const QString natureza = fluxo.texto(QStringLiteral("TP_NATUREZA_CONTA"));
        codigos << codigo;
        // Every cash-flow line starts in 2006.
        EXPECT_EQ(fluxo.texto(QStringLiteral("DT_INIC_VIGN_FLUXO_CAIXA")), QStringLiteral("2006-01-01"));
        EXPECT_FALSE(fluxo.texto(QStringLiteral("DE_HINT_CONTA_FLUXO_CAIXA")).isEmpty()) << codigo.toStdString();
        // Receipts and the prior balance may not be negative; payments are stored negative.
        if (descricao.startsWith(QLatin1String("(+)")) || codigo == u"000") {
            // Line "000" is the prior balance, so it counts with the "(+)" lines as C.
            EXPECT_EQ(natureza, QStringLiteral("C")) << codigo.toStdString();
        } else if (descricao.startsWith(QLatin1String("(-)"))) {
            EXPECT_EQ(natureza, QStringLiteral("D")) << codigo.toStdString();
        } else {
            // A line without a sign must be a net subtotal.
            EXPECT_TRUE(descricao.startsWith(u"CAIXA LÍQUIDO DAS ATIVIDADES")) << codigo.toStdString();
        }
    }
    // Expected codes are "000", then 101–113, 201–211 and 301–312: 1 + 13 + 11 + 12 = 37 lines, in
    // this exact order.
    QStringList esperados{QStringLiteral("000")};
    for (const auto &[de, ate] : {std::pair{101, 113}, std::pair{201, 211}, std::pair{301, 312}})
        for (int i = de; i <= ate; ++i)
            esperados << QString::number(i);
    EXPECT_EQ(codigos, esperados);
    // Spot check of one description that the program's text must match exactly.
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT DE_CONTA_FLUXO_CAIXA FROM TA_FluxoCaixa WHERE CD_FLUXO_CAIXA = '110'")).toString(),
              QStringLiteral("(-) Pagamentos de Aluguel"));

    // Only the lines that start in 2006, in code order.
    Consulta idades(banco.db(), QStringLiteral("SELECT CD_IDADE_SALDO, TP_CONTA_IDADE_SALDO FROM TA_IdadeSaldo "
                                               "WHERE DT_INIC_VIGN_IDADE_SALDO = '2006-01-01' ORDER BY CD_IDADE_SALDO"));
    idades.executar();
    QStringList codigosIdade;
    while (idades.proxima()) {
        const QString codigo = idades.texto(QStringLiteral("CD_IDADE_SALDO"));
        codigosIdade << codigo;
        // The type follows the numeric code: "42" is A, "50" is P.
        EXPECT_EQ(idades.texto(QStringLiteral("TP_CONTA_IDADE_SALDO")), codigo.toInt() < 50 ? QStringLiteral("A") : QStringLiteral("P"));
    }
    QStringList esperadosIdade;
    // Expected codes are 01–42 and 50–77, zero-padded to two digits so text order equals numeric
    // order, with 43–49 absent; 70 codes in all.
    for (int i = 1; i <= 77; ++i)
        if (i <= 42 || i >= 50)
            esperadosIdade << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(codigosIdade, esperadosIdade);
}
