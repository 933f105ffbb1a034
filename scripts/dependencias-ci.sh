#!/usr/bin/env bash
# What CI needs beyond scripts/dependencias.sh: clang and its libFuzzer runtime for
# the fuzzing harnesses. Does nothing when they are there.
set -euo pipefail
pacotes=(clang libclang-rt-14-dev)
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
