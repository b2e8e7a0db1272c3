#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build and run, when any
# of them is missing; with --tests also those that the tests, benchmarks and
# the real-window check need.
set -euo pipefail
cd "$(dirname "$0")/.."
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-image-formats-plugins qt6-svg-dev fonts-liberation2 fonts-dejavu-core
      libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us pkgconf openclipart-svg
      # libcups: the editor asks the print system itself, with a short
      # timeout, for the default printer and for the answer to each job.
      libcups2-dev
      # The system's JPEG library, which decodes colour photos into 32-bit rows.
      libjpeg62-turbo-dev)
if [ "${1:-}" = "--tests" ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils xvfb xauth xdotool x11-utils imagemagick openbox python3
         # Independent readers the clip-art tests compare the player with.
         libwmf-bin librsvg2-bin
         # The printing tests start a print system of their own with a PDF
         # queue (never the machine's service).
         cups printer-driver-cups-pdf)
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

# The rhyme dictionary is made from the CMU pronouncing dictionary of the
# package festlex-cmu, which depends on a speech synthesiser: unpack it into
# build/deps without installing it.
cmu_file=usr/share/festival/dicts/cmu/cmudict-0.4.out
cmu_dir=build/deps/festlex-cmu
if [ ! -f "/$cmu_file" ] && [ ! -f "$cmu_dir/$cmu_file" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  mkdir -p build/deps
  if ! (cd build/deps && apt-get download -qq festlex-cmu 2>/dev/null); then
    $sudo apt-get update -qq
    (cd build/deps && apt-get download -qq festlex-cmu)
  fi
  dpkg-deb -x build/deps/festlex-cmu_*.deb "$cmu_dir"
fi
