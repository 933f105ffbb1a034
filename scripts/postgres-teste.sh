#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: its own data directory and Unix socket
# inside a directory it is given, no TCP, started through the `postgres` user when run
# as root.
#   postgres-teste.sh iniciar DIR   -> starts it and prints the connection URI
#   postgres-teste.sh parar DIR     -> stops it (nothing to do when it is not running)
# It does not wait for the disk (fsync off), which the tests do not need; with
# KELPA_PG_DURAVEL=1 it does, as a real server does (what a benchmark compares with a
# database file, which always waits for its disk).
set -euo pipefail

acao="${1:-}"
dir="${2:-}"
[ -n "$acao" ] && [ -n "$dir" ] || { echo "uso: $0 iniciar|parar DIRETORIO" >&2; exit 2; }

bin="${KELPA_PG_BIN:-}"
if [ -z "$bin" ]; then
  bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
fi
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL não encontrado (pacote postgresql)." >&2; exit 1; }

como_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$acao" in
  iniciar)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    chmod 700 "$dir"
    como_postgres "$bin/initdb" -D "$dir/dados" -U postgres -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    # One role must give a password, so that the program's question for it is tested.
    sed -i '1i local all kelpa_senha scram-sha-256' "$dir/dados/pg_hba.conf"
    # The socket's name carries the port: any free number keeps two clusters apart.
    porta="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    duravel="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    [ "${KELPA_PG_DURAVEL:-}" = 1 ] && duravel=""
    como_postgres "$bin/pg_ctl" -D "$dir/dados" -l "$dir/servidor.log" -w -t 60 \
      -o "-k $dir -p $porta -c listen_addresses='' $duravel -c max_connections=200" \
      start >/dev/null || { cat "$dir/servidor.log" >&2; exit 1; }
    # The socket directory is the cluster's; the tests (root) need to reach it.
    chmod 755 "$dir"
    echo "postgresql://postgres@localhost:$porta/postgres?host=$dir"
    ;;
  parar)
    if [ -f "$dir/dados/postmaster.pid" ]; then
      como_postgres "$bin/pg_ctl" -D "$dir/dados" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "uso: $0 iniciar|parar DIRETORIO" >&2
    exit 2
    ;;
esac
