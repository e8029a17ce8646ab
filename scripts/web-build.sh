#!/usr/bin/env bash
# web-build.sh [TREE]: builds the game for the browser into TREE (build-web): index.html beside
# brickleap.js, .wasm and .data. The WebAssembly libraries are built first if the cache lacks them.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build-web}
./scripts/web-libs.sh
source scripts/web-env.sh
emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRICKLEAP_WERROR=ON \
  -DBRICKLEAP_WEB_PREFIX="$BRICKLEAP_WEB_CACHE/prefix" >/dev/null
cmake --build "$tree" -j "${BRICKLEAP_WEB_JOBS:-$(nproc)}"
