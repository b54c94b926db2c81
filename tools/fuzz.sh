#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (default 60).
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]; FUZZ_ARGS adds libFuzzer flags (FUZZ_ARGS=-fork=4).
# New inputs go to build-fuzz/corpus/<target>; crashes to build-fuzz/crashes/<target>.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"
all_targets=(fuzz_save_reader fuzz_channel_reply fuzz_input_script fuzz_scene_load fuzz_map_load fuzz_text_table)
targets=("${@:-${all_targets[@]}}")

declare -A seeds=([fuzz_save_reader]=corpus/save [fuzz_channel_reply]=platform/corpus [fuzz_input_script]=corpus/input
                  [fuzz_scene_load]=corpus/scene [fuzz_map_load]=corpus/map [fuzz_text_table]=corpus/text)
# Whole level maps run slowly; the map seeds are slices of them, and inputs stay near their size.
declare -A options=([fuzz_map_load]="-max_len=8192")

# -fno-sanitize=function: clang 14 cannot emit that check in coroutines (the game's routines).
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function" \
  -DSKYHOOK_FUZZ=ON -DSKYHOOK_TESTS=OFF -DSKYHOOK_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j6

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  crashes="$build/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  seed="$root/fuzz/${seeds[$t]:-$t}"
  echo "== $t for ${seconds}s (seeds: $seed)"
  if ! "$(find "$build/fuzz" -name "$t" -type f -perm -u+x | head -n1)" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 ${options[$t]:-} ${FUZZ_ARGS:-} \
       -artifact_prefix="$crashes/" "$corpus" "$seed"; then
    echo "!! $t found a crash; see $crashes" >&2
    status=1
  fi
done
exit $status
