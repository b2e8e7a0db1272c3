#!/usr/bin/env bash
# Sets up, builds and starts the editor. Arguments are passed to the editor,
# which starts in the caller's folder, so a card named relative to it opens.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
repo=$PWD
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_TESTS=OFF >/dev/null
cmake --build build/release --target vellumore
cd "$here"
exec "$repo/build/release/main/vellumore" "$@"
