#!/usr/bin/env bash
# Sets up, builds and starts the editor in its installed layout, staged in
# the build tree (build/release/stage: bin/, share/vellumore/ with the
# artwork and program data). The program folder is the user's own
# ($XDG_DATA_HOME/vellumore, or VELLUMORE_PROGRAM_DIR), filled from the
# staged data at the first start. Arguments are passed to the editor, which
# starts in the caller's folder, so a card named relative to it opens.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
repo=$PWD
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_TESTS=OFF >/dev/null
cmake --build build/release
cmake --install build/release --prefix "$repo/build/release/stage" >/dev/null
cd "$here"
exec "$repo/build/release/stage/bin/vellumore" "$@"
