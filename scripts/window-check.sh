# Shared by the real-window checks (sourced from the repository's top folder,
# with the default shots folder in $default_shots): takes the editor and the
# shots folder from the check's arguments, runs the check again inside Xvfb
# with settings of its own, and gives it fail, pass and shot.
exe=$(realpath "${1:-build/test-debug/main/vellumore}")
shots=$(realpath -m "${2:-$default_shots}")
mkdir -p "$shots"
[ -x "$exe" ] || { echo "no editor at $exe (build it first)"; exit 2; }

if [ -z "${VM_CHECK_INSIDE:-}" ]; then
  export VM_CHECK_INSIDE=1 VELLUMORE_CONFIG_DIR
  VELLUMORE_CONFIG_DIR=$(mktemp -d)
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$exe" "$shots"
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
shot() { import -window root "$shots/$1.png"; echo "$shots/$1.png"; }
