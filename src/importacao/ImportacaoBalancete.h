#pragma once

#include "Balancete.h"
#include "LeitorCsv.h"
#include "MapaContas.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kelpa {

// A chart line of Quadros 11, 12 and 13 as the import would leave it.
struct LinhaPrevia {
    QChar tipo;          // 'A', 'P' or 'R'
    QString referencia;  // CD_CONTA_REFERENCIA
    QString contabil;    // CD_CONTA_CONTABIL
    QString descricao;   // indented by level, as the grid shows it
    bool editavel = false;
    Moeda importado;     // entered lines: the sum of their accounts; totals: rolled up
    Moeda armazenado;    // what the quarter holds now
    int contas = 0;      // accounts of the file summed into the line
};

// An account of the file that goes into no line: shown with its balance (debits
// positive), never dropped without a word.
struct ContaSemLinha {
    QString codigo;
    QString descricao;
    qint64 linha = 0;
    Moeda saldo;
};

// One of the checks the validation will make on the imported figures.
struct VerificacaoImportacao {
    QString nome;
    Moeda valor;      // the first side
    Moeda comparado;  // the side it must equal
    bool ok() const { return valor.arredondadaEmCentavos() == comparado.arredondadaEmCentavos(); }
};

struct PreviaImportacao {
    QList<LinhaPrevia> linhas; // Quadro 11, then 12, then 13, each in display order
    QList<ContaSemLinha> semLinha;
    QList<VerificacaoImportacao> verificacoes;
    // Every account found its line and every check passes.
    bool semPendencias() const;
    // The lines whose value the import changes.
    QList<LinhaPrevia> alteradas() const;
};

// Puts an operator's trial balance into the quarter's Quadros 11, 12 and 13. Each
// analytic account goes into the entered chart line whose accounting code is the
// longest start of the account's code without punctuation (or where the operator's
// map sends it), with the sign the statement keeps: assets as debits, liabilities,
// equity and result as credits. Result accounts not yet closed at the quarter's end
// are carried, as the books would close them, into the accumulated profits or losses
// of Quadro 12. Every entered line of the three statements gets the file's amount (0
// when no account goes into it); the totals come from the statements' own roll-up.
class ImportacaoBalancete
{
public:
    ImportacaoBalancete(QSqlDatabase db, QString codOper, QDate trimestre);

    void definirBalancete(Balancete balancete) { m_balancete = std::move(balancete); }
    const Balancete &balancete() const { return m_balancete; }
    MapaContas &mapa() { return m_mapa; }
    const MapaContas &mapa() const { return m_mapa; }
    // The CSV choices to keep with the operator when the import is written.
    void definirOpcoesCsv(std::optional<OpcoesCsv> opcoes) { m_opcoesCsv = std::move(opcoes); }

    // What the import would write, computed by writing it and rolling it back: the
    // preview is exactly what "Importar" stores. Throws ErroImportacao when the quarter
    // does not exist, ErroBanco when the database refuses.
    PreviaImportacao previa();
    // Writes the entered lines with their totals and transmission states, the map and
    // the CSV choices, in one transaction. Returns what it wrote.
    PreviaImportacao aplicar();

private:
    PreviaImportacao calcular(bool gravar);

    QSqlDatabase m_db;
    QString m_codOper;
    QDate m_trimestre;
    Balancete m_balancete;
    MapaContas m_mapa;
    std::optional<OpcoesCsv> m_opcoesCsv;
};

// The amount as accountants read a balance: "1.234,56 D", "80,00 C", "0,00".
QString TextoSaldo(Moeda saldo);

} // namespace kelpa
