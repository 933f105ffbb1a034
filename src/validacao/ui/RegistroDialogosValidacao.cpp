/*
 * Maps each validation window's object name to a factory that builds it from the work state and
 * the connection, so the program's dialog list can create it by name. Only the validation window
 * takes the operator and modality from the state; the chart-of-accounts notice takes just the
 * database.
 */
#include "RegistroDialogosValidacao.h"

#include "TfrmValida_Dados.h"
#include "TfrmAviso_Validacao.h"
#include "TfrmErrosValidacao.h"
#include "TfrmAvisoValidPlnContas.h"

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/RegistroDialogos.h"

namespace kelpa {

void registrarDialogosValidacao()
{
    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmValida_Dados"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        // Building this window runs the validation at once, because its constructor calls
        // executarValidacao.
        return new TfrmValida_Dados(d.db(), e.codOper(), e.operadoraDePlanos(), pai);
    });
    R::registrar(QStringLiteral("frmAviso_Validacao"), [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new TfrmAviso_Validacao(pai); });
    R::registrar(QStringLiteral("frmErrosValidacao"), [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new TfrmErrosValidacao(pai); });
    R::registrar(QStringLiteral("frmAvisoValidPlnContas"),
                 [](EstadoTrabalho &, DtConexao &d, QWidget *pai) { return new TfrmAvisoValidPlnContas(d.db(), pai); });
}

} // namespace kelpa
