#include "Transacao.h"

#include "Consulta.h"
#include "DriverBanco.h"
#include "ErroBanco.h"

#include <QSqlQuery>

namespace kelpa {

Transacao::Transacao(const QSqlDatabase &db)
    : m_db(db)
    , m_driver(&DriverBanco::de(db))
    , m_profundidade(m_driver->profundidade())
{
    executarSql(m_db, m_driver->comandoInicio(m_profundidade));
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

} // namespace kelpa
