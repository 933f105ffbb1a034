#!/usr/bin/env bash
# Takes the screenshots of the package's AppStream data from the program itself (on the
# demo operator, on the offscreen platform) into empacotamento/capturas: the main window
# with the operator's state, Quadro 11 and the analysis of the quarters. The metainfo
# names them under KELPA_URL_CAPTURAS (a CMake option), where they are published.
# Run after a build: ./scripts/capturas-appstream.sh
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELPA_BUILD_DIR:-$raiz/build}"
testes="$build/bin/kelpa_testes"
[ -x "$testes" ] || testes="$build/tests/kelpa_testes"
destino="$raiz/empacotamento/capturas"
mkdir -p "$destino"
(cd "$build" && QT_QPA_PLATFORM=offscreen KELPA_APPSTREAM_IMG="$destino" \
   "$testes" --gtest_filter='CapturasAppStream.*')
for nome in janela-principal quadro-ativo analise; do
  [ -s "$destino/$nome.png" ] || { echo "faltou a captura $nome.png" >&2; exit 1; }
done
echo "Capturas em empacotamento/capturas; publique-as em KELPA_URL_CAPTURAS."
