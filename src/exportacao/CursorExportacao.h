#pragma once

#include "FormatacaoExportacao.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace kelpa {

// One definitions statement being read for the export file: what the exporter needs
// of any store (its columns, how each is written, the rows). Throws ErroBanco.
class CursorExportacao
{
public:
    // The cursor for the store `db` is open on. `sql` must be one read-only statement;
    // anything else is refused before it runs. Parameters are written ?1, ?2...
    static std::unique_ptr<CursorExportacao> abrir(const QSqlDatabase &db, const QString &sql);
    // The cursors of `sqls`, each with `parametros` filled in, to be read one after the
    // other in the order given (a cursor read early reads the ones before it too). A
    // server is given every statement at once and runs each while the rows of the ones
    // before it are being read.
    static std::vector<std::unique_ptr<CursorExportacao>> abrirEmSequencia(const QSqlDatabase &db, const QStringList &sqls,
                                                                          const QVariantList &parametros);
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

} // namespace kelpa
