#pragma once

#include <QString>

class QWidget;

namespace kelpa {

class Erro;

// A save refused because another station saved the same quadro first: the user reads
// why (and who, and when) in the program's error box, and is asked whether to load
// what is stored now. True when the answer is "Sim"; with "Não" the window keeps
// everything typed, and a later save is refused again until it reloads.
bool PerguntaRecarregarAposConflito(const Erro &erro, QWidget *pai);

// The question that follows the message.
QString perguntaRecarregar();

} // namespace kelpa
