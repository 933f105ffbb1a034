#include "NumeracaoLivre.h"

#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"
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

qint64 NumeracaoLivre::inserir(const QString &insercao, const std::function<void(Consulta &, qint64)> &vincular, int quantos) const
{
    const DriverBanco &driver = DriverBanco::de(m_db);
    qint64 recusado = 0;
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        // The statement outlives the savepoint: a server frees it only once the
        // refused row has been undone.
        std::optional<Consulta> linha;
        // A refused row leaves a server's transaction unusable: only the savepoint is undone.
        Transacao ponto(m_db);
        // A transaction that keeps one snapshot would read the same highest number again.
        const qint64 numero = std::max(proximo(), recusado + 1);
        if (m_aoTomar)
            m_aoTomar(numero);
        linha.emplace(m_db, insercao);
        vincular(*linha, numero);
        try {
            linha->executar();
        } catch (const ErroBanco &) {
            if (!driver.violacaoChaveUnica(linha->query().lastError()))
                throw;
            recusado = numero + std::max(quantos, 1) - 1;
            continue;
        }
        ponto.confirmar();
        return numero;
    }
    throw ErroBanco(QStringLiteral("Erro ao acessar a base de dados."),
                    QStringLiteral("Nenhum número livre%1 após %2 tentativas: outras estações gravaram os mesmos números.")
                        .arg(m_tabela.isEmpty() ? QString() : QStringLiteral(" em %1.%2").arg(m_tabela, m_coluna))
                        .arg(tentativas));
}

} // namespace kelpa
