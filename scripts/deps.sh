#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# any of them is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-image-formats-plugins libgtest-dev libgmock-dev
      libbenchmark-dev fonts-liberation2 fonts-dejavu-core poppler-utils
      libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
