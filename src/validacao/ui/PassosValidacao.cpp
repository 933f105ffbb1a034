/*
 * Thin modal wrappers that the main window and the sending dialogs call, so they need no
 * validation dialog types. Each one builds its window on the stack, runs it with exec and returns
 * when it closes.
 */
#include "PassosValidacao.h"

#include "TfrmAvisoValidPlnContas.h"
#include "TfrmErrosValidacao.h"
#include "TfrmValida_Dados.h"
#include "app/banco/ErroBanco.h"
#include "validacao/GravacaoConstatacoes.h"

namespace kelpa {

bool ExecutaValidacao(const QSqlDatabase &db, const QString &codOper, bool operadoraDePlanos, QWidget *pai,
                      AbreConstatacaoFn abre)
{
    TfrmValida_Dados janela(db, codOper, operadoraDePlanos, pai);
    janela.setAbreConstatacao(std::move(abre));
    janela.exec();
    // A run that failed, or whose findings could not be read back, counts as closed sending.
    if (!janela.resultado().concluida)
        return false;
    try {
        // The gate is read after the window closes, because runs started again from inside the
        // window may have changed it. A read failure also counts as closed.
        return GravacaoConstatacoes::envioLiberado(db, codOper);
    } catch (const ErroBanco &) {
        return false;
    }
}

void MostraAvisoPlanoContas(const QSqlDatabase &db, const QString &codOper, QWidget *pai)
{
    TfrmAvisoValidPlnContas aviso(db, pai);
    aviso.setCodOper(codOper);
    aviso.exec();
}

void MostraErrosValidacao(QWidget *pai)
{
    TfrmErrosValidacao aviso(pai);
    aviso.exec();
}

} // namespace kelpa
