#pragma once

#include "plataforma/Moeda.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kelpa {

// One line of a quadro in two quarters.
struct LinhaComparacao {
    QString quadro;       // "11", "12", "13", "8", "9", "10"
    int numeroAcao = 0;   // the number the main window opens the quadro with
    QString tipoConta;    // "A", "P", "R" for the statements
    QString chave;        // the line within the quadro: account reference, state, item code
    QString descricao;
    int nivel = 0;        // indentation of an account
    std::optional<Moeda> atual;
    std::optional<Moeda> referencia;
    Moeda variacao;                   // atual − referencia (absent counts as 0)
    std::optional<double> percentual; // nothing when the reference is 0
    bool mudouSinal = false;
    bool destacada = false;
};

// The comparison of one quarter with another, line by line, for Quadros 11, 12, 13,
// 8, 9 and 10. A line both quarters have is highlighted when its change passes the
// threshold (in either direction), when it changes sign, or when it grows out of
// zero, so that "Caixa" typed with three zeros too many stands out. Across the two
// chart versions accounts are matched by name.
class ComparacaoTrimestres
{
public:
    enum class Base { TrimestreAnterior, MesmoTrimestreAnoAnterior };
    static constexpr double kLimiarPadrao = 50.0; // percent

    static QDate trimestreDeReferencia(const QDate &trimestre, Base base);
    static QString nomeBase(Base base); // "Trimestre anterior", "Mesmo trimestre do ano anterior"

    // Reads both quarters through the quadros' own logic; a quarter that is not stored
    // compares with nothing (every reference empty).
    static ComparacaoTrimestres comparar(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, Base base,
                                         double limiarPercentual = kLimiarPadrao);

    QDate trimestre() const { return m_trimestre; }
    QDate referencia() const { return m_referencia; }
    Base base() const { return m_base; }
    double limiar() const { return m_limiar; }
    const QList<LinhaComparacao> &linhas() const { return m_linhas; }
    // Applies another threshold to the lines already read.
    void setLimiar(double limiarPercentual);
    qsizetype destacadas() const;

    // The highlight rule, on its own.
    static bool destacar(const LinhaComparacao &linha, double limiarPercentual);

private:
    QDate m_trimestre;
    QDate m_referencia;
    Base m_base = Base::TrimestreAnterior;
    double m_limiar = kLimiarPadrao;
    QList<LinhaComparacao> m_linhas;
};

} // namespace kelpa
