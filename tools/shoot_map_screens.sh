#!/usr/bin/env bash
# Pictures of the mission map, of a briefing and of a mission not in this build, in English and
# Chinese, at 1280x720 and 2340x1080, into docs/screens/. A crafted profile (ten missions open,
# stars, dogtags) and a touch script get there the way a player does: the main menu's Start,
# then mission 10's item; a new player's Start opens mission 1's briefing.
#     bash tools/shoot_map_screens.sh [build/app/skyhook]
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
d["AL"] = d["LLP"] = "10"
bits = [0, 7, 3, 5, 1, 7, 3, 1, 7, 6]
d["MR"] = [str(bits[i]) if i < len(bits) else "0" for i in range(len(d["MR"]))]
d["DTD"] = ["1,0,1,2,3,4", "2,0,1,2", "3,0", "5,0,1", "8,0,1,2,3"]
json.dump(d, sys.stdout)' > "$1/profile.json"
    "$bin" profile import "$1/profile.json" --data-dir "$1" > /dev/null
}

tap() {  # frame x y
    echo "{\"frame\": $1, \"touch\": 0, \"phase\": \"began\", \"x\": $2, \"y\": $3}"
    echo "{\"frame\": $(($1 + 3)), \"touch\": 0, \"phase\": \"ended\", \"x\": $2, \"y\": $3}"
}

for size in 1280x720 2340x1080; do
    w=${size%x*}
    # Canvas units follow the width: a reference point (x, y) lands at (x, y) * w / 1280.
    at() { python3 -c "print(round($1 * $w / 1280), round($2 * $w / 1280))"; }
    start=$(at 1048 92)
    if [ "$size" = 1280x720 ]; then item10=$(at 506 166); else item10=$(at 506 101.5); fi
    for lang in English SimplifiedChinese; do
        for shot in map briefing soon; do
            rm -rf "$work/data" && mkdir -p "$work/data"
            [ $shot = briefing ] || profile "$work/data"
            { tap 300 $start; [ $shot = soon ] && tap 460 $item10; true; } > "$work/input.jsonl"
            SDL_AUDIODRIVER=dummy "$bin" --headless --language $lang --size $size --data-dir "$work/data" \
                --input "$work/input.jsonl" --frames 520 --screenshot docs/screens/$shot-$lang-$size.png > /dev/null
            echo "docs/screens/$shot-$lang-$size.png"
        done
    done
done
