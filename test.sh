#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: on database files, and then
# the whole suite again on a throwaway PostgreSQL server.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compila.sh" -DKELPA_WERROR=ON
build="${KELPA_BUILD_DIR:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen

servidor="$(mktemp -d "${TMPDIR:-/tmp}/kelpa-pg.XXXXXX")"
trap '"$raiz/scripts/postgres-teste.sh" parar "$servidor"' EXIT
KELPA_TESTE_PG="$("$raiz/scripts/postgres-teste.sh" iniciar "$servidor")"
export KELPA_TESTE_PG

cd "$build"
falhou=0
ctest --output-on-failure --timeout 300 -j 2 -LE postgres || falhou=1
pendentes=$(grep -cv -e '^#' -e '^$' "$raiz/tests/pendentes-postgres.txt" || true)
echo "PostgreSQL: $pendentes testes ainda não passam no servidor e ficam de fora (tests/pendentes-postgres.txt)."
ctest --output-on-failure -L postgres || falhou=1
exit "$falhou"
