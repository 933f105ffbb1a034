#pragma once

#include "app/banco/Transacao.h"

#include <QList>
#include <QSqlDatabase>

namespace kelpa {

// The rows a quadro read when it was opened, so that "Cancelar" can put them back
// although every accepted amount was written at once. The quadro takes the picture
// when it loads and says how to write one row back; the picture decides which rows
// need it and writes them all in one transaction, so a refused write leaves the
// database as it was and the picture intact for another try.
template <class Linha>
class RetratoDesfazer
{
public:
    void tirar(const QList<Linha> &linhas) { m_linhas = linhas; }
    const QList<Linha> &linhas() const { return m_linhas; }

    // Something differs from the picture: another number of rows, or a row in the
    // same place that `iguais(agora, antes)` tells apart.
    template <class Iguais>
    bool difere(const QList<Linha> &atuais, Iguais iguais) const
    {
        if (atuais.size() != m_linhas.size())
            return true;
        for (qsizetype i = 0; i < m_linhas.size(); ++i)
            if (!iguais(atuais.at(i), m_linhas.at(i)))
                return true;
        return false;
    }

    // Writes back, in one transaction, every row of the picture for which
    // `precisa(antes, posicao)` holds, through `gravar(antes, posicao)` (the position
    // is the row's place in the picture); then `junto()` in the same transaction, for
    // what belongs with the rows (a header).
    template <class Precisa, class Gravar, class Junto>
    void restaurar(const QSqlDatabase &db, Precisa precisa, Gravar gravar, Junto junto) const
    {
        Transacao transacao(db);
        for (qsizetype i = 0; i < m_linhas.size(); ++i)
            if (precisa(m_linhas.at(i), i))
                gravar(m_linhas.at(i), i);
        junto();
        transacao.confirmar();
    }
    template <class Precisa, class Gravar>
    void restaurar(const QSqlDatabase &db, Precisa precisa, Gravar gravar) const
    {
        restaurar(db, precisa, gravar, [] {});
    }

private:
    QList<Linha> m_linhas;
};

} // namespace kelpa
