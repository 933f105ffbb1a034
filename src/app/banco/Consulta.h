#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kelpa {

// A prepared statement with bound values that throws ErroBanco on failure, so a
// failed statement can never pass unnoticed. Dates travel as ISO text
// ("YYYY-MM-DD"): SQLite compares them as text, and any other form would match nothing.
class Consulta
{
public:
    Consulta(const QSqlDatabase &db, const QString &sql);
    ~Consulta();
    Consulta(Consulta &&outra) noexcept;
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;
    Consulta &operator=(Consulta &&) = delete;

    Consulta &bind(const QString &nome, const QVariant &valor);
    Consulta &bind(const QString &nome, const QDate &data);
    Consulta &bind(const QString &nome, const QString &texto);
    Consulta &bind(const QString &nome, const char *texto) = delete; // say QStringLiteral
    Consulta &bind(const QString &nome, int valor) { return bind(nome, QVariant(valor)); }
    Consulta &bind(const QString &nome, qint64 valor) { return bind(nome, QVariant(valor)); }
    Consulta &bind(const QString &nome, double valor) { return bind(nome, QVariant(valor)); }

    Consulta &executar();
    bool proxima();
    // Runs the statement and tells whether it returned at least one row (positioned on it).
    bool primeira();

    // Runs the statement and gives the first column of every row, as text.
    QStringList textos();

    QVariant valor(int coluna) const;
    QVariant valor(const QString &coluna) const;
    QString texto(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    double real(const QString &coluna) const;
    qint64 inteiro(const QString &coluna) const;
    bool nulo(const QString &coluna) const;
    int linhasAfetadas() const;

    QSqlQuery &query() { return m_query; }

    // The one place that turns dates into what the database stores.
    static QVariant paraBanco(const QDate &data);
    static QDate dataDoBanco(const QVariant &valor);

private:
    QSqlDatabase m_db;
    QSqlQuery m_query;
    QString m_sql;
    bool m_direto = false;
    bool m_guardada = false; // a prepared statement to give back to the driver for reuse
    // The answer's column names, read once per statement: a server's driver builds them
    // afresh for every question by name, which cost more than the values themselves.
    mutable QStringList m_colunas;
    int indice(const QString &coluna) const;
};

// Runs one statement without parameters; throws on failure.
void executarSql(const QSqlDatabase &db, const QString &sql);

} // namespace kelpa
