/*
 * Registers, under the name "frmAnalise", a factory that opens the analysis window on the
 * connection's database and the work state's operator code, parented to the given widget.
 */
#include "RegistroDialogosAnalise.h"

#include "TfrmAnalise.h"

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/RegistroDialogos.h"

namespace kelpa {

void registrarDialogosAnalise()
{
    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmAnalise"),
                 [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) { return new TfrmAnalise(d.db(), e.codOper(), pai); });
}

} // namespace kelpa
