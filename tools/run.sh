#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window where there is a display,
# otherwise the headless demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target skyhook
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/skyhook "$@"
else
  echo "No display: the headless demo, the game playing itself from its start screen (Ctrl+C stops it)."
  exec ./build/app/skyhook --headless --autopilot --seed 1 --frames 80000 "$@"
fi
