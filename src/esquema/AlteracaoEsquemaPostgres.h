#pragma once

#include "AlteracaoEsquema.h"

#include <QSqlDatabase>

namespace kelpa {

// The schema changes on a PostgreSQL server, each one plain DDL (the server alters
// column types and adds constraints in place, and a failed statement changes nothing).
// The server folds unquoted names to lower case, and KELPA never quotes them: a column
// written "cd_oper" and one written "CD_OPER" are the same column there.
class AlteracaoEsquemaPostgres : public AlteracaoEsquema
{
public:
    explicit AlteracaoEsquemaPostgres(const QSqlDatabase &db);

    bool TabelaExiste(const QString &tabela) override;
    bool ColunaExiste(const QString &coluna, const QString &tabela) override;
    void CriaColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho) override;
    bool ColunaEhFloat(const QString &coluna, const QString &tabela) override;
    // A column already of the requested type is left alone.
    void AlteraTipoColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho = 0) override;
    void AdicionaRestricao(const QString &tabela, const QString &tipo, const QString &nome,
                           const QString &tabelaReferida, const QStringList &colunasReferidas,
                           const QStringList &colunas) override;
    bool restricaoExiste(const QString &tabela, const QString &tipo, const QString &nome,
                         const QString &tabelaReferida) override;
    // The upgrade's unique indexes are found by name, whatever case it was written in.
    bool indiceExiste(const QString &tabela, const QString &nome) override;

    // TEXTO is "TEXT" (the program checks widths itself, as on the file store), REAL and
    // DUPLO "DOUBLE PRECISION", DATA "DATE", INTEIRO "INTEGER", MEMORANDO "TEXT".
    static QString tipoDeclarado(const QString &palavra, int tamanho);

protected:
    QString declaracaoTipo(const QString &palavra, int tamanho) const override { return tipoDeclarado(palavra, tamanho); }
    void enviar(const QString &sql) override;

private:
    QString tipoAtual(const QString &coluna, const QString &tabela);
};

} // namespace kelpa
