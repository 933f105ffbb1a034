#pragma once

#include "TqrpModRelatorioTrimestre.h"

#include "plataforma/Moeda.h"
#include "quadros/demonstracoes/AtivosVinculados.h"

namespace kelpa {

// The printed Quadro 14A: the quarter's linked securities and properties with their
// custody, code, quantity, unit price, book value and own-network answer, and the
// total book value. A sponsored self-management operator never prints it.
class TqrpAtivosVinculados : public TqrpModRelatorioTrimestre
{
public:
    TqrpAtivosVinculados();

    QString titulo() const override { return AtivosVinculados::Titulo; }
    // Empty when the quarter links nothing, or for a sponsored self-management operator.
    bool vazio() const override { return m_linhas.isEmpty() || m_patrocinada; }
    const QList<AtivoVinculado> &linhas() const { return m_linhas; }
    // The sum of the book values, each rounded to cents as printed.
    Moeda total() const;

protected:
    void carregarDados(const QSqlDatabase &db) override;
    Banda cabecalhoColunas(double largura) const override;
    QList<Banda> corpo(double largura) const override;

private:
    QList<AtivoVinculado> m_linhas;
    bool m_patrocinada = false;
};

} // namespace kelpa
