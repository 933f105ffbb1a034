#pragma once

#include "FormatacaoExportacao.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

namespace kelpa {

// One definitions statement being read for the export file: what the exporter needs
// of any store (its columns, how each is written, the rows). Throws ErroBanco.
class CursorExportacao
{
public:
    // The cursor for the store `db` is open on. `sql` must be one read-only statement;
    // anything else is refused before it runs. Parameters are written ?1, ?2...
    static std::unique_ptr<CursorExportacao> abrir(const QSqlDatabase &db, const QString &sql);
    // Fails unless `db` is an open store the exporter can read.
    static void verificar(const QSqlDatabase &db);

    virtual ~CursorExportacao() = default;

    virtual int quantidadeParametros() const = 0;
    // Parameter i (0-based) takes element i of `valores`; parameters beyond the list stay
    // null, elements beyond the parameters are ignored.
    virtual void preencherParametros(const QVariantList &valores) = 0;
    // Steps to the next row; false at the end.
    virtual bool proxima() = 0;
    virtual int quantidadeColunas() const = 0;
    virtual QList<QByteArray> nomesColunas() const = 0; // UTF-8
    // How a column is written: by its declared type, or by the value it holds when it is
    // an expression without one (SemDeclaracao). A server's cursor knows it only once the
    // statement has run, as it knows its columns.
    virtual FormatacaoExportacao::TipoCampo tipo(int coluna) const = 0;
    // Appends the value of a column of the current row, formatted for the export file.
    virtual void anexarValor(QByteArray &destino, int coluna) const = 0;
};

// The cursor of a server store, through Qt's driver: the result's own column types say
// how each value is written, as the declared types do on the file store (TEXT, INTEGER,
// DOUBLE PRECISION, DATE). The server folds unquoted names to lower case; the file
// store keeps them as written, which for the definitions is upper case.
class CursorConsulta : public CursorExportacao
{
public:
    CursorConsulta(const QSqlDatabase &db, const QString &sql);
    ~CursorConsulta() override;

    // A definitions statement as a server takes it: checked to be one query, its "?N"
    // parameters made one positional parameter per occurrence (`ocorrencias` gives the
    // 0-based parameter of each), written "?" or "$1", "$2"...
    enum class Marcador { Interrogacao, Cifrao };
    struct Traducao {
        QString texto;
        int parametros = 0;
        QList<int> ocorrencias;
    };
    static Traducao traduzir(const QString &sql, Marcador marcador);

    int quantidadeParametros() const override { return m_parametros; }
    void preencherParametros(const QVariantList &valores) override;
    bool proxima() override;
    int quantidadeColunas() const override { return int(m_nomes.size()); }
    QList<QByteArray> nomesColunas() const override { return m_nomes; }
    FormatacaoExportacao::TipoCampo tipo(int coluna) const override;
    void anexarValor(QByteArray &destino, int coluna) const override;

private:
    [[noreturn]] void falhar(const QString &oque) const;
    void executar();
    void devolver();

    QSqlDatabase m_db;
    QString m_sql;
    QString m_traduzido;
    int m_parametros = 0;
    QList<int> m_ocorrencias; // the parameter (0-based) of each "?" in m_traduzido
    QVariantList m_valores;
    std::unique_ptr<class QSqlQuery> m_query;
    bool m_executada = false;
    QList<QByteArray> m_nomes;
};

} // namespace kelpa
