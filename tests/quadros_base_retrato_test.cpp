// The picture a quadro takes when it loads, and "Cancelar" putting it back: exactly
// the rows that changed, all of them or none.

#include "apoio/BancoTemporario.h"
#include "apoio/FalhaPlantada.h"

#include "app/banco/Consulta.h"
#include "quadros/base/RetratoDesfazer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::plantarFalha;
using kelpa::teste::removerFalha;

namespace {

// One T_RETRATO row as the fixture reads it. Because the amount is an optional, a NULL column and
// a stored 0 compare as different rows under iguais.
struct Linha {
    QString chave;
    std::optional<double> valor; // null stays null
    QString estado;
};

class RetratoDesfazerTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The three rows cover a plain amount, a NULL amount and a negative fractional one, so a
        // restore must write back NULL and signed decimals exactly. cabecalho starts as "antes",
        // which is the value the final restore step puts back.
        banco.sql(QStringLiteral("CREATE TABLE T_RETRATO (CHAVE TEXT PRIMARY KEY, VALOR REAL, ESTADO TEXT)"));
        banco.sql(QStringLiteral("INSERT INTO T_RETRATO VALUES ('a', 1.5, 'T'), ('b', NULL, 'N'), ('c', -2.25, 'A')"));
        cabecalho = QStringLiteral("antes");
    }

    // ORDER BY CHAVE keeps the order stable from read to read. The predicate in restaurar relies
    // on this, because it pairs the current row at index i with the picture's row at the same
    // index.
    QList<Linha> ler() const
    {
        Consulta q(banco.db(), QStringLiteral("SELECT CHAVE, VALOR, ESTADO FROM T_RETRATO ORDER BY CHAVE"));
        q.executar();
        QList<Linha> linhas;
        while (q.proxima())
            linhas << Linha{q.valor(0).toString(), q.valor(1).isNull() ? std::nullopt : std::optional<double>(q.valor(1).toDouble()),
                            q.valor(2).toString()};
        return linhas;
    }

    // Gives one string for a whole-table comparison. The initial rows read as "a=1.5/T b=null/N
    // c=-2.25/A".
    QString texto() const
    {
        QStringList partes;
        for (const Linha &l : ler())
            partes << l.chave + u'=' + (l.valor ? QString::number(*l.valor) : QStringLiteral("null")) + u'/' + l.estado;
        return partes.join(u' ');
    }

    // Compares all three fields. A key with a changed amount or state is therefore a difference.
    static bool iguais(const Linha &a, const Linha &b) { return a.chave == b.chave && a.valor == b.valor && a.estado == b.estado; }

    // Puts the picture back as a quadro does: only the rows that no longer hold what they held.
    void restaurar(const RetratoDesfazer<Linha> &retrato, QStringList *escritas)
    {
        // The current rows are read once, before any write, so each picture row is judged against
        // the table as it stood when restoring began.
        const QList<Linha> agora = ler();
        // A single prepared UPDATE is rebound and run again for every row that has to go back.
        Consulta volta(banco.db(), QStringLiteral("UPDATE T_RETRATO SET VALOR = :V, ESTADO = :E WHERE CHAVE = :K"));
        // The three callbacks decide which picture rows to write, write one row, and run the step
        // that goes with the rows. The second test shows the contract: when a write throws, the
        // earlier writes are undone as well and the last step never runs.
        retrato.restaurar(
            banco.db(), [&](const Linha &antes, qsizetype i) { return !iguais(agora.at(i), antes); },
            [&](const Linha &antes, qsizetype) {
                *escritas << antes.chave;
                // A NULL amount is bound as a null Double QVariant, so the column becomes NULL
                // again instead of 0.
                volta.bind(QStringLiteral(":V"), antes.valor ? QVariant(*antes.valor) : QVariant(QMetaType(QMetaType::Double)))
                    .bind(QStringLiteral(":E"), antes.estado)
                    .bind(QStringLiteral(":K"), antes.chave)
                    .executar();
            },
            [&] {
                // This step writes to the database too, so it is part of the same restore, and it
                // resets cabecalho. The second test uses cabecalho to tell whether the step ran.
                Consulta(banco.db(), QStringLiteral("UPDATE T_RETRATO SET ESTADO = ESTADO WHERE CHAVE = 'a'")).executar();
                cabecalho = QStringLiteral("antes");
            });
    }

    BancoTemporario banco;
    QString cabecalho;
};

} // namespace

