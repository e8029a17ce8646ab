#!/usr/bin/env bash
# Builds and runs every test through CTest. --sanitize uses a second tree, built with clang, with
# ASan, UBSan and LeakSanitizer, which also builds the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
tree=build
type=RelWithDebInfo
extra=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) tree=build-sanitize; type=Debug; extra+=(-DBRICKLEAP_SANITIZE=ON)
      export CC=clang CXX=clang++
      # A tree configured with another compiler cannot switch; start it again.
      if [ -f "$tree/CMakeCache.txt" ] && ! grep -q 'CMAKE_CXX_COMPILER:.*clang++' "$tree/CMakeCache.txt"; then
        rm -rf "$tree"
      fi ;;
    *) echo "test.sh: unknown flag '$arg' (only --sanitize)" >&2; exit 2 ;;
  esac
done
./scripts/build.sh "$tree" "$type" "${extra[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leak checking is on by default with ASan; every test and replay runs clean without suppressions.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$tree" --output-on-failure -j "$(nproc)"
