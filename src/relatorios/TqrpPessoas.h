#pragma once

#include "PessoasImpressao.h"
#include "TqrpModRelatorioKELPA.h"

namespace kelpa {

// What the reports of natural and of legal persons share: the persons of the register
// as they stood on the chosen date, by name, each with its document, situation and
// phones, and on request its address, e-mail and fax.
class TqrpPessoas : public TqrpModRelatorioKELPA
{
public:
    // Ticked, inactive persons are listed too, each with its situation ("Ativo" or
    // "Inativo"); unticked, only active persons are listed.
    void setMostraInativos(bool mostra) { m_mostraInativos = mostra; }
    bool mostraInativos() const { return m_mostraInativos; }
    // The address, municipality, state, postal code, e-mail and fax under each person.
    void setMostraDetalhes(bool mostra) { m_mostraDetalhes = mostra; }
    bool mostraDetalhes() const { return m_mostraDetalhes; }

    bool vazio() const override { return m_pessoas.isEmpty(); }
    const QList<PessoaImpressa> &pessoas() const { return m_pessoas; }

    // "DDD : 11  3333-4444  Ramal: 21", as a phone prints.
    static QString textoTelefone(const Telefone &telefone);

protected:
    // "F" or "J".
    virtual QString tipoPessoa() const = 0;
    // The validity label before the date of the details in force.
    virtual QString rotuloVigencia() const = 0;

    void carregarDados(const QSqlDatabase &db) override;
    QList<Banda> corpo(double largura) const override;

private:
    bool m_mostraInativos = false;
    bool m_mostraDetalhes = false;
    QList<PessoaImpressa> m_pessoas;
};

} // namespace kelpa
