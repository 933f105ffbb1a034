/*
 * Tells the user why a save conflicted, then asks whether to reload what is stored.
 */
#include "ConflitoGravacao.h"

#include "MensagemDlg.h"
#include "plataforma/Erro.h"

namespace kelpa {

QString perguntaRecarregar()
{
    return QStringLiteral("Deseja carregar os dados gravados pela outra estação?\r"
                          "O que foi digitado e não gravado neste quadro será perdido.");
}

bool PerguntaRecarregarAposConflito(const Erro &erro, QWidget *pai)
{
    // The error box comes first, so the question is read after the reason.
    MostraErro(erro, pai);
    return Confirma(perguntaRecarregar(), pai);
}

} // namespace kelpa
