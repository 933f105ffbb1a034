#!/usr/bin/env bash
# The kill harness on a server database: every kelpa-cli job that writes to a
# PostgreSQL database (creation with the demo, restore, validation, copy into the
# server, a backup of the server) is killed with SIGKILL at random moments, and the
# database must then hold exactly the state before or the state after the job (sorted
# data dumps compared): nothing committed is lost, nothing half-saved remains; a backup
# folder holds only whole backups.
#
#   tests/crash/matar-tarefas-servidor.sh [--longo] [--mortes N] [--limite SEGUNDOS] [--semente N]
#
# The server: KELPA_TESTE_PG, or a throwaway cluster of its own (scripts/postgres-teste.sh;
# skipped, exit 0, when PostgreSQL is not installed). Default (CI): 12 kills a job, at
# most 45 s in all. --longo: 200 a job, no time bound.
# Exit 0 when every check held; 1 and the failures listed otherwise.
set -uo pipefail

# shellcheck source=matar-comum.sh
. "$(dirname "${BASH_SOURCE[0]}")/matar-comum.sh"
ler_opcoes 12 45 200 "$@"
[ -x "$cli" ] && [ -e "$build/bin/Expt_Kelpa.dat" ] || { echo "falta $cli: compile antes" >&2; exit 2; }

trabalho="$(mktemp -d "${TMPDIR:-/tmp}/kelpa-crash-pg.XXXXXX")"
cluster=""
encerrar() {
  [ -n "$cluster" ] && "$raiz/scripts/postgres-teste.sh" parar "$cluster"
  rm -rf "$trabalho"
}
trap encerrar EXIT
servidor="${KELPA_TESTE_PG:-}"
if [ -z "$servidor" ]; then
  # Beside the work folder, not in it: the server's own user must reach it.
  cluster="$(mktemp -d "${TMPDIR:-/tmp}/kelpa-crash-pg-servidor.XXXXXX")"
  if ! servidor="$("$raiz/scripts/postgres-teste.sh" iniciar "$cluster" 2>"$trabalho/pg.err")"; then
    "$raiz/scripts/postgres-teste.sh" parar "$cluster"
    echo "PostgreSQL indisponível: harness do servidor não executado ($(head -1 "$trabalho/pg.err"))" >&2
    cluster=""
    exit 0
  fi
fi
pgbin="${KELPA_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}"
command -v psql >/dev/null || PATH="$pgbin:$PATH"

iniciar_contagem

# The URI of database $1 on the same server.
uri() { sed -E "s#^(postgresql://[^/]*)/[^?]*#\1/$1#" <<<"$servidor"; }
admin() { psql -X -q -v ON_ERROR_STOP=1 -d "$servidor" -c "$1" >/dev/null; }

# The tables and every row of them, sorted: equal for equal data whatever order the
# rows are stored in. A sequence's position is left out: the server never takes back
# the numbers a rolled-back transaction drew, and they are no data. So are the random
# keys newer pg_dump versions mark each dump with (\restrict, \unrestrict).
despejo() { # $1 database [sem-validacao]
  local texto
  texto=$(pg_dump -d "$(uri "$1")" --inserts --no-owner --no-comments 2>&1) || { echo "erro: ${texto:0:200}"; return; }
  texto=$(grep -v -e '^--' -e '^$' -e 'pg_catalog.setval' -e '^.restrict ' -e '^.unrestrict ' <<<"$texto")
  [ "${2:-}" = sem-validacao ] && texto=$(grep -vi '^INSERT INTO [a-z_.]*validacao ' <<<"$texto")
  # A quadro's version row carries the moment of its save: two runs a second apart
  # leave the same data.
  texto=$(sed -E "s/^(INSERT INTO [a-z_.]*versao_quadro VALUES ?\(.*), ?'[0-9T: -]+'\);$/\1, '<momento>');/I" <<<"$texto")
  LC_ALL=C sort <<<"$texto" | md5sum | cut -c1-32
}
validacao_interrompida() { # the findings are the one "not concluded" finding
  [ "$(psql -X -A -t -d "$(uri "$1")" -c "SELECT COUNT(*) || '|' || SUM(CASE WHEN DE_VLDC_TEXT_UM LIKE 'A validação dos dados não foi concluída%' THEN 1 ELSE 0 END) FROM VALIDACAO" 2>/dev/null)" = "1|1" ]
}

