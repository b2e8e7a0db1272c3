#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build and run, when any
# of them is missing; with --tests also those that the tests, benchmarks and
# the real-window check need.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-image-formats-plugins fonts-liberation2 fonts-dejavu-core
      libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us)
if [ "${1:-}" = "--tests" ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils xvfb xauth xdotool imagemagick)
fi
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
