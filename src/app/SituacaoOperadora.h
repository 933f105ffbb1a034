#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace kelpa {

// Where an operator stands on its way to the submission, as the main window's start
// page tells it: the quarters it keeps, its last validation and its last submission
// file. The validation window and the two sending dialogs record their outcome here.
struct SituacaoEnvio {
    int trimestres = 0;           // quarters held (the validation's period list)
    QDate primeiroTrimestre;      // oldest and newest of them
    QDate ultimoTrimestre;
    QDate ultimaValidacao;        // null: never validated (since this record exists)
    int errosValidacao = 0;       // findings that block sending, in that run
    int avisosValidacao = 0;
    QDate ultimaGeracao;          // last removable-media file written
    QString arquivoGerado;        // its full path
    QDate ultimaTransmissao;      // last hand-off that the client reported as sent
    QString protocolo;            // the protocol the client left
    int errosAtuais = 0;          // blocking findings stored now (what closes the gate)
};

class SituacaoOperadora
{
public:
    SituacaoOperadora(const QSqlDatabase &db, QString codOper);

    SituacaoEnvio ler() const;

    void registrarValidacao(const QDate &data, int erros, int avisos);
    void registrarGeracao(const QDate &data, const QString &arquivo);
    void registrarTransmissao(const QDate &data, const QString &protocolo);

    // The findings that close the sending gate: of kinds 1 and 2, without a period
    // or from the first quarter of 2005 on.
    int errosImpeditivos() const;

    // The sentence of the start page that tells the user what to do next.
    static QString proximoPasso(const SituacaoEnvio &situacao);

private:
    void gravar(const QString &colunas, const QList<QPair<QString, QVariant>> &valores);

    QSqlDatabase m_db;
    QString m_codOper;
};

} // namespace kelpa
