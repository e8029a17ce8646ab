#!/usr/bin/env bash
# Builds and runs every test through CTest. --sanitize uses a second tree, built with clang, with
# ASan, UBSan and LeakSanitizer, which also builds the fuzz targets. --web builds the browser version
# into build-web and runs its tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
tree=build
type=RelWithDebInfo
extra=()
web=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) tree=build-sanitize; type=Debug; extra+=(-DBRICKLEAP_SANITIZE=ON)
      export CC=clang CXX=clang++
      # A tree configured with another compiler cannot switch; start it again.
      if [ -f "$tree/CMakeCache.txt" ] && ! grep -q 'CMAKE_CXX_COMPILER:.*clang++' "$tree/CMakeCache.txt"; then
        rm -rf "$tree"
      fi ;;
    --web) web=1 ;;
    *) echo "test.sh: unknown flag '$arg' (--sanitize or --web)" >&2; exit 2 ;;
  esac
done
if [ "$web" -eq 1 ]; then
  ./scripts/web-setup.sh
  # The desktop program is the reference the page is held to: only it, and the catalogues it speaks
  # other languages with, are built here.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKLEAP_WERROR=ON >/dev/null
  cmake --build build -j "$(nproc)" --target brickleap catalogues
  ./scripts/web-build.sh build-web
  cd web/tests
  exec node --test page.test.js
fi
./scripts/build.sh "$tree" "$type" "${extra[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leak checking is on by default with ASan; every test and replay runs clean without suppressions.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$tree" --output-on-failure -j "$(nproc)"
