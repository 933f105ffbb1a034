/*
 * Registers, under the name "frmGeraArquivo", a factory that builds the file-generation dialog
 * from the connection's database and from the work state's operator code and base folder.
 */
#include "RegistroDialogosExportacao.h"

#include "TfrmGeraArquivo.h"

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/ui/RegistroDialogos.h"

namespace kelpa {

void registrarDialogosExportacao()
{
    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmGeraArquivo"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmGeraArquivo(d.db(), e.codOper(), e.diretorioBase(), pai);
    });
}

} // namespace kelpa
