#!/usr/bin/env bash
# Sets up, builds and starts the editor in its installed layout, staged in
# the build tree (build/release/stage: bin/, share/vellumore/ with the
# artwork and program data). The program folder is the user's own
# ($XDG_DATA_HOME/vellumore, or VELLUMORE_PROGRAM_DIR), filled from the
# staged data at the first start. Arguments are passed to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_TESTS=OFF >/dev/null
cmake --build build/release
cmake --install build/release --prefix "$PWD/build/release/stage" >/dev/null
exec build/release/stage/bin/vellumore "$@"
