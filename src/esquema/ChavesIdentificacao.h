#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kelpa {

class AlteracaoEsquema;

// The columns that address one row of a table of operator data. Every statement of
// the program reads, changes and deletes one row through them, so two rows with the
// same values are one row written twice: the export sends it twice and a change
// reaches only one of them.
struct ChaveIdentificacao {
    QString tabela;
    QStringList colunas;
    // The unique index that keeps them unique ("UK_" and the table); empty for the
    // tables whose named primary key already does.
    QString indice;
};

// Rows of one operator that share their identifying values.
struct Duplicidade {
    QString tabela;
    QStringList colunas;
    QStringList valores; // in the order of `colunas`, as stored
    qint64 linhas = 0;
};

// The keys of the operator's data, the search for rows that break them, and their
// unique indexes. Nothing here deletes or changes a row: a database that already holds
// repeated rows keeps them, and its tables get their index once they are clean.
class ChavesIdentificacao
{
public:
    static const QList<ChaveIdentificacao> &chaves();

    // The repeated identifying values of the operator, table by table in the order of
    // `chaves()`, then by value. Rows with an empty (null) identifying value are left
    // out, as the indexes leave them. Tables the database lacks are skipped.
    static QList<Duplicidade> duplicidades(const QSqlDatabase &db, const QString &codOper);
    // The start notice of an operator whose data holds repeated rows.
    static QString avisoLinhasRepetidas(const QString &codOper);
    // True when any operator has repeated identifying values in the table.
    static bool temDuplicidade(const QSqlDatabase &db, const ChaveIdentificacao &chave);

    // Adds each missing unique index whose table holds no repeated rows; a table with
    // them stays as it is. Returns the tables left without their index.
    static QStringList garantirIndices(const QSqlDatabase &db, AlteracaoEsquema &alteracao);
};

} // namespace kelpa
