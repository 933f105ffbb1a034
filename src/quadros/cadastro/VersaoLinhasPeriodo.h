#pragma once

#include "quadros/base/VersaoQuadro.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace kelpa {

// What a registration list kept by period (administrators, shareholders, branches...)
// remembers of each period it read, so that a row saved or deleted here never
// overwrites what another station saved there since: the period's version, and what
// each row held, so the refusal can name the rows the other station changed.
class VersaoLinhasPeriodo
{
public:
    struct Linha {
        QString nome;     // how the user knows the row: the person's name...
        QString conteudo; // every value the row holds, compared as a whole
    };
    using Linhas = QMap<QString, Linha>; // by the row's key (person, sequence)

    // The rows of a register's list, each under the key `chave` gives it.
    template <class Lista, class Chave, class ComoLinha>
    static Linhas linhasDe(const Lista &lista, Chave chave, ComoLinha comoLinha)
    {
        Linhas linhas;
        for (const auto &item : lista)
            linhas.insert(chave(item), comoLinha(item));
        return linhas;
    }

    VersaoLinhasPeriodo(const QSqlDatabase &db, const QString &codOper, const QString &tabela);

    // The period's whole list was read: rows added since are told too.
    void lembrarLista(const QDate &periodo, Linhas linhas);
    // Only some rows (the one a dialog opens, or none for a new row) were read.
    void lembrarLinhas(const QDate &periodo, Linhas linhas);
    // Only the period's header (kept apart from its rows) was read: the rows read
    // before are still what this station holds.
    void lembrarPeriodo(const QDate &periodo);

    // Inside the save's (or deletion's) transaction, before it writes: throws ErroConflito
    // when another station saved the period after it was read here. `atuais` reads the
    // period's rows as stored now; it is asked only on a conflict.
    void conferir(const QDate &periodo, const std::function<Linhas()> &atuais);
    // After the transaction committed: what it wrote is what this station now holds
    // (`linha` empty for a deleted row).
    void aceitar(const QDate &periodo, const QString &chave, const std::optional<Linha> &linha);

private:
    struct Lida {
        Linhas linhas;
        bool completa = false;
    };
    VersaoQuadro m_versao;
    QHash<QDate, Lida> m_lidas;
};

} // namespace kelpa
