#!/usr/bin/env bash
# Flies every mission of the campaign matrix with the autopilot and prints one row each:
#   bash tools/matrix.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
echo "| #  | mode             | result    | game   | wall    |"
cd "$build" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ctest -R CampaignMatrix -j"$(nproc)" -V --timeout 900 2>&1 |
    sed -n 's/^[0-9]*: \(| .*\)$/\1/p' | sort -t'|' -k2,2n
