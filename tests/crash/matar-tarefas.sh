#!/usr/bin/env bash
# Kills every kelpa-cli job that writes (SIGKILL, at random moments) and checks what
# it leaves: the database passes integrity_check and holds exactly the state before
# or the state after the job (sorted dumps compared), no output is partial, and no
# temporary or parameter file outlives the next start.
#
#   tests/crash/matar-tarefas.sh [--longo] [--mortes N] [--limite SEGUNDOS] [--semente N]
#
# Default (CI): 40 kills a job, at most 180 s in all. --longo: 500 a job, no time bound.
# Needs the build (KELPA_BUILD_DIR, default build/) and the sqlite3 and gzip commands.
# Exit 0 when every check held; 1 and the failures listed otherwise.
set -uo pipefail

# shellcheck source=matar-comum.sh
. "$(dirname "${BASH_SOURCE[0]}")/matar-comum.sh"
vtx="$build/ferramentas/vtx-simulado/vtx-simulado"
ler_opcoes 40 180 500 "$@"
for f in "$cli" "$vtx" "$build/bin/Expt_Kelpa.dat"; do
  [ -e "$f" ] || { echo "falta $f: compile antes" >&2; exit 2; }
done
command -v sqlite3 >/dev/null && command -v gzip >/dev/null || { echo "faltam sqlite3 ou gzip" >&2; exit 2; }

trabalho="$(mktemp -d "${TMPDIR:-/tmp}/kelpa-crash.XXXXXX")"
trap 'rm -rf "$trabalho"' EXIT
iniciar_contagem

# A failed case is kept for a look.
guardar_caso() {
  mkdir -p "$trabalho-falhas" && cp -r "$caso" "$trabalho-falhas/$tarefa-$rodada" 2>/dev/null || true
}

despejo() { # $1 database [sem-validacao]
  local texto
  texto=$(sqlite3 "$1" .dump 2>&1) || { echo "erro: ${texto:0:200}"; return; }
  [ "${2:-}" = sem-validacao ] && texto=$(grep -v '^INSERT INTO VALIDACAO ' <<<"$texto")
  # A quadro's version row carries the moment of its save: two runs a second apart
  # leave the same data.
  texto=$(sed -E "s/^(INSERT INTO TB_VERSAO_QUADRO VALUES\(.*),'[0-9T: -]+'\);$/\1,'<momento>');/" <<<"$texto")
  LC_ALL=C sort <<<"$texto" | md5sum | cut -c1-32
}
validacao_interrompida() { # the findings are the one "not concluded" finding
  [ "$(sqlite3 "$1" "SELECT COUNT(*), SUM(DE_VLDC_TEXT_UM LIKE 'A validação dos dados não foi concluída%') FROM VALIDACAO" 2>/dev/null)" = "1|1" ]
}
integro() { [ "$(sqlite3 "$1" 'PRAGMA integrity_check' 2>&1)" = "ok" ]; }

# --- the starting states -------------------------------------------------------
modelo="$trabalho/modelo"
mkdir -p "$modelo/home" "$modelo/base" "$modelo/copias" "$modelo/vtx"
cp "$build/bin/Expt_Kelpa.dat" "$modelo/home/"
cp "$vtx" "$modelo/vtx/VTX"
XDG_RUNTIME_DIR="$trabalho" TMPDIR="$trabalho" "$cli" --home "$modelo/home" --dir "$modelo/base" init --demo >/dev/null || exit 2
XDG_RUNTIME_DIR="$trabalho" TMPDIR="$trabalho" "$cli" --home "$modelo/home" --dir "$modelo/base" backup --target "$modelo/copias" >/dev/null || exit 2
backup="$(ls "$modelo/copias"/*.BKP)"
# A backup of another state (an operator more), so that a restore changes the database.
mkdir -p "$modelo/outra"
cp "$modelo/base/Kelpa.db" "$modelo/outra/"
sqlite3 "$modelo/outra/Kelpa.db" "INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')"
XDG_RUNTIME_DIR="$trabalho" TMPDIR="$trabalho" "$cli" --dir "$modelo/outra" backup --target "$modelo/outra" >/dev/null || exit 2
backup_outro="$(ls "$modelo/outra"/*.BKP)"

# Older versions, built from the test fixtures as the tests build them.
fixturas="$raiz/tests/fixtures/esquema"
versoes=("anterior:anterior_3_0_0:dados_anterior_3_0_0" "3.0.1:versao_3_0_1:dados_3_0_1"
         "3.0.4:versao_3_0_4:dados_3_0_4" "3.1.0:versao_3_1_0:" "4.0.0:versao_4_0_0:dados_4_0_0")
esquemas=()
dados=()
for v in "${versoes[@]}"; do
  IFS=: read -r nome esquema dado <<<"$v"
  esquemas+=("$fixturas/$esquema.sql")
  [ -n "$dado" ] && dados+=("$fixturas/$dado.sql")
  mkdir -p "$modelo/v-$nome"
  cat "${esquemas[@]}" "${dados[@]}" | sqlite3 "$modelo/v-$nome/Kelpa.db" || exit 2
done

# Each job: its name, the database it starts from, the command (run in $caso).
tarefas=(init upgrade-anterior upgrade-3.0.1 upgrade-3.0.4 upgrade-3.1.0 upgrade-4.0.0 export submission backup restore transmit)
[ -n "${KELPA_CRASH_TAREFAS:-}" ] && read -r -a tarefas <<<"$KELPA_CRASH_TAREFAS"

