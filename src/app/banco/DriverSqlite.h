#pragma once

#include "DriverBanco.h"

struct sqlite3;

namespace kelpa {

// The embedded store: one SQLite file, possibly in a shared directory.
class DriverSqlite : public DriverBanco
{
public:
    explicit DriverSqlite(QString arquivo);
    // Opens the file read-only, as immutable: a private file of the program's own that
    // nothing may change and beside which SQLite must leave no journal.
    void setSomenteLeitura(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }

    // The SQLite handle under a Qt SQLite connection; null when `db` is no open one.
    static sqlite3 *conexaoSqlite(const QSqlDatabase &db);

    bool ehArquivo() const override { return true; }
    QString arquivo() const override { return m_arquivo; }
    QString descricao() const override { return m_arquivo; }
    QString parametros() const override { return m_arquivo; }
    void abrir(const QString &nome, bool criando) override;

    QString comandoInicio(int profundidade) const override;
    QString comandoConfirmacao(int profundidade) const override;
    QStringList comandosDesfazer(int profundidade) const override;

    QString traduzirEsquema(const QString &comando) const override { return comando; }
    QString comandoAdiarReferencias() const override;

    QStringList tabelas(const QSqlDatabase &db) const override;
    QStringList colunas(const QSqlDatabase &db, const QString &tabela) const override;
    std::map<QString, QStringList> colunasDasTabelas(const QSqlDatabase &db) const override;
    QString numeroAposPrimeiroCaractere(const QString &coluna) const override;
    QString comandoCriacao(const QSqlDatabase &db, const QString &tabela) const override;
    QString condicaoPrimeiraLinha(const QString &tabela) const override;
    std::unique_ptr<AlteracaoEsquema> alteracaoEsquema(const QSqlDatabase &db) const override;
    bool compactar(const QSqlDatabase &db) const override;
    bool gravarEmArquivo(const QSqlDatabase &db, const QString &arquivo) const override;
    // A file has no connection to lose (Qt's driver files every failed step, a refused
    // key included, as a connection error).
    bool conexaoPerdida(const QSqlError &erro) const override
    {
        Q_UNUSED(erro);
        return false;
    }

    QString comandoInicioLeitura() const override;
    QString comandoFimLeitura() const override;
    QString comandoInicioInstantaneo() const override;
    bool ocupada(const QSqlError &erro) const override;

private:
    QString m_arquivo;
    bool m_somenteLeitura = false;

public:
    bool violacaoChaveUnica(const QSqlError &erro) const override;
};

} // namespace kelpa
