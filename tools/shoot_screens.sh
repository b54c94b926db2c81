#!/usr/bin/env bash
# Every screen's picture, in English and Chinese, at 1280x720 and 2340x1080, into docs/screens/:
# the splash, the main menu, the quit question, the map and a briefing (tools/shoot_map_screens.sh),
# the hangar and its weapon picker (tools/shoot_hangar_screens.sh), the HUD in flight over
# mission 1, the mission end screens, and the checkpoint, shop and refuel screens. Each picture
# gets a fresh data folder, because a language the player chose would win over --language.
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
# The end screens come from their picture program, built beside the game.
end_pictures="$(dirname "$bin")/../tests/game/screens/pictures/skyhook_end_pictures"
for lang in English SimplifiedChinese; do
    for size in 1280x720 2340x1080; do
        SDL_AUDIODRIVER=dummy "$end_pictures" screens docs/screens "${size%x*}" "${size#*x}" "$lang" 2> /dev/null
    done
done
# The checkpoint screen, its panel, the shop and the refuel screen come from a picture program,
# because only the tutorial opens the panel.
pictures="$(dirname "$bin")/../tests/game/screens/pictures/skyhook_coin_pictures"
for lang in English SimplifiedChinese; do
    for size in "1280 720" "2340 1080"; do
        SDL_AUDIODRIVER=dummy "$pictures" docs/screens $size $lang > "$work/pictures.log" 2>&1 ||
            { cat "$work/pictures.log" >&2; exit 1; }
        grep '^docs/' "$work/pictures.log"
    done
done
bash tools/shoot_hangar_screens.sh "$bin"
