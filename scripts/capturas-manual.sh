#!/usr/bin/env bash
# Takes the manual's pictures from the program itself (on the demo operator, on the
# offscreen platform) into doc/manual/img and writes the pages again with them.
# Run after a build: ./scripts/capturas-manual.sh
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELPA_BUILD_DIR:-$raiz/build}"
testes="$build/bin/kelpa_testes"
[ -x "$testes" ] || testes="$build/tests/kelpa_testes"
mkdir -p "$raiz/doc/manual/img"
(cd "$build" && QT_QPA_PLATFORM=offscreen KELPA_MANUAL_IMG="$raiz/doc/manual/img" \
   "$testes" --gtest_filter='ManualImagens.*')
python3 "$raiz/doc/manual/gera_paginas.py"
echo "Imagens em doc/manual/img; compile de novo para que o programa as leve."
