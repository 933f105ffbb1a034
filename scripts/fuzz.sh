#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, their own folder) and runs each for a bounded
# time on its seed corpus in tests/fuzz/corpus. A crash is kept in tests/fuzz/achados
# and fails the run: fix it and keep the input as a regression case in the suite.
#   scripts/fuzz.sh [SEGUNDOS_POR_ALVO]   (default 45)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELPA_FUZZ_BUILD_DIR:-$raiz/build-fuzz}"
segundos="${1:-45}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$raiz/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
flock /tmp/kelpa-build.lock cmake --build "$build" --parallel "${KELPA_JOBS:-2}"
achados="$raiz/tests/fuzz/achados"
mkdir -p "$achados"
falhou=0
for alvo in protocolo ini gzip decifra formato; do
  corpus="$(mktemp -d)"
  cp -r "$raiz/tests/fuzz/corpus/$alvo/." "$corpus/"
  echo "== $alvo (${segundos}s)"
  if ! "$build/fuzz_$alvo" -max_total_time="$segundos" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix="$achados/$alvo-" -print_final_stats=1 "$corpus" 2>"$build/$alvo.log"; then
    falhou=1
    tail -30 "$build/$alvo.log"
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/$alvo.log" | tr '\n' ' '
  echo
  rm -rf "$corpus"
done
exit "$falhou"
