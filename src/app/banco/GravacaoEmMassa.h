#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kelpa {

class LeitorTabela;

// Many rows written into one table, inside the caller's transaction (a copy, a restore,
// a backup, a validation's findings): as fast as the store takes them. Values are those read from another store:
// dates as the program stores them, a null as a null. Throws ErroBanco; whatever went
// in before a failure is undone with the caller's transaction.
class GravacaoEmMassa
{
public:
    GravacaoEmMassa(const QSqlDatabase &db, QString tabela, QStringList colunas);
    virtual ~GravacaoEmMassa() = default;
    GravacaoEmMassa(const GravacaoEmMassa &) = delete;
    GravacaoEmMassa &operator=(const GravacaoEmMassa &) = delete;

    // One row: a value per column, in the order of the columns.
    virtual void linha(const QVariantList &valores) = 0;
    // The current row of a reader whose columns are these, in this order.
    virtual void linhaDe(const LeitorTabela &leitor);
    // Writes what is still pending; the rows are in the table afterwards.
    virtual void concluir() = 0;

protected:
    // "Não foi possível gravar a tabela ... no destino.", or that the connection was lost;
    // ErroChaveRepetida when the rows would repeat a unique key.
    [[noreturn]] void falhar(const QString &detalhe, bool conexaoPerdida, bool chaveRepetida = false) const;

    QSqlDatabase m_db;
    QString m_tabela;
    QStringList m_colunas;

private:
    QVariantList m_lidos;
};

// Any store: INSERT statements of many rows each, each statement prepared once, so a
// server is reached once per batch and not once per row.
class GravacaoPorInsercao : public GravacaoEmMassa
{
public:
    // `valoresPorInsercao`: how many values one statement carries at the most.
    GravacaoPorInsercao(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas, int valoresPorInsercao);

    void linha(const QVariantList &valores) override;
    void concluir() override;

private:
    QString insercao(int linhas) const;
    void gravar(QSqlQuery &q);

    int m_porLote;
    QSqlQuery m_lote;
    QVariantList m_valores;
};

} // namespace kelpa
