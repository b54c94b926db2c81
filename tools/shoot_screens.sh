#!/usr/bin/env bash
# Every screen's picture, in English and Chinese, at 1280x720 and 2340x1080, into docs/screens/:
# the splash, the main menu, the quit question, the map and a briefing (tools/shoot_map_screens.sh),
# the hangar and its weapon picker (tools/shoot_hangar_screens.sh), and the HUD in flight over mission 1. Each picture gets a fresh data folder, because a language
# the player chose would win over --language.
#     bash tools/shoot_screens.sh [build/app/skyhook]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/app/skyhook}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs/screens

shoot() {  # name lang size frames [skyhook options...]
    local name=$1 lang=$2 size=$3 frames=$4
    shift 4
    rm -rf "$work/data" && mkdir -p "$work/data"
    SDL_AUDIODRIVER=dummy "$bin" --headless --language "$lang" --size "$size" --data-dir "$work/data" \
        --frames "$frames" --screenshot "docs/screens/$name-$lang-$size.png" "$@" > /dev/null
    echo "docs/screens/$name-$lang-$size.png"
}

printf '%s\n' '{"frame": 60, "key": "Escape", "state": "down"}' '{"frame": 62, "key": "Escape", "state": "up"}' \
    > "$work/quit.jsonl"
for lang in English SimplifiedChinese; do
    for size in 1280x720 2340x1080; do
        shoot splash $lang $size 60
        shoot menu $lang $size 90 --scene Menu
        shoot quit $lang $size 90 --scene Menu --input "$work/quit.jsonl"
        shoot hud $lang $size 2400 --scene Mission1 --autostart --autopilot
    done
done
bash tools/shoot_map_screens.sh "$bin"
bash tools/shoot_hangar_screens.sh "$bin"
