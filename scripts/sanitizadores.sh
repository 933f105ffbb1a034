#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of their own, and runs every test there.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELPA_SAN_BUILD_DIR:-$raiz/build-san}"
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 and line tables only: the sanitizers need little optimisation to be quick, and the
# build, which CI pays for on every run, is much faster; the benchmarks are not run here.
KELPA_BUILD_DIR="$build" "$raiz/scripts/compila.sh" -DKELPA_SANITIZE=ON -DKELPA_WERROR=ON -DKELPA_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "${lancador[@]}"
# Qt keeps some allocations for the life of the process: leaks are not what this run looks for.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The server run belongs to test.sh (which starts the cluster); here every test runs on files.
ctest --output-on-failure --timeout 900 -j 2 -LE postgres
