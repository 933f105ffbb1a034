#!/usr/bin/env bash
# The stations' load test (build/bench/kelpa_carga), short: a file database with 4
# stations, then a server database with 8 (KELPA_TESTE_PG, or a throwaway cluster of
# its own; the server part is skipped when PostgreSQL is not installed).
#
#   scripts/carga.sh [SEGUNDOS]     default 10 per store (CI); 60 is the full run
#
# Exit 0 when both runs held every check (no lost or duplicated row, exports whole,
# kelpa-cli check passing); 1 otherwise.
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELPA_BUILD_DIR:-$raiz/build}"
carga="$build/bench/kelpa_carga"
segundos="${1:-10}"
[ -x "$carga" ] || { echo "falta $carga: compile antes" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
rc=0

echo "== SQLite (arquivo em disco local)"
"$carga" --arquivo --estacoes 4 --segundos "$segundos" || rc=1

echo "== PostgreSQL"
servidor="${KELPA_TESTE_PG:-}"
cluster=""
if [ -z "$servidor" ]; then
  cluster="$(mktemp -d "${TMPDIR:-/tmp}/kelpa-carga-pg.XXXXXX")"
  trap '"$raiz/scripts/postgres-teste.sh" parar "$cluster"' EXIT
  if ! servidor="$("$raiz/scripts/postgres-teste.sh" iniciar "$cluster" 2>/dev/null)"; then
    echo "PostgreSQL indisponível: carga no servidor não executada"
    exit "$rc"
  fi
fi
"$carga" --servidor "$servidor" --estacoes 8 --segundos "$segundos" || rc=1
exit "$rc"
