#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace kelpa {

// The rows of one table, read in full (a copy, a backup, the check after either),
// inside whatever transaction the connection is in. For each row it gives the row's
// canonical text, which is the same whichever engine holds the row, and its values as
// another store is given them. Throws ErroBanco.
class LeitorTabela
{
public:
    explicit LeitorTabela(QStringList colunas);
    virtual ~LeitorTabela() = default;
    LeitorTabela(const LeitorTabela &) = delete;
    LeitorTabela &operator=(const LeitorTabela &) = delete;

    // Moves to the next row; false after the last one.
    virtual bool proxima() = 0;
    int quantidadeColunas() const { return int(m_colunas.size()); }
    const QStringList &colunas() const { return m_colunas; }

    // The current row's canonical text, appended to `saida`: its values one after the
    // other, each as `acrescentarCanonico` writes it.
    virtual void acrescentarCanonico(QByteArray &saida) const = 0;
    // A value of the current row as it is bound into another store: dates as the program
    // stores them (ISO text), a null as a null QVariant.
    virtual QVariant valor(int coluna) const = 0;

    // The canonical text of one value: numbers as numbers (whole ones as integers, the
    // others in one fixed format), text as UTF-8 with its length, bytes apart from text,
    // NULL apart from the empty text.
    static void acrescentarCanonico(QByteArray &saida, const QVariant &valor);

protected:
    static void canonicoNulo(QByteArray &saida) { saida += "N;"; }
    // A whole number written in decimal digits (and a minus sign).
    static void canonicoInteiro(QByteArray &saida, QByteArrayView digitos);
    static void canonicoReal(QByteArray &saida, double valor);
    // 't' for text, 'b' for bytes.
    static void canonicoTexto(QByteArray &saida, char marca, QByteArrayView bytes);

private:
    QStringList m_colunas;
};

// Any store, through the Qt driver: a QVariant per value.
class LeitorTabelaQt : public LeitorTabela
{
public:
    // `passoAPasso`: step through the rows (a file) rather than take them in one answer.
    LeitorTabelaQt(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas, bool passoAPasso);

    bool proxima() override;
    void acrescentarCanonico(QByteArray &saida) const override;
    QVariant valor(int coluna) const override;

private:
    QSqlDatabase m_db;
    QString m_tabela;
    QSqlQuery m_query;
    QVariantList m_valores;
};

} // namespace kelpa
