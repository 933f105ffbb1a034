# shellcheck shell=bash disable=SC2034,SC2154  # variables shared with the scripts that source this
# What the kill harnesses share, sourced by matar-tarefas.sh and matar-tarefas-servidor.sh:
# where the build is, their options, the clock, the kills at random moments and the
# judgement of the state a kill left. The sourcing script defines `executar TAREFA`
# (starts the job in the background, its pid in $pid), `despejo BASE [sem-validacao]`
# and `validacao_interrompida BASE`; it may define `guardar_caso` to keep a failed case.

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KELPA_BUILD_DIR:-$raiz/build}"
cli="$build/bin/kelpa-cli"

# ler_opcoes MORTES LIMITE MORTES_LONGO "$@": the kills a job and the time bound in
# seconds (0: none), as the command line changes them; sets mortes, limite, semente.
ler_opcoes() {
  mortes=$1
  limite=$2
  local longo=$3
  shift 3
  semente=$$
  while [ $# -gt 0 ]; do
    case "$1" in
      --longo) mortes=$longo; limite=0 ;;
      --mortes) mortes="$2"; shift ;;
      --limite) limite="$2"; shift ;;
      --semente) semente="$2"; shift ;;
      *) echo "uso: $0 [--longo] [--mortes N] [--limite SEGUNDOS] [--semente N]" >&2; exit 2 ;;
    esac
    shift
  done
}

# From here the time bound runs and the kills and failures are counted.
iniciar_contagem() {
  RANDOM=$semente
  inicio=$SECONDS
  total_mortes=0
  falhas=0
  export QT_QPA_PLATFORM=offscreen
}

falha() { # reason; of the kill $rodada of $tarefa
  falhas=$((falhas + 1))
  echo "FALHA [$tarefa #$rodada]: $*" >&2
  if declare -F guardar_caso >/dev/null; then guardar_caso; fi
}

# rodar_inteira TAREFA: a complete run, whose exit code goes in $rc and whose time in
# microseconds ($duracao) bounds the kill moments.
rodar_inteira() {
  local t0
  t0=$(date +%s%N)
  executar "$1"
  wait "$pid"
  rc=$?
  duracao=$(( ($(date +%s%N) - t0) / 1000 ))
}

# True, and said, once the time bound is spent.
limite_atingido() {
  [ "$limite" -gt 0 ] && [ $((SECONDS - inicio)) -ge "$limite" ] || return 1
  echo "limite de ${limite}s atingido" >&2
}

# matar TAREFA: starts the job and kills it at a moment anywhere in a complete run (a
# little past it, so that some runs end first).
matar() {
  local atraso
  executar "$1"
  atraso=$(( (RANDOM * 32768 + RANDOM) % (duracao * 11 / 10 + 1) ))
  sleep "$((atraso / 1000000)).$(printf '%06d' $((atraso % 1000000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  total_mortes=$((total_mortes + 1))
}

# conferir_estado DESPEJO BASE: what the killed job left must be the state before it
# ($antes) or after it ($depois). A validation stopped midway leaves its own blocking
# finding ("not concluded") in place of the findings, by design: sending stays closed;
# the rest of the data is then compared without the findings.
conferir_estado() {
  local agora=$1
  if [ "$agora" != "$antes" ] && [ "$agora" != "$depois" ] && validacao_interrompida "$2"; then
    agora=$(despejo "$2" sem-validacao)
    [ "$agora" = "$antes_sem" ] || [ "$agora" = "$depois_sem" ] || falha "a base não é o estado anterior nem o posterior ($agora)"
  else
    [ "$agora" = "$antes" ] || [ "$agora" = "$depois" ] || falha "a base não é o estado anterior nem o posterior ($agora)"
  fi
}
