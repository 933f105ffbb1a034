#pragma once

#include "app/ui/MensagemDlg.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

namespace kelpa {

class PeriodosQuadroCadastro;
struct ContextoQuadro;

// What a registration quadro tells the user about its periods: when it creates,
// copies or deletes one, and when a period cannot be used yet.
namespace AcoesPeriodoCadastro {

// True, with the notice over `area`, while there is no period or Quadro 1 is not
// complete; false, with the notice taken away, when the quadro may be used.
bool Indisponivel(ContextoQuadro &contexto, QWidget *area, const QDate &periodo);

// What a quadro says when the new period's date already is one of its periods.
struct AvisoPeriodoExistente {
    QString texto = QStringLiteral("PERÍODO JÁ EXISTENTE");
    TipoMensagem tipo = TipoMensagem::Erro;
};

// False (after the quadro's notice) when the date already is a period.
bool Inclui(QWidget *pai, PeriodosQuadroCadastro &periodos, const QDate &data, const AvisoPeriodoExistente &aviso = {});
// A copy that fails leaves nothing and says so; false then, or when the date already is a period.
bool Copia(QWidget *pai, PeriodosQuadroCadastro &periodos, const QDate &data, const AvisoPeriodoExistente &aviso = {});
// Tells when transmitted rows keep the period. A period another station saved since
// `carregadoEm` is refused (ErroConflito), nothing deleted.
void Exclui(QWidget *pai, PeriodosQuadroCadastro &periodos, const QDate &data, const QDateTime &carregadoEm);

} // namespace AcoesPeriodoCadastro

} // namespace kelpa
