#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kelpa {

class Consulta;
class GravacaoEmMassa;

// Writes a row numbered with the next free number of a sequence column (a person, a
// phone, an administrator, an asset...). Several stations may take the same number at
// the same moment; the table's unique key refuses the second row, and the number is then
// taken again, a bounded number of times, inside a savepoint of the caller's transaction:
// never a duplicate, and never an error shown for it.
class NumeracaoLivre
{
public:
    static constexpr int tentativas = 25;

    // Numbers are taken as the highest `coluna` of `tabela` under `filtro` (an SQL
    // condition with named parameters, bound from `valores`) plus one.
    NumeracaoLivre(const QSqlDatabase &db, QString tabela, QString coluna, QString filtro, QVariantMap valores);
    // Numbers taken by a reading of the caller's own (a code of a letter and digits...).
    NumeracaoLivre(const QSqlDatabase &db, std::function<qint64()> proximo);

    // Runs `insercao` with the values `vincular` binds, given the number taken; returns the
    // number written. Throws ErroBanco for any other failure, or when every try collided.
    // An insertion of `quantos` rows numbers them from the number taken on; refused, it
    // takes them again past all the numbers it had taken.
    qint64 inserir(const QString &insercao, const std::function<void(Consulta &, qint64)> &vincular, int quantos = 1) const;
    // The same for `quantos` rows written at once through the store's bulk writing into
    // `colunas` of the table the numbers are taken from: `linhas` gives them, numbered
    // from the number taken on. Only for numbers taken from a table.
    qint64 gravarEmMassa(const QStringList &colunas, const std::function<void(GravacaoEmMassa &, qint64)> &linhas,
                         int quantos) const;

    // The number the next row would take now (without writing anything).
    qint64 proximo() const;

    // Called after a number is taken and before its row is written: lets a test make
    // another station take the same number in between.
    void aoTomarNumero(std::function<void(qint64)> acao) { m_aoTomar = std::move(acao); }

private:
    // Takes a number and runs `gravar` with it inside a savepoint, again while it says
    // the key refused its rows (false).
    qint64 numerar(int quantos, const std::function<bool(qint64)> &gravar) const;

    QSqlDatabase m_db;
    QString m_tabela;
    QString m_coluna;
    std::function<qint64()> m_proximo;
    std::function<void(qint64)> m_aoTomar;
};

} // namespace kelpa
