#!/usr/bin/env bash
# Sets up, builds and starts the editor. Arguments are passed to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_TESTS=OFF >/dev/null
cmake --build build/release --target vellumore
exec build/release/main/vellumore "$@"