preparar() { # $1 job → fills $caso
  caso="$trabalho/caso"
  rm -rf "$caso"
  mkdir -p "$caso/home" "$caso/base" "$caso/rt" "$caso/tmp" "$caso/saida" "$caso/vtx"
  chmod 700 "$caso/rt"
  cp "$modelo/home/Expt_Kelpa.dat" "$caso/home/"
  cp "$modelo/vtx/VTX" "$caso/vtx/VTX"
  case "$1" in
    init) ;;
    upgrade-*) cp "$modelo/v-${1#upgrade-}/Kelpa.db" "$caso/base/" ;;
    *) cp "$modelo/base/Kelpa.db" "$caso/base/" ;;
  esac
}

comando() { # $1 job
  local g=(--home "$caso/home" --dir "$caso/base")
  case "$1" in
    init) echo "${g[@]} init --demo" ;;
    upgrade-*) echo "${g[@]} upgrade" ;;
    export) echo "${g[@]} export --operator 345678 --out $caso/saida/envio.dip" ;;
    submission) echo "${g[@]} submission --operator 345678 --target $caso/saida" ;;
    backup) echo "${g[@]} backup --target $caso/saida" ;;
    restore) echo "${g[@]} restore --force --file $backup_outro" ;;
    transmit) echo "${g[@]} transmit --operator 345678" ;;
  esac
}

executar() { # $1 job; runs in the background, its own pid in $pid
  # shellcheck disable=SC2046
  XDG_RUNTIME_DIR="$caso/rt" TMPDIR="$caso/tmp" KELPA_VTX_PATH="$caso/vtx/VTX" \
    "$cli" $(comando "$1") >"$caso/out" 2>"$caso/err" <<<"segredo" &
  pid=$!
}

# Output as a complete run leaves it, for the comparison.
saida_completa() { # $1 job
  case "$1" in
    export) [ ! -e "$caso/saida/envio.dip" ] || cmp -s "$caso/saida/envio.dip" "$ref_saida" || echo "envio.dip parcial" ;;
    submission|backup)
      for f in "$caso/saida"/*; do
        [ -e "$f" ] || continue
        case "$f" in
          *.diz|*.BKP) gzip -t "$f" 2>/dev/null || echo "$(basename "$f") parcial" ;;
          */OPERADORA.COD) cmp -s "$f" "$ref_saida" || echo "OPERADORA.COD parcial" ;;
          *) echo "arquivo inesperado: $(basename "$f")" ;;
        esac
      done ;;
  esac
}

for tarefa in "${tarefas[@]}"; do
  # A complete run first: its time bounds the kill moments, its state is "after".
  rodada=0
  preparar "$tarefa"
  antes=$( [ -e "$caso/base/Kelpa.db" ] && despejo "$caso/base/Kelpa.db" || echo ausente)
  antes_sem=$( [ -e "$caso/base/Kelpa.db" ] && despejo "$caso/base/Kelpa.db" sem-validacao || echo ausente)
  rodar_inteira "$tarefa"
  [ "$rc" -eq 0 ] || { echo "a tarefa $tarefa falhou sem ser morta (saída $rc): $(cat "$caso/err")" >&2; exit 2; }
  depois=$(despejo "$caso/base/Kelpa.db")
  depois_sem=$(despejo "$caso/base/Kelpa.db" sem-validacao)
  ref_saida="$trabalho/ref-$tarefa"
  case "$tarefa" in
    export) cp "$caso/saida/envio.dip" "$ref_saida" ;;
    submission) cp "$caso/saida/OPERADORA.COD" "$ref_saida" ;;
  esac

  for ((rodada = 1; rodada <= mortes; rodada++)); do
    limite_atingido && break 2
    preparar "$tarefa"
    matar "$tarefa"

    db="$caso/base/Kelpa.db"
    if [ -e "$db" ]; then
      integro "$db" || falha "integrity_check: $(sqlite3 "$db" 'PRAGMA integrity_check' 2>&1 | head -3)"
      agora=$(despejo "$db")
      if [ "${tarefa%%-*}" = upgrade ] && [ "$agora" != "$antes" ] && [ "$agora" != "$depois" ]; then
        # The upgrade goes in steps, each whole: run again, it must end where a
        # complete run ends.
        XDG_RUNTIME_DIR="$caso/rt" TMPDIR="$caso/tmp" "$cli" --dir "$caso/base" upgrade >/dev/null 2>&1 \
          || falha "a atualização não termina depois de interrompida"
        agora=$(despejo "$db")
      fi
      conferir_estado "$agora" "$db"
    elif [ "$antes" != ausente ]; then
      falha "a base de dados desapareceu"
    fi
    parcial=$(saida_completa "$tarefa")
    [ -z "$parcial" ] || falha "$parcial"

    # The next start sweeps what the dead run left; then nothing may remain.
    XDG_RUNTIME_DIR="$caso/rt" TMPDIR="$caso/tmp" "$cli" --home "$caso/home" --dir "$caso/base" info >/dev/null 2>&1
    sobras=$(find "$caso/rt" "$caso/tmp" "$caso/home" "$caso/base" -mindepth 1 \
               ! -name Kelpa.db ! -name Kelpa.ini ! -name Expt_Kelpa.dat ! -name 'Kelpa.db.antes-da-restauracao-*' \
               ! -name 'Kelpa.db-journal' 2>/dev/null)
    [ -z "$sobras" ] || falha "sobras: $sobras"
    find "$caso" -name '*.par' | grep -q . && falha "arquivo de parâmetros deixado"
  done
  echo "$tarefa: $((rodada - 1)) mortes" >&2
done

echo "Mortes: $total_mortes; falhas: $falhas; ${SECONDS}s; semente $semente"
[ "$falhas" -eq 0 ]
