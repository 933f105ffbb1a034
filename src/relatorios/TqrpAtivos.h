#pragma once

#include "TqrpModRelatorioKELPA.h"

#include "quadros/cadastro/Ativos.h"

namespace kelpa {

// The operator's register of financial assets, not kept by periods: every asset with
// its sequence code (as Quadro 14A links it), custody, code, dates, kind of rate and
// kind of asset, ordered as the register lists them.
class TqrpAtivos : public TqrpModRelatorioKELPA
{
public:
    QString titulo() const override { return QStringLiteral("Relatório de Ativos"); }
    QString legenda() const override { return QStringLiteral("Ativos"); }
    bool vazio() const override { return m_ativos.isEmpty(); }
    const QList<Ativo> &ativos() const { return m_ativos; }

protected:
    void carregarDados(const QSqlDatabase &db) override;
    QList<Banda> corpo(double largura) const override;

private:
    QList<Ativo> m_ativos;
};

} // namespace kelpa
