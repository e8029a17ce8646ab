#!/usr/bin/env bash
# Builds in Release and runs every benchmark program of bench/, printing their RESULT lines.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build-release Release
status=0
for program in build-release/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")" >&2
  out=$("$program" --benchmark_min_time=0.2 --benchmark_color=false 2>&1) || status=1
  printf '%s\n' "$out" >&2
  grep '^RESULT' <<<"$out" || status=1
done
exit $status
