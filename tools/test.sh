#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize: the same suite built with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow included) in build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
timeout=300
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  # -O1: the whole autopilot flight takes about a minute instrumented, against ten at -O0; asserts stay on.
  flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
         "-DCMAKE_C_FLAGS_DEBUG=-g -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1"
         -DSKYHOOK_SANITIZE=ON -DSKYHOOK_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  timeout=600
  # A tree configured earlier with another compiler cannot switch in place.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
elif [ $# -gt 0 ]; then
  echo "usage: tools/test.sh [--sanitize]" >&2
  exit 2
fi

bash tools/setup.sh
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run=(ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout "$timeout")
# Rendering tests draw through SDL's offscreen driver, so no display is needed.
"${run[@]}"
