/*
 * Hands out the next free number in a column and writes rows under it, retrying when another
 * station took the same number first. Both constructors reduce to the m_proximo function. numerar
 * runs the retry loop, with each try inside its own Transacao savepoint. inserir and gravarEmMassa
 * wrap numerar with their own test for a taken number: a unique-key violation in one case and
 * ErroChaveRepetida in the other.
 */
#include "NumeracaoLivre.h"

#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/GravacaoEmMassa.h"
#include "app/banco/Transacao.h"

#include <algorithm>
#include <optional>

namespace kelpa {

NumeracaoLivre::NumeracaoLivre(const QSqlDatabase &db, QString tabela, QString coluna, QString filtro, QVariantMap valores)
    : m_db(db)
    , m_tabela(tabela)
    , m_coluna(coluna)
    , m_proximo([db, tabela, coluna, filtro = std::move(filtro), valores = std::move(valores)] {
        return DriverBanco::de(db).proximoNumero(db, tabela, coluna, filtro, valores);
    })
{
}

NumeracaoLivre::NumeracaoLivre(const QSqlDatabase &db, std::function<qint64()> proximo)
    : m_db(db)
    , m_proximo(std::move(proximo))
{
}

qint64 NumeracaoLivre::proximo() const
{
    return m_proximo();
}

qint64 NumeracaoLivre::numerar(int quantos, const std::function<bool(qint64)> &gravar) const
{
    qint64 recusado = 0;
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        // A refused row leaves a server's transaction unusable: only the savepoint is undone.
        Transacao ponto(m_db);
        // A transaction that keeps one snapshot would read the same highest number again.
        const qint64 numero = std::max(proximo(), recusado + 1);
        if (m_aoTomar)
            m_aoTomar(numero);
        if (!gravar(numero)) {
            // A refused block of `quantos` numbers pushes the floor past its end. Numero 10 with
            // quantos 3 makes recusado 12, so the next try takes at least 13. A quantos below 1
            // counts as 1.
            recusado = numero + std::max(quantos, 1) - 1;
            continue;
        }
        ponto.confirmar();
        return numero;
    }
    // Reached only after `tentativas` refusals; an exception thrown by gravar leaves the loop
    // without confirming the savepoint.
    throw ErroBanco(QStringLiteral("Erro ao acessar a base de dados."),
                    QStringLiteral("Nenhum número livre%1 após %2 tentativas: outras estações gravaram os mesmos números.")
                        .arg(m_tabela.isEmpty() ? QString() : QStringLiteral(" em %1.%2").arg(m_tabela, m_coluna))
                        .arg(tentativas));
}

qint64 NumeracaoLivre::inserir(const QString &insercao, const std::function<void(Consulta &, qint64)> &vincular, int quantos) const
{
    const DriverBanco &driver = DriverBanco::de(m_db);
    // Each try's statement outlives its savepoint: a server frees it only once the
    // refused row has been undone.
    std::optional<Consulta> linha;
    return numerar(quantos, [&](qint64 numero) {
        linha.emplace(m_db, insercao);
        vincular(*linha, numero);
        try {
            linha->executar();
        } catch (const ErroBanco &) {
            // Only a unique-key violation counts as a taken number; any other database error is
            // rethrown.
            if (!driver.violacaoChaveUnica(linha->query().lastError()))
                throw;
            return false;
        }
        return true;
    });
}

qint64 NumeracaoLivre::gravarEmMassa(const QStringList &colunas, const std::function<void(GravacaoEmMassa &, qint64)> &linhas,
                                     int quantos) const
{
    if (m_tabela.isEmpty())
        throw ErroBanco(QStringLiteral("Erro ao acessar a base de dados."), QStringLiteral("Numeração sem tabela."));
    return numerar(quantos, [&](qint64 numero) {
        const auto gravacao = DriverBanco::de(m_db).gravacaoEmMassa(m_db, m_tabela, colunas);
        try {
            linhas(*gravacao, numero);
            gravacao->concluir();
        } catch (const ErroChaveRepetida &) {
            return false;
        }
        return true;
    });
}

} // namespace kelpa
