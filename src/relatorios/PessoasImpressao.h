#pragma once

#include "quadros/cadastro/CadastroPessoas.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kelpa {

// A person of the register as the person reports print it: its details in force on
// the chosen date, with the phones and the fax kept under those details.
struct PessoaImpressa {
    DadosPessoa dados;
    QList<Telefone> telefones;
};

// Reads what the reports of natural and legal persons show. Reads only.
class PessoasImpressao
{
public:
    // The persons of type "F" or "J" other than the operator, each with its newest
    // details row on or before `data` (the newest of all when `data` is null), by name
    // as people sort them. A person whose details all begin after the date is left out.
    static QList<PessoaImpressa> ler(const QSqlDatabase &db, const QString &operadora, const QString &tipo, const QDate &data);
};

} // namespace kelpa
