#include "ValidacaoEnvio.h"

#include "app/Utilitarios.h"
#include "app/banco/ErroBanco.h"
#include "validacao/ValidacaoDados.h"

namespace kelpa {

ValidacaoEnvio validacaoEnvioPadrao(const QSqlDatabase &db, const QString &codOper)
{
    return [db, codOper] {
        // The stored findings alone are not enough: they are emptied at every
        // connection, so after a restart they would open the way unchecked.
        const ResultadoValidacao resultado =
            ValidacaoDados(db, codOper, EhOperadoraDePlanos(codOper)).executar();
        // A run that could not finish (a locked, read-only or outdated database) says
        // nothing about the data: its cause is the answer, not "errors found".
        if (!resultado.concluida)
            throw ErroBanco(resultado.erro);
        return resultado.envioLiberado;
    };
}

} // namespace kelpa
