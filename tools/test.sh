#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize: the AddressSanitizer and
# UndefinedBehaviorSanitizer build in build-asan instead.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
timeout=300
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  # Clang: its float-cast-overflow check sees conversions that GCC's misses.
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSKYHOOK_SANITIZE=ON -DSKYHOOK_BENCH=OFF
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  timeout=1500  # a whole mission flown under the sanitizers takes minutes
fi

bash tools/setup.sh
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run=(ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout "$timeout")
# Rendering tests draw through SDL's offscreen driver, so no display is needed.
"${run[@]}"
