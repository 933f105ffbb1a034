#pragma once

#include "TqrpModRelatorioKELPA.h"

#include "quadros/cadastro/Imoveis.h"

namespace kelpa {

// The operator's register of real estate, not kept by periods: every property with
// its sequence code, land-registry entry, area, kind, dates and whether it is part of
// the own hospital network ("Sim"/"Não"), and under it its address with municipality
// and state.
class TqrpImoveis : public TqrpModRelatorioKELPA
{
public:
    QString titulo() const override { return QStringLiteral("Relatório de Imóveis"); }
    QString legenda() const override { return QStringLiteral("Imóveis"); }
    bool vazio() const override { return m_imoveis.isEmpty(); }
    const QList<Imovel> &imoveis() const { return m_imoveis; }

protected:
    void carregarDados(const QSqlDatabase &db) override;
    QList<Banda> corpo(double largura) const override;

private:
    QList<Imovel> m_imoveis;
};

} // namespace kelpa
