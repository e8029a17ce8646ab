#!/usr/bin/env bash
# Builds and runs every test through CTest. --sanitize uses a second tree with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
tree=build
type=RelWithDebInfo
extra=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) tree=build-sanitize; type=Debug; extra+=(-DBRICKLEAP_SANITIZE=ON) ;;
    *) echo "test.sh: unknown flag '$arg' (only --sanitize)" >&2; exit 2 ;;
  esac
done
./scripts/build.sh "$tree" "$type" "${extra[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$tree" --output-on-failure -j "$(nproc)"
