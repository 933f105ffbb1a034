#pragma once

#include "quadros/base/VersaoQuadro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <optional>

namespace kelpa {

// One asset linked to a quarter: a security held at a custody centre or a property
// (custody 0, "RGI"), with what the operator declares of it in that quarter.
struct AtivoVinculado {
    QString sequencia;   // CD_SEQ_ATIVO of the asset in ATIVOS or IMOVEIS
    int custodia = -1;   // CD_CENTRAL_CUSTODIA; 0 for real estate; -1 while none is chosen
    QString nomeCustodia;
    QString codigo;      // CD_ATIVO of a security, CD_RGI of a property
    std::optional<qint64> quantidade; // QT_ATIVO: whole units, never for real estate
    std::optional<double> precoUnitario; // VL_PU
    std::optional<double> valorContabil; // VL_CONTAB
    QString redePropria; // LG_REDE_PROPRIA of a property ("S", "N"); empty for a security
    QString estadoTransmissao;

    bool imovel() const { return custodia == 0; }
    // "REDE PRÓPRIA" is said of a property of the own care network only.
    bool deRedePropria() const;
    // "Sim", "Não", or "- - -" when the row says nothing (every security).
    QString textoRedePropria() const;
};

// An asset of the registers that a quarter may link: its sequence code and the code
// the custody knows it by.
struct AtivoDisponivel {
    QString sequencia;
    QString codigo;
};

// Quadro 14A: the securities and properties the operator keeps linked to its
// obligations in one quarter. The assets come from the registers of financial assets
// and real estate; each row is written or deleted at once, in its own transaction.
// Every quarter also holds a placeholder row ("9999999999", made with the quarter),
// which is never listed, written or deleted here.
class AtivosVinculados
{
public:
    static const QString Titulo;          // "Quadro 14A: Ativos Vinculados"
    static const QString Placeholder;     // "9999999999"
    static const QString AvisoAntes2005;  // the quadro starts in 2005
    static const QString CodigoJaCadastrado;
    static const QString CodigoObrigatorio;
    static const QString CustodiaObrigatoria;
    static constexpr int kCustodiaImoveis = 0;

    // Quarters the quadro holds rows for: from the first of 2005.
    static bool disponivel(const QDate &trimestre) { return trimestre.isValid() && trimestre.year() > 2004; }

    AtivosVinculados(QSqlDatabase db, QString codOper, QDate trimestre);

    QDate trimestre() const { return m_trimestre; }

    // The quarter's linked assets (never the placeholder), by custody name and code.
    QList<AtivoVinculado> Lista() const;
    std::optional<AtivoVinculado> carrega(const QString &sequencia) const;
    // Every custody centre (code, name), by name: "RGI" (0) stands for real estate.
    QList<QPair<int, QString>> custodias() const;
    // The registered assets of a custody (for 0, the properties by registry code), by sequence.
    QList<AtivoDisponivel> ativosDaCustodia(int custodia) const;
    // The quarter already links the asset.
    bool vinculado(const QString &sequencia) const;

    // The first thing missing, as the message that asks for it; empty when complete.
    static QString Erro(const AtivoVinculado &a);

    // Writes a new link (`nova`) or the changed figures of a stored one, in one
    // transaction. A new link is refused when the quarter links the asset already
    // (another station may have done it meanwhile) or when the asset is no longer
    // registered; a stored one when another station deleted it. Throws ErroBanco,
    // with nothing written, in those cases and when the database refuses.
    void grava(AtivoVinculado &a, bool nova);
    // Deletes the link in one transaction. Throws ErroBanco when it is no longer
    // stored or was transmitted already; nothing is deleted then.
    void exclui(const QString &sequencia);

private:
    // The version of a linked row of the quarter, as Carrega loaded it.
    VersaoQuadro &versao(const QString &sequencia) const;

    QSqlDatabase m_db;
    QString m_codOper;
    QDate m_trimestre;
    mutable std::map<QString, VersaoQuadro> m_versoes;
};

} // namespace kelpa
