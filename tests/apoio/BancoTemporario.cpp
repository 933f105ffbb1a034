#include "BancoTemporario.h"

#include "app/Configuracao.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/DriverPostgres.h"
#include "app/banco/ErroBanco.h"

#include "app/banco/DriverBanco.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <functional>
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
    // A database left when the program is already going down goes with the throwaway cluster.
    if (!m_nomeServidor.isEmpty() && QCoreApplication::instance()) {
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

namespace {
// The text between the parenthesis at `abre` and its match.
qsizetype fimDoParentese(const QString &sql, qsizetype abre)
{
    int nivel = 0;
    bool aspas = false;
    for (qsizetype i = abre; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'')
            aspas = !aspas;
        if (aspas)
            continue;
        if (c == u'(')
            ++nivel;
        else if (c == u')' && --nivel == 0)
            return i;
    }
    return -1;
}

// The arguments of a call, split at top-level commas.
QStringList argumentos(const QString &texto)
{
    QStringList lista;
    int nivel = 0;
    bool aspas = false;
    QString atual;
    for (const QChar c : texto) {
        if (c == u'\'')
            aspas = !aspas;
        if (!aspas && c == u'(')
            ++nivel;
        if (!aspas && c == u')')
            --nivel;
        if (!aspas && nivel == 0 && c == u',') {
            lista << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    lista << atual.trimmed();
    return lista;
}

QString reescrever(QString sql, const QString &funcao, const std::function<QString(const QStringList &)> &comoFica)
{
    const QRegularExpression chamada(QStringLiteral("\\b%1\\s*\\(").arg(funcao), QRegularExpression::CaseInsensitiveOption);
    qsizetype de = 0;
    for (;;) {
        const QRegularExpressionMatch m = chamada.match(sql, de);
        if (!m.hasMatch())
            return sql;
        const qsizetype abre = m.capturedEnd() - 1;
        const qsizetype fecha = fimDoParentese(sql, abre);
        if (fecha < 0)
            return sql;
        const QString novo = comoFica(argumentos(sql.mid(abre + 1, fecha - abre - 1)));
        sql.replace(m.capturedStart(), fecha + 1 - m.capturedStart(), novo);
        de = m.capturedStart() + novo.size();
    }
}
} // namespace

QString BancoTemporario::portavel(const QSqlDatabase &db, const QString &sql)
{
    if (DriverBanco::de(db).ehArquivo())
        return sql;
    QString r = reescrever(sql, QStringLiteral("GROUP_CONCAT"), [](const QStringList &a) {
        QString expressao = a.value(0);
        QString distinto;
        if (expressao.startsWith(QLatin1String("DISTINCT "), Qt::CaseInsensitive)) {
            distinto = QStringLiteral("DISTINCT ");
            expressao = expressao.mid(9);
        }
        return QStringLiteral("string_agg(%1CAST(%2 AS TEXT), %3)")
            .arg(distinto, expressao, a.size() > 1 ? a.at(1) : QStringLiteral("','"));
    });
    r = reescrever(r, QStringLiteral("printf"), [](const QStringList &a) {
        const QString formato = a.value(0);
        if (formato == QLatin1String("'%.2f'"))
            return QStringLiteral("to_char(%1, 'FM999999999999990.00')").arg(a.value(1));
        static const QRegularExpression zeros(QStringLiteral("^'%0(\\d+)d'$"));
        const QRegularExpressionMatch m = zeros.match(formato);
        if (m.hasMatch())
            return QStringLiteral("lpad(CAST(%1 AS TEXT), %2, '0')").arg(a.value(1), m.captured(1));
        return QStringLiteral("printf(%1)").arg(a.join(QStringLiteral(", ")));
    });
    return r;
}

void BancoTemporario::sql(const QString &texto) const
{
    const QString comando = portavel(db(), texto);
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(comando)) << q.lastError().text().toStdString() << "\n" << comando.toStdString();
}

QVariant BancoTemporario::escalar(const QString &texto) const
{
    const QString consulta = portavel(db(), texto);
    QSqlQuery q(db());
    if (!q.exec(consulta) || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << consulta.toStdString();
        return {};
    }
    return q.value(0);
}

} // namespace kelpa::teste
