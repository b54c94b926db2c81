#!/usr/bin/env bash
# Pictures of the hangar over mission 1 and of its weapon picker, in English and Chinese, at
# 1280x720 and 2340x1080, into docs/screens/. A crafted profile (19 missions done, the Hind owned
# and armed on every mount) opens the hangar on the Hind; the picker picture taps the middle wing
# mount at frame 20.
#     bash tools/shoot_hangar_screens.sh [build/app/skyhook]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/app/skyhook}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs/screens

profile() {  # data-dir
    "$bin" profile export --data-dir "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
d["TUTOR"] = "1"
d["AL"] = d["LLP"] = "20"
d["OWH"] = ["1", "3", "9"]
d["OWW"] = ["4", "11", "2", "6"]
d["AHT"], d["AWT"], d["AWI"], d["AWM"], d["AWO"] = "9", "1", "11", "2", "6"
json.dump(d, sys.stdout)' > "$1/profile.json"
    "$bin" profile import "$1/profile.json" --data-dir "$1" > /dev/null
}

tap() {  # frame x y
    echo "{\"frame\": $1, \"touch\": 0, \"phase\": \"began\", \"x\": $2, \"y\": $3}"
    echo "{\"frame\": $(($1 + 3)), \"touch\": 0, \"phase\": \"ended\", \"x\": $2, \"y\": $3}"
}

for size in 1280x720 2340x1080; do
    w=${size%x*}
    h=${size#*x}
    # Canvas units follow the width; the middle wing row's centre is 422 units below the top.
    wing=$(python3 -c "s = $w / 1280; print(round(1082 * s), round($h - 422 * s))")
    for lang in English SimplifiedChinese; do
        for shot in hangar hangar-picker; do
            rm -rf "$work/data" && mkdir -p "$work/data" && profile "$work/data"
            { [ $shot = hangar-picker ] && tap 20 $wing; true; } > "$work/input.jsonl"
            SDL_AUDIODRIVER=dummy "$bin" --headless --scene Mission1 --language $lang --size $size --data-dir "$work/data" \
                --input "$work/input.jsonl" --frames 40 --screenshot docs/screens/$shot-$lang-$size.png > /dev/null
            echo "docs/screens/$shot-$lang-$size.png"
        done
    done
done
