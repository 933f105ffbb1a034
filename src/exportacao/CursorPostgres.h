#pragma once

#include "CursorExportacao.h"
#include "FormatacaoExportacao.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace kelpa {

// One definitions statement run straight on the libpq connection of a Qt PostgreSQL
// connection. An export reads some ten thousand values; through Qt's driver each one
// becomes a QVariant parsed from the server's text, which made the server's export
// twice as slow as the file's. Here the statement goes in one round trip (no separate
// preparation) and every value is written from the text the server sent, its column's
// type telling how. Runs inside whatever transaction the connection is in, so an
// export still reads one snapshot. Throws ErroBanco on failure.
class CursorPostgres : public CursorExportacao
{
public:
    CursorPostgres(const QSqlDatabase &db, const QString &sql);
    ~CursorPostgres() override;
    CursorPostgres(const CursorPostgres &) = delete;
    CursorPostgres &operator=(const CursorPostgres &) = delete;

    int quantidadeParametros() const override { return m_parametros; }
    void preencherParametros(const QVariantList &valores) override;
    bool proxima() override;
    int quantidadeColunas() const override { return int(m_tipos.size()); }
    QList<QByteArray> nomesColunas() const override { return m_nomes; }
    // Known once the statement ran (the server tells a result's types with its rows).
    FormatacaoExportacao::TipoCampo tipo(int coluna) const override;
    void anexarValor(QByteArray &destino, int coluna) const override;

    // True when `db` is an open connection through Qt's PostgreSQL driver.
    static bool aceita(const QSqlDatabase &db);
    // Cursors of statements sent to the server all at once (libpq's pipeline), each
    // reading its own answer when first stepped: the server runs a statement while the
    // rows of the ones before it are written. The connection is back to ordinary use
    // once every answer has been read, or when the last of the cursors goes.
    static std::vector<std::unique_ptr<CursorExportacao>> emSequencia(const QSqlDatabase &db, const QStringList &sqls,
                                                                     const QVariantList &parametros);

private:
    // A definitions statement as the server takes it: checked to be one query, its "?N"
    // parameters made one positional parameter per occurrence (`ocorrencias` gives the
    // 0-based parameter of each). Throws ErroBanco for anything but one SELECT.
    struct Traducao {
        QString texto;
        int parametros = 0;
        QList<int> ocorrencias;
    };
    static Traducao traduzir(const QString &sql);
    [[noreturn]] void falhar(const QString &oque, const QString &detalhe) const;
    std::vector<const char *> valoresDosParametros() const;
    void executar();
    void receber(pg_result *resultado);
    void anexarBinario(QByteArray &destino, int coluna, const char *valor, int tamanho) const;
    void anexarDia(QByteArray &destino, qint64 dia) const;
    void liberar();

    std::shared_ptr<class SequenciaPostgres> m_sequencia; // the pipeline this cursor's answer comes from
    int m_posicao = -1;                                 // its place there

    pg_conn *m_conexao = nullptr;
    QString m_sql;
    QByteArray m_texto;
    int m_parametros = 0;
    QList<int> m_ocorrencias;
    QList<QByteArray> m_valores; // text of each parameter; a null QByteArray is SQL null
    pg_result *m_resultado = nullptr;
    int m_linha = -1;
    int m_linhas = 0;
    QList<FormatacaoExportacao::TipoCampo> m_tipos;
    QList<bool> m_booleanos;
    bool m_binario = false;     // the answer in the server's binary form
    QList<unsigned int> m_oids; // the answer's column types
    mutable QHash<qint64, QByteArray> m_dias; // each day as written
    QList<QByteArray> m_nomes;
};

} // namespace kelpa
