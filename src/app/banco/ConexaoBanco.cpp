/*
 * Opens KELPA database connections through a driver and keeps a process-wide map from Qt
 * connection name to driver, guarded by a mutex, so code that holds only a QSqlDatabase can reach
 * the driver behind it by its connection name. Every opener goes through abrirDriver, which names
 * the connection, registers it in the constructor and only then asks the driver to open it. The
 * destructor undoes this in reverse: kept statements dropped, the Qt connection closed and
 * removed, the registry entry erased.
 */
#include "ConexaoBanco.h"

#include "DriverPostgres.h"
#include "DriverSqlite.h"
#include "ErroBanco.h"

#include <QHash>
#include <QUrl>
#include <QUrlQuery>
#include <QMutex>
#include <atomic>

namespace kelpa {

namespace {
// Atomic, so two connections opened at once never get the same name; the first is "kelpa-1".
std::atomic<int> g_proximaConexao{1};

QMutex g_mutexRegistro;
QHash<QString, DriverBanco *> &registro()
{
    // A function-local static, built on first use, so the map exists before any connection
    // registers.
    static QHash<QString, DriverBanco *> r;
    return r;
}
} // namespace

ConexaoBanco::ConexaoBanco(QString nome, std::unique_ptr<DriverBanco> driver)
    : m_nome(std::move(nome))
    , m_driver(std::move(driver))
{
    QMutexLocker trava(&g_mutexRegistro);
    registro().insert(m_nome, m_driver.get());
}

ConexaoBanco::~ConexaoBanco()
{
    // Kept statements belong to the connection: they go before it does.
    m_driver->esquecerPreparos();
    {
        // The scope ends this handle before removeDatabase, which Qt wants with no handle to the
        // connection still alive.
        QSqlDatabase d = QSqlDatabase::database(m_nome, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
    QMutexLocker trava(&g_mutexRegistro);
    registro().remove(m_nome);
}

DriverBanco *ConexaoBanco::driverDaConexao(const QString &nome)
{
    QMutexLocker trava(&g_mutexRegistro);
    return registro().value(nome, nullptr);
}

QSqlDatabase ConexaoBanco::db() const
{
    return QSqlDatabase::database(m_nome, false);
}

std::unique_ptr<ConexaoBanco> ConexaoBanco::abrir(const QString &arquivo)
{
    return abrirDriver(DriverBanco::criar(arquivo), false);
}

std::unique_ptr<ConexaoBanco> ConexaoBanco::abrirParametros(const QString &parametros, const QString &senha)
{
    return abrirDriver(DriverBanco::criar(parametros, senha), false);
}

bool ConexaoBanco::senhaRecusada(const Erro &erro)
{
    return erro.tipo() == Erro::Tipo::Banco && DriverPostgres::senhaRecusada(erro.detalhe());
}

void ConexaoBanco::verificarEnderecoServidor(const QString &uri)
{
    if (!DriverBanco::ehServidor(uri))
        throw ErroEntrada(QStringLiteral("Informe o endereço do servidor como postgresql://usuario@servidor:porta/base."));
    try {
        // The driver is built only to see whether the URI reads, then thrown away; its ErroBanco
        // becomes ErroEntrada, a fault of what the user typed.
        DriverBanco::criar(uri);
    } catch (const ErroBanco &e) {
        throw ErroEntrada(e.mensagem(), e.detalhe());
    }
    const QUrl url(uri.trimmed());
    // A password is refused whether it sits in the user part or in a password query item.
    if (!url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password")))
        throw ErroEntrada(QStringLiteral("Tire a senha do endereço: ela não é gravada no Kelpa.ini. "
                                         "O programa pede a senha ao conectar, se o servidor a exigir."));
}

std::unique_ptr<ConexaoBanco> ConexaoBanco::abrirCriando(const QString &arquivo)
{
    return abrirDriver(DriverBanco::criar(arquivo), true);
}

std::unique_ptr<ConexaoBanco> ConexaoBanco::abrirArquivoLocal(const QString &arquivo)
{
    auto driver = std::make_unique<DriverSqlite>(arquivo);
    driver->setSomenteLeitura(true);
    return abrirDriver(std::move(driver), false);
}

std::unique_ptr<ConexaoBanco> ConexaoBanco::abrirDriver(std::unique_ptr<DriverBanco> driver, bool criando)
{
    const QString nome = QStringLiteral("kelpa-%1").arg(g_proximaConexao++);
    // The constructor is private, hence new rather than make_unique.
    std::unique_ptr<ConexaoBanco> conexao(new ConexaoBanco(nome, std::move(driver)));
    // The entry is registered before opening: if abrir throws, unwinding runs the destructor,
    // which removes both the Qt connection and the registry entry.
    conexao->m_driver->abrir(nome, criando);
    return conexao;
}

} // namespace kelpa
