#!/usr/bin/env bash
# What CI's package check needs beyond scripts/dependencias.sh: lintian, the desktop
# file and AppStream validators, and Qt's SVG module for the icon's PNG sizes. Does
# nothing when they are there.
set -euo pipefail
pacotes=(lintian desktop-file-utils appstream qt6-svg-dev dpkg-dev)
faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
[ ${#faltando[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${faltando[@]}"
