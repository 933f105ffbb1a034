#pragma once

#include "DriverBanco.h"

#include <QUrl>

struct pg_conn;

namespace kelpa {

// A database on a PostgreSQL server (12 or newer), reached through Qt's QPSQL driver.
// The password comes from libpq (~/.pgpass, PGPASSWORD) unless the caller gives one;
// it is never written anywhere.
class DriverPostgres : public DriverBanco
{
public:
    // Oldest server accepted (major version).
    static constexpr int versaoMinima = 12;

    DriverPostgres(const QString &uri, const QString &senha);

    bool ehArquivo() const override { return false; }
    QString descricao() const override;
    QString parametros() const override;
    void abrir(const QString &nome, bool criando) override;

    QString comandoInicio(int profundidade) const override;
    QString comandoConfirmacao(int profundidade) const override;
    QStringList comandosDesfazer(int profundidade) const override;

    QString traduzirEsquema(const QString &comando) const override;
    QString comandoAdiarReferencias() const override;

    QStringList tabelas(const QSqlDatabase &db) const override;
    QStringList colunas(const QSqlDatabase &db, const QString &tabela) const override;
    std::map<QString, QStringList> colunasDasTabelas(const QSqlDatabase &db) const override;
    QString numeroAposPrimeiroCaractere(const QString &coluna) const override;
    QString comandoCriacao(const QSqlDatabase &db, const QString &tabela) const override;
    QString condicaoPrimeiraLinha(const QString &tabela) const override;
    std::unique_ptr<AlteracaoEsquema> alteracaoEsquema(const QSqlDatabase &db) const override;
    bool compactar(const QSqlDatabase &db) const override;
    void executarComandos(const QSqlDatabase &db, const QStringList &comandos) const override;
    int valoresPorInsercao() const override { return 2000; }
    std::unique_ptr<GravacaoEmMassa> gravacaoEmMassa(const QSqlDatabase &db, const QString &tabela,
                                                     const QStringList &colunas) const override;
    // libpq's own connection under a Qt connection of this driver, for what Qt's driver
    // does slowly (streaming many rows in or out). Throws ErroBanco when there is none.
    static pg_conn *conexaoLibpq(const QSqlDatabase &db);
    bool leituraPassoAPasso() const override { return false; }
    // The backup's SQLite file, written straight from the server (GravacaoArquivoPostgres).
    bool gravarEmArquivo(const QSqlDatabase &db, const QString &arquivo) const override;
    std::unique_ptr<LeitorTabela> leitorTabela(const QSqlDatabase &db, const QString &tabela,
                                               const QStringList &colunas) const override;
    void acertarContadores(const QSqlDatabase &db) const override;
    void atualizarEstatisticas(const QSqlDatabase &db) const override;
    bool conexaoPerdida(const QSqlError &erro) const override;
    // Refuses a server older than `versaoMinima`, from its server_version_num (0 when
    // unknown). Throws ErroBanco saying which version it found.
    static void verificarVersao(int numero);
    bool guardaPreparos() const override { return true; }

    QString comandoInicioLeitura() const override;
    QString comandoFimLeitura() const override;
    QString comandoInicioInstantaneo() const override;
    bool ocupada(const QSqlError &erro) const override;

    // Parts of the URI, as libpq reads them.
    QString usuario() const { return m_usuario; }
    QString servidor() const { return m_servidor; }
    int porta() const { return m_porta; }
    QString nomeBanco() const { return m_banco; }
    // The same server, another database (for creating and dropping databases).
    QString uriPara(const QString &banco) const;
    // True when the failure of `abrir` was the server asking for a password it did not get
    // or refusing the one given.
    static bool senhaRecusada(const QString &detalhe);
    // A column type of the schema script in this store's words: TEXT(n) -> TEXT, DOUBLE ->
    // DOUBLE PRECISION, BLOB -> BYTEA; the rest unchanged.
    static QString traduzirTipo(const QString &tipo);

private:
    QString m_usuario;
    QString m_senha;
    QString m_servidor;
    int m_porta = 5432;
    QString m_banco;
    QStringList m_opcoes;

public:
    bool violacaoChaveUnica(const QSqlError &erro) const override;
};

} // namespace kelpa
