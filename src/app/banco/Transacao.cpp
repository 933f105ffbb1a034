#include "Transacao.h"

#include "Consulta.h"
#include "DriverBanco.h"
#include "ErroBanco.h"

#include <QSqlQuery>

namespace kelpa {

Transacao::Transacao(const QSqlDatabase &db, Leitura leitura)
    : m_db(db)
    , m_driver(&DriverBanco::de(db))
    , m_profundidade(m_driver->profundidade())
{
    executarSql(m_db, m_profundidade == 0 && leitura == Leitura::Instantanea ? m_driver->comandoInicioInstantaneo()
                                                                            : m_driver->comandoInicio(m_profundidade));
    ++m_driver->profundidade();
}

void Transacao::confirmar()
{
    if (m_encerrada)
        return;
    executarSql(m_db, m_driver->comandoConfirmacao(m_profundidade));
    m_encerrada = true;
    --m_driver->profundidade();
}

Transacao::~Transacao()
{
    if (m_encerrada)
        return;
    --m_driver->profundidade();
    // Never throw from here: we may be unwinding another exception.
    QSqlQuery q(m_db);
    for (const QString &comando : m_driver->comandosDesfazer(m_profundidade))
        q.exec(comando);
}

LeituraConsistente::LeituraConsistente(const QSqlDatabase &db)
    : m_db(db)
    , m_driver(&DriverBanco::de(db))
{
    if (m_driver->profundidade() > 0)
        return;
    executarSql(m_db, m_driver->comandoInicioLeitura());
    m_propria = true;
    // A guard opened inside nests as a savepoint instead of beginning a second transaction.
    ++m_driver->profundidade();
}

LeituraConsistente::~LeituraConsistente()
{
    if (!m_propria)
        return;
    --m_driver->profundidade();
    // Ends the read, keeping what a guard inside it confirmed; never throws.
    QSqlQuery q(m_db);
    q.exec(m_driver->comandoFimLeitura());
}

} // namespace kelpa