# --- the starting states -------------------------------------------------------
modelo="$trabalho/modelo"
mkdir -p "$modelo/home" "$modelo/base" "$modelo/copias" "$modelo/outra"
cp "$build/bin/Expt_Kelpa.dat" "$modelo/home/"
XDG_RUNTIME_DIR="$trabalho" TMPDIR="$trabalho" "$cli" --home "$modelo/home" --dir "$modelo/base" init --demo >/dev/null || exit 2
cp "$modelo/base/Kelpa.db" "$modelo/outra/"
sqlite3 "$modelo/outra/Kelpa.db" "INSERT INTO OPERADORAS (CD_OPER) VALUES ('111111')" || exit 2
XDG_RUNTIME_DIR="$trabalho" TMPDIR="$trabalho" "$cli" --dir "$modelo/outra" backup --target "$modelo/copias" >/dev/null || exit 2
backup_outro="$(ls "$modelo/copias"/*.BKP)"
# On the server: an empty database, and one with the demo.
prefixo="kelpa_crash_$$"
admin "DROP DATABASE IF EXISTS ${prefixo}_vazia" && admin "CREATE DATABASE ${prefixo}_vazia" || exit 2
admin "DROP DATABASE IF EXISTS ${prefixo}_demo" && admin "CREATE DATABASE ${prefixo}_demo" || exit 2
XDG_RUNTIME_DIR="$trabalho" TMPDIR="$trabalho" "$cli" --home "$modelo/home" --db "$(uri "${prefixo}_demo")" init --demo >/dev/null || exit 2
# Without findings yet, so that a validation run changes the database.
psql -X -q -d "$(uri "${prefixo}_demo")" -c "DELETE FROM VALIDACAO" >/dev/null || exit 2
caso="${prefixo}_caso"
trap 'admin "DROP DATABASE IF EXISTS $caso WITH (FORCE)"; admin "DROP DATABASE IF EXISTS ${prefixo}_vazia"; admin "DROP DATABASE IF EXISTS ${prefixo}_demo"; encerrar' EXIT

tarefas=(init restore validate copy backup)
[ -n "${KELPA_CRASH_TAREFAS:-}" ] && read -r -a tarefas <<<"$KELPA_CRASH_TAREFAS"

preparar() { # $1 job: a fresh copy of its starting database as $caso
  admin "DROP DATABASE IF EXISTS $caso WITH (FORCE)"
  case "$1" in
    init|copy) admin "CREATE DATABASE $caso TEMPLATE ${prefixo}_vazia" ;;
    *) admin "CREATE DATABASE $caso TEMPLATE ${prefixo}_demo" ;;
  esac
  rm -rf "$trabalho/caso" && mkdir -p "$trabalho/caso/rt" "$trabalho/caso/tmp" "$trabalho/caso/saida" && chmod 700 "$trabalho/caso/rt"
}

comando() { # $1 job
  local b=(--home "$modelo/home" --db "$(uri "$caso")")
  case "$1" in
    init) echo "${b[@]} init --demo" ;;
    restore) echo "${b[@]} restore --force --file $backup_outro" ;;
    validate) echo "${b[@]} validate --operator 345678" ;;
    copy) echo "--dir $modelo/base copy --to $(uri "$caso") --replace" ;;
    backup) echo "${b[@]} backup --target $trabalho/caso/saida" ;;
  esac
}

executar() { # $1 job; runs in the background, its own pid in $pid
  # shellcheck disable=SC2046
  XDG_RUNTIME_DIR="$trabalho/caso/rt" TMPDIR="$trabalho/caso/tmp" "$cli" $(comando "$1") >"$trabalho/caso/out" 2>"$trabalho/caso/err" &
  pid=$!
}

for tarefa in "${tarefas[@]}"; do
  rodada=0
  preparar "$tarefa"
  antes=$(despejo "$caso")
  antes_sem=$(despejo "$caso" sem-validacao)
  rodar_inteira "$tarefa"
  # validate leaves 1 when sending stays closed: that is a result, not a failure.
  [ "$rc" -eq 0 ] || { [ "$tarefa" = validate ] && [ "$rc" -eq 1 ]; } \
    || { echo "a tarefa $tarefa falhou sem ser morta (saída $rc): $(cat "$trabalho/caso/err")" >&2; exit 2; }
  depois=$(despejo "$caso")
  depois_sem=$(despejo "$caso" sem-validacao)
  [ "$antes" != "$depois" ] || [ "$tarefa" = backup ] || echo "aviso: $tarefa não altera a base" >&2

  for ((rodada = 1; rodada <= mortes; rodada++)); do
    limite_atingido && break 2
    preparar "$tarefa"
    matar "$tarefa"
    # The server ends the dead station's transaction when its connection drops; a new
    # session sees only what was committed.
    agora=$(despejo "$caso")
    conferir_estado "$agora" "$caso"
    # A backup killed part-way leaves no .BKP, or a whole one (its own work files, under
    # hidden names, go with the next backup into the folder).
    for f in "$trabalho/caso/saida"/*; do
      [ -e "$f" ] || continue
      case "$f" in
        *.BKP) gzip -t "$f" 2>/dev/null || falha "$(basename "$f") parcial" ;;
        *) falha "arquivo inesperado: $(basename "$f")" ;;
      esac
    done
  done
  echo "$tarefa: $((rodada - 1)) mortes" >&2
done

echo "Servidor: mortes: $total_mortes; falhas: $falhas; ${SECONDS}s; semente $semente"
[ "$falhas" -eq 0 ]
