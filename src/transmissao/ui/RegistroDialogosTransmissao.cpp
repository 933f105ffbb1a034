/*
 * Registers two dialog factories under their object names. Each factory builds its window from the
 * connection's database and the work state's operator code, with the given parent.
 */
#include "RegistroDialogosTransmissao.h"

#include "TfrmAvisoTransmissao.h"
#include "TfrmTransmitirInternet.h"

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/RegistroDialogos.h"

namespace kelpa {

void registrarDialogosTransmissao()
{
    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmAvisoTransmissao"),
                 [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) { return new TfrmAvisoTransmissao(d.db(), e.codOper(), pai); });
    R::registrar(QStringLiteral("frmTransmitirInternet"),
                 [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) { return new TfrmTransmitirInternet(d.db(), e.codOper(), pai); });
}

} // namespace kelpa
