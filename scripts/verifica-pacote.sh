#!/usr/bin/env bash
# CI: builds the Debian package from the build folder and checks it: lintian without
# errors, the desktop entry and the AppStream data valid, and the package unpacked
# into a scratch root where kelpa-cli tells its version and makes and validates the
# demo database. Reuses build/ (the tests built it), so it stays within a minute or two.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELPA_BUILD_DIR:-$raiz/build}"
inicio=$SECONDS
"$raiz/scripts/dependencias-pacote-ci.sh"
"$raiz/scripts/compila.sh"

pacotes="$build/pacote-deb"
rm -rf "$pacotes"
mkdir -p "$pacotes"
(cd "$build" && cpack -G DEB -B "$pacotes" > "$pacotes/cpack.log") || { cat "$pacotes/cpack.log"; exit 1; }
deb="$(ls "$pacotes"/*.deb)"
echo "pacote: $deb"

# lintian: errors fail the check; warnings are shown.
lintian --no-tag-display-limit --suppress-tags-from-file /dev/null "$deb" > "$pacotes/lintian.txt" || true
cat "$pacotes/lintian.txt"
if grep -q '^E:' "$pacotes/lintian.txt"; then
  echo "lintian encontrou erros" >&2
  exit 1
fi

raiz_teste="$(mktemp -d)"
trap 'rm -rf "$raiz_teste"' EXIT
dpkg -x "$deb" "$raiz_teste"
desktop-file-validate "$raiz_teste/usr/share/applications/kelpa.desktop"
appstreamcli validate --no-net "$raiz_teste/usr/share/metainfo/br.gov.qor.kelpa.metainfo.xml"

cli="$raiz_teste/usr/bin/kelpa-cli"
versao="$("$cli" --version)"
echo "$versao"
[ "$versao" = "kelpa-cli $(sed -n 's/.*versaoPrograma() { return QStringLiteral("\([0-9.]*\)").*/\1/p' "$raiz/src/app/Versao.h")" ]
home_teste="$raiz_teste/home"
mkdir -p "$home_teste"
# The definitions come from /usr/share/kelpa of the package: init finds them there.
"$cli" --home "$home_teste" init --demo 2> "$raiz_teste/init.err"
cat "$raiz_teste/init.err" >&2
if grep -q 'Expt_Kelpa.dat' "$raiz_teste/init.err"; then
  echo "o programa instalado não encontra Expt_Kelpa.dat em share/kelpa" >&2
  exit 1
fi
"$cli" --home "$home_teste" validate --format json > "$raiz_teste/validacao.json"
echo "verificação do pacote concluída em $((SECONDS - inicio)) s"
