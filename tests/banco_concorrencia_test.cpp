// Two stations on one database: what a read sees while the other saves, how a save
// waits for another's, and that waiting too long is told as "busy", on either store.

#include "apoio/BancoTemporario.h"
#include "validacao_apoio.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "validacao/ValidacaoDados.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace kelpa;
using namespace kelpa::teste;

namespace {

// The other station's waits, cut short so that a test does not sit out the real timeout.
void encurtarEspera(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(DriverBanco::de(db).ehArquivo() ? QStringLiteral("PRAGMA busy_timeout = 300")
                                                       : QStringLiteral("SET lock_timeout = '300ms'")));
}

int operadoras(const QSqlDatabase &db)
{
    Consulta q(db, QStringLiteral("SELECT COUNT(*) FROM OPERADORAS"));
    return q.primeira() ? q.valor(0).toInt() : -1;
}

void incluir(const QSqlDatabase &db, const QString &codigo)
{
    Consulta(db, QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES (:C)")).bind(QStringLiteral(":C"), codigo).executar();
}

} // namespace

TEST(LeituraConsistente, AllReadsSeeOneMomentWhileAnotherStationSaves)
{
    BancoTemporario banco;
    auto outra = ConexaoBanco::abrir(banco.arquivo());
    encurtarEspera(outra->db());
    incluir(banco.db(), QStringLiteral("111111"));
    {
        LeituraConsistente leitura(banco.db());
        const int antes = operadoras(banco.db());
        bool gravou = true;
        try {
            Transacao t(outra->db());
            incluir(outra->db(), QStringLiteral("222222"));
            t.confirmar();
        } catch (const ErroOcupado &) {
            // A file cannot take a commit while a station reads it: the save waits and, past
            // the timeout, is told busy and writes nothing.
            gravou = false;
        }
        EXPECT_EQ(gravou, !DriverBanco::de(banco.db()).ehArquivo());
        EXPECT_EQ(operadoras(banco.db()), antes);
        EXPECT_EQ(antes, 1);
    }
    EXPECT_EQ(operadoras(banco.db()), DriverBanco::de(banco.db()).ehArquivo() ? 1 : 2);
    // After the read the other station saves as usual.
    Transacao t(outra->db());
    incluir(outra->db(), QStringLiteral("333333"));
    t.confirmar();
    EXPECT_EQ(operadoras(banco.db()), DriverBanco::de(banco.db()).ehArquivo() ? 2 : 3);
}

TEST(LeituraConsistente, InsideASaveItAddsNothingAndTheSaveStillDecides)
{
    BancoTemporario banco;
    {
        Transacao t(banco.db());
        incluir(banco.db(), QStringLiteral("111111"));
        {
            LeituraConsistente leitura(banco.db());
            EXPECT_EQ(operadoras(banco.db()), 1);
        }
        incluir(banco.db(), QStringLiteral("222222"));
    } // not confirmed
    EXPECT_EQ(operadoras(banco.db()), 0);
}

TEST(Transacao, ASaveWaitsForAnotherStationsSaveAndPastTheTimeoutIsToldBusy)
{
    BancoTemporario banco;
    incluir(banco.db(), QStringLiteral("111111"));
    auto outra = ConexaoBanco::abrir(banco.arquivo());
    encurtarEspera(outra->db());
    {
        Transacao primeira(banco.db());
        Consulta(banco.db(), QStringLiteral("UPDATE OPERADORAS SET CD_OPER = '999999' WHERE CD_OPER = '111111'")).executar();
        try {
            // Both stations read before writing: a file store that let the second one in
            // would answer its write with "database is locked" at once; here it waits.
            Transacao segunda(outra->db());
            EXPECT_EQ(operadoras(outra->db()), 1);
            Consulta(outra->db(), QStringLiteral("UPDATE OPERADORAS SET CD_OPER = '888888' WHERE CD_OPER = '111111'"))
                .executar();
            segunda.confirmar();
            FAIL() << "the second save went through while the first held its rows";
        } catch (const ErroOcupado &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("A base de dados está ocupada por outra estação. Tente de novo em instantes."));
            EXPECT_FALSE(e.detalhe().isEmpty());
        }
        primeira.confirmar();
    }
    // The refused station is left with no transaction open: its next save goes through.
    Transacao t(outra->db());
    incluir(outra->db(), QStringLiteral("222222"));
    t.confirmar();
    Consulta q(banco.db(), QStringLiteral("SELECT CD_OPER FROM OPERADORAS ORDER BY CD_OPER"));
    q.executar();
    QStringList codigos;
    while (q.proxima())
        codigos << q.valor(0).toString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("222222"), QStringLiteral("999999")}));
}

TEST(ValidacaoDados, ADatabaseHeldByAnotherStationIsToldBusyNotAsAFinding)
{
    BancoTemporario banco;
    validacao::operadoraCompleta(banco, validacao::planos);
    // A finding of an earlier run, which the next run replaces.
    banco.sql(QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, TP_VLDC, DE_PERI) VALUES ('%1', 99, '2', '20071')")
                  .arg(validacao::planos));
    auto outra = ConexaoBanco::abrir(banco.arquivo());
    encurtarEspera(outra->db());
    const int antes = banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt();
    ResultadoValidacao r;
    {
        // Another station in the middle of a run of its own holds the operator's findings.
        Transacao outraExecucao(banco.db());
        Consulta(banco.db(), QStringLiteral("DELETE FROM VALIDACAO WHERE CD_OPER = :C"))
            .bind(QStringLiteral(":C"), validacao::planos)
            .executar();
        r = ValidacaoDados(outra->db(), validacao::planos, true).executar();
    }
    EXPECT_FALSE(r.concluida);
    EXPECT_TRUE(r.ocupada);
    EXPECT_EQ(r.erro, ErroOcupado::Mensagem());
    EXPECT_TRUE(r.constatacoes.isEmpty());
    EXPECT_FALSE(r.envioLiberado);
    EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM VALIDACAO")).toInt(), antes);
    // Once the other station is done the same run concludes.
    const ResultadoValidacao depois = ValidacaoDados(outra->db(), validacao::planos, true).executar();
    EXPECT_TRUE(depois.concluida);
    EXPECT_FALSE(depois.ocupada);
}
