/*
 * Wraps PeriodosQuadroCadastro's create, copy and delete of periods with the message boxes the
 * registration quadros show, and decides whether a quadro can be used yet. Each action tells the
 * user its own outcome, so callers only need the returned flag.
 */
#include "AcoesPeriodoCadastro.h"

#include "quadros/cadastro/PeriodosQuadroCadastro.h"

#include "quadros/base/ui/ContextoQuadro.h"

#include "app/ServicosOperadora.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"

namespace kelpa::AcoesPeriodoCadastro {

namespace {
void periodoExistente(QWidget *pai, const AvisoPeriodoExistente &aviso)
{
    MensagemDlg(aviso.texto, aviso.tipo, BotaoMensagem::Ok, {}, {}, pai);
}
} // namespace

bool Indisponivel(ContextoQuadro &contexto, QWidget *area, const QDate &periodo)
{
    // An invalid date short-circuits, so ServicosOperadora is not queried.
    const bool indisponivel = !periodo.isValid() || !ServicosOperadora(contexto.db(), contexto.codOper()).CadastroCompleto();
    // exibeAviso is optional. A null area with an empty text takes an earlier notice away.
    if (contexto.exibeAviso)
        contexto.exibeAviso(indisponivel ? area : nullptr,
                            indisponivel ? QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro.")
                                         : QString());
    return indisponivel;
}

bool Inclui(QWidget *pai, PeriodosQuadroCadastro &periodos, const QDate &data, const AvisoPeriodoExistente &aviso)
{
    if (periodos.incluiPeriodo(data))
        return true;
    periodoExistente(pai, aviso);
    return false;
}

bool Copia(QWidget *pai, PeriodosQuadroCadastro &periodos, const QDate &data, const AvisoPeriodoExistente &aviso)
{
    try {
        if (periodos.copiaPeriodo(data))
            return true;
        periodoExistente(pai, aviso);
    } catch (const ErroBanco &e) {
        MensagemDlg(QStringLiteral("Não foi possível copiar os dados do período anterior; o novo período não foi criado.\r")
                        + e.textoCompleto(),
                    TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, pai);
    }
    return false;
}

void Exclui(QWidget *pai, PeriodosQuadroCadastro &periodos, const QDate &data, const QDateTime &carregadoEm)
{
    // A false answer is read as transmitted data keeping the period. Exceptions from
    // excluiPeriodo, such as a conflict, are not caught here.
    if (!periodos.excluiPeriodo(data, carregadoEm))
        MensagemDlg(QStringLiteral("O período tem dados já transmitidos e não foi excluído."), TipoMensagem::Cuidado, BotaoMensagem::Ok,
                    {}, {}, pai);
}

} // namespace kelpa::AcoesPeriodoCadastro
