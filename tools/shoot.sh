#!/usr/bin/env bash
# Screenshots to look at.
#   bash tools/shoot.sh SCENE [FRAMES] [OUT.png] [WxH]   a scene as the game draws it
#   bash tools/shoot.sh models [OUTDIR] [Type ...]       every helicopter template (or those named)
# SKYHOOK_BIN picks another game binary, SKYHOOK_BUILD another build folder (default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYHOOK_BUILD:-$root/build}"

usage() { sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 1 ] || usage

# Without a display: a virtual one when xvfb-run is there, else SDL's offscreen driver.
run() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then "$@"
  elif command -v xvfb-run >/dev/null 2>&1; then xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  else SDL_VIDEODRIVER=offscreen "$@"
  fi
}

if [ "$1" = models ]; then
  shift
  out="${1:-$root/build/shots}"; [ $# -gt 0 ] && shift
  bin="$build/tests/assets/asset_model_shots"
  [ -x "$bin" ] || cmake --build "$build" --target asset_model_shots
  mkdir -p "$out"
  run "$bin" "$out" "$@"
  exit
fi

scene="$1"
frames="${2:-90}"
out="${3:-$root/build/shots/$scene.png}"
size="${4:-1280x720}"
bin="${SKYHOOK_BIN:-$build/app/skyhook}"
[ -x "$bin" ] || cmake --build "$build" --target skyhook
mkdir -p "$(dirname "$out")"
run "$bin" --scene "$scene" --frames "$frames" --screenshot "$out" --size "$size" --data-dir "$(mktemp -d)"
echo "$out"
