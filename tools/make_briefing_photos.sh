#!/usr/bin/env bash
# Takes the eight briefing photos with the game's own renderer: frames of Mission 1 flown by
# the autopilot and of the debug range flown by a short input script, 640x360 each, written to
# assets/Sprites/Photos/<Name>.png (the names the briefing template lists). Needs a build:
#     bash tools/make_briefing_photos.sh [build/app/skyhook]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/app/skyhook}"
out=assets/Sprites/Photos
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The debug range: climb, then push right with a short climb every second.
{
    echo '{"frame": 10, "key": "Right Ctrl", "state": "down"}'
    echo '{"frame": 10, "key": "Left Ctrl", "state": "down"}'
    echo '{"frame": 120, "key": "Left Ctrl", "state": "up"}'
    f=120
    while [ "$f" -lt 3000 ]; do
        f=$((f + 45)); echo "{\"frame\": $f, \"key\": \"Left Ctrl\", \"state\": \"down\"}"
        f=$((f + 30)); echo "{\"frame\": $f, \"key\": \"Left Ctrl\", \"state\": \"up\"}"
    done
} > "$work/fly.jsonl"

shot() {  # name scene frames extra-options...
    local name="$1" scene="$2" frames="$3"
    shift 3
    rm -rf "$work/data" && mkdir -p "$work/data"
    SDL_AUDIODRIVER=dummy "$bin" --headless --scene "$scene" --autostart --frames "$frames" --size 640x360 \
        --data-dir "$work/data" --screenshot "$out/$name.png" "$@" > /dev/null 2>&1
    echo "$out/$name.png"
}

shot Build Mission1 4500 --autopilot
shot Cargo 40 600 --autopilot
shot Soldier Mission1 3000 --autopilot
shot Escort 40 800 --input "$work/fly.jsonl"
shot Destroy 40 1300 --input "$work/fly.jsonl"
shot Convoy Mission1 1800 --autopilot
shot FastRope Mission1 900 --autopilot
shot AirSupport 40 1900 --input "$work/fly.jsonl"
