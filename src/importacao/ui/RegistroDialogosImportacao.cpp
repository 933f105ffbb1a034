/*
 * Registers "frmImportaBalancete" with RegistroDialogos, whose factory builds the import dialog
 * from the connection's database and the work state's operator code.
 */
#include "RegistroDialogosImportacao.h"

#include "TfrmImportaBalancete.h"

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/RegistroDialogos.h"

namespace kelpa {

void registrarDialogosImportacao()
{
    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmImportaBalancete"),
                 [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) { return new TfrmImportaBalancete(d.db(), e.codOper(), pai); });
}

} // namespace kelpa
