#!/usr/bin/env bash
# build.sh TREE TYPE [cmake options...]: configures and builds one tree with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1 type=$2
shift 2
# Configuring each time is quick and picks up folders added since the last build.
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DBRICKLEAP_WERROR=ON "$@" >/dev/null
cmake --build "$tree" -j "$(nproc)"
