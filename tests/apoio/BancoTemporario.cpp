#include "BancoTemporario.h"

#include "app/Configuracao.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverPostgres.h"
#include "app/banco/ErroBanco.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kelpa::teste {

namespace {
// Building the schema and 5570 municipalities costs tens of milliseconds; every test
// copies one database built once per run.
QString modelo()
{
    static QTemporaryDir dir;
    static QString arquivo;
    if (arquivo.isEmpty()) {
        arquivo = dir.path() + QStringLiteral("/modelo.db");
        CriacaoBanco::criar(arquivo);
    }
    return arquivo;
}

// On the server: the administrative connection (to the URI's own database), from
// which the per-test databases are made from one template built once per run.
class Servidor
{
public:
    static Servidor &instancia()
    {
        static Servidor s;
        return s;
    }

    QString novaBase()
    {
        prepararModelo();
        const QString nome = QStringLiteral("kelpa_t%1_%2").arg(QCoreApplication::applicationPid()).arg(m_proxima++);
        executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, m_modelo));
        return nome;
    }
    void removerBase(const QString &nome) { executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome)); }
    QString uri(const QString &nome) const { return m_driver->uriPara(nome); }

    ~Servidor()
    {
        if (m_admin && m_admin->db().isOpen() && !m_modelo.isEmpty()) {
            QSqlQuery q(m_admin->db());
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_modelo));
        }
    }

private:
    Servidor()
        : m_driver(std::make_unique<DriverPostgres>(BancoTemporario::servidor(), QString()))
    {
        m_admin = ConexaoBanco::abrirParametros(BancoTemporario::servidor());
    }

    void executar(const QString &sql)
    {
        QSqlQuery q(m_admin->db());
        if (!q.exec(sql))
            throw ErroBanco(QStringLiteral("Falha no servidor de testes."), q.lastError().text() + u'\n' + sql);
    }

    void prepararModelo()
    {
        if (!m_modelo.isEmpty())
            return;
        const QString nome = QStringLiteral("kelpa_modelo_%1").arg(QCoreApplication::applicationPid());
        executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
        executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(nome));
        {
            auto conexao = ConexaoBanco::abrirParametros(uri(nome));
            CriacaoBanco::popular(conexao->db());
        }
        m_modelo = nome;
    }

    std::unique_ptr<DriverPostgres> m_driver;
    std::unique_ptr<ConexaoBanco> m_admin;
    QString m_modelo;
    std::atomic<int> m_proxima{1};
};
} // namespace

QString BancoTemporario::servidor()
{
    return qEnvironmentVariable("KELPA_TESTE_PG");
}

BancoTemporario::BancoTemporario(Local local)
{
    if (local == Local::DaExecucao && noServidor()) {
        m_nomeServidor = Servidor::instancia().novaBase();
    } else {
        QFile::copy(modelo(), arquivo());
        QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::WriteOwner);
    }
    reabrir();
}

BancoTemporario::~BancoTemporario()
{
    m_conexao.reset();
    if (!m_nomeServidor.isEmpty()) {
        try {
            Servidor::instancia().removerBase(m_nomeServidor);
        } catch (const ErroBanco &e) {
            ADD_FAILURE() << e.textoCompleto().toStdString();
        }
    }
}

QString BancoTemporario::arquivo() const
{
    if (!m_nomeServidor.isEmpty())
        return Servidor::instancia().uri(m_nomeServidor);
    return diretorio() + QStringLiteral("Kelpa.db");
}

void BancoTemporario::apontarIni(const QString &caminhoIni) const
{
    if (!m_nomeServidor.isEmpty()) {
        ASSERT_TRUE(Configuracao::gravar(caminhoIni, QStringLiteral("BaseDados"), arquivo()));
    }
}

QStringList BancoTemporario::argumentosCli() const
{
    if (!m_nomeServidor.isEmpty())
        return {QStringLiteral("--db"), arquivo()};
    return {QStringLiteral("--dir"), diretorio()};
}

void BancoTemporario::reabrir()
{
    m_conexao.reset();
    m_conexao = ConexaoBanco::abrir(arquivo());
}

void BancoTemporario::sql(const QString &comando) const
{
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(comando)) << q.lastError().text().toStdString() << "\n" << comando.toStdString();
}

QVariant BancoTemporario::escalar(const QString &consulta) const
{
    QSqlQuery q(db());
    if (!q.exec(consulta) || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << consulta.toStdString();
        return {};
    }
    return q.value(0);
}

} // namespace kelpa::teste