// Only "a" and "b" are edited, so the writer should be called for exactly those two keys, in key
// order.
TEST_F(RetratoDesfazerTeste, PutsBackExactlyTheRowsThatChanged)
{
    RetratoDesfazer<Linha> retrato;
    retrato.tirar(ler());
    const QString original = texto();
    EXPECT_FALSE(retrato.difere(ler(), iguais));

    // This turns b's NULL amount into 9, which is the case the null binding has to undo.
    banco.sql(QStringLiteral("UPDATE T_RETRATO SET VALOR = 9, ESTADO = 'A' WHERE CHAVE IN ('a', 'b')"));
    EXPECT_TRUE(retrato.difere(ler(), iguais));
    QStringList escritas;
    restaurar(retrato, &escritas);
    EXPECT_EQ(escritas, (QStringList{QStringLiteral("a"), QStringLiteral("b")})); // "c" held its own
    EXPECT_EQ(texto(), original);                                                  // the empty amount empty again, not 0
    EXPECT_FALSE(retrato.difere(ler(), iguais));
}

// Rows a and c are changed. The planted failure refuses only the UPDATE whose new key is 'c', so
// row a is written successfully just before the failing write.
TEST_F(RetratoDesfazerTeste, ARefusedWriteLeavesEverythingAsItWas)
{
    RetratoDesfazer<Linha> retrato;
    retrato.tirar(ler());
    banco.sql(QStringLiteral("UPDATE T_RETRATO SET VALOR = 9 WHERE CHAVE IN ('a', 'c')"));
    const QString alterado = texto();
    // The database refuses the last row: the first is not put back alone.
    plantarFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("UPDATE"), QStringLiteral("T_RETRATO"), QStringLiteral("recusada"), QStringLiteral("NEW.CHAVE = 'c'"));
    // cabecalho is moved away from "antes" so the test can see whether the final step ran during
    // the failed restore.
    cabecalho = QStringLiteral("depois");
    QStringList escritas;
    // The writer was still called for both keys; the exception comes from the second write.
    EXPECT_ANY_THROW(restaurar(retrato, &escritas));
    EXPECT_EQ(escritas, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(texto(), alterado);
    EXPECT_EQ(cabecalho, QStringLiteral("depois")); // what goes with the rows never ran

    // The picture is intact for another try.
    removerFalha(banco.db(), QStringLiteral("recusa"), QStringLiteral("T_RETRATO"));
    // The picture itself is unchanged by the failed attempt, so the same object restores
    // everything once the failure is removed.
    escritas.clear();
    restaurar(retrato, &escritas);
    EXPECT_FALSE(retrato.difere(ler(), iguais));
    EXPECT_EQ(cabecalho, QStringLiteral("antes"));
}

// A difference in row count alone makes difere true. Here it is one row more after the INSERT, and
// one fewer (two instead of three) after the DELETE.
TEST_F(RetratoDesfazerTeste, ARowMoreOrLessIsADifference)
{
    RetratoDesfazer<Linha> retrato;
    retrato.tirar(ler());
    banco.sql(QStringLiteral("INSERT INTO T_RETRATO VALUES ('d', 0, 'N')"));
    EXPECT_TRUE(retrato.difere(ler(), iguais));
    banco.sql(QStringLiteral("DELETE FROM T_RETRATO WHERE CHAVE IN ('c', 'd')"));
    EXPECT_TRUE(retrato.difere(ler(), iguais));
}
