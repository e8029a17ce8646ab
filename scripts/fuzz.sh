#!/usr/bin/env bash
# fuzz.sh [SECONDS]: runs each fuzz target of the sanitizer tree for SECONDS (15 by default), seeded
# from the shipped files. A crash leaves its input in fuzz/found/TARGET/ to be kept as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
bin=build-sanitize/fuzz
[ -d "$bin" ] || { echo "fuzz.sh: no $bin; run ./test.sh --sanitize first" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1

# Seeds: the shipped files of each kind, plus the crashers found before.
seeds() {
  case "$1" in
    fuzz_map) ls data/levels/*.tmj data/levels/*.tsj ;;
    fuzz_replay) ls data/replays/*.replay ;;
    fuzz_ghost) ls fuzz/seeds/ghost/* ;;
    fuzz_remote_settings) ls data/remote_settings.json ;;
    fuzz_more_games) ls fuzz/seeds/more_games/* ;;
    fuzz_store) ls fuzz/seeds/store/* ;;
    fuzz_art) ls data/art/*.art data/levels/*.art ;;
    fuzz_sound) ls data/sound/*.sfx data/sound/*.mus ;;
    fuzz_anim) ls data/anim/*.json ;;
    fuzz_picture) ls data/levels/*.png ;;
    fuzz_catalogue) ls build-sanitize/locale/*/LC_MESSAGES/brickleap.mo ;;
  esac
}

failed=()
for target in "$bin"/fuzz_*; do
  name=$(basename "$target")
  work=$(mktemp -d)
  # Numbered, as seeds of one kind may share a name (every catalogue is brickleap.mo).
  i=0
  while read -r seed; do
    cp "$seed" "$work/$i-$(basename "$seed")"
    i=$((i + 1))
  done < <(seeds "$name")
  [ -d "fuzz/found/$name" ] && cp fuzz/found/"$name"/* "$work"/ 2>/dev/null || true
  mkdir -p "fuzz/found/$name.new"
  echo "fuzz.sh: $name for ${seconds}s" >&2
  # Inputs are kept small: the size limits stop large files before any parser sees them.
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
       -artifact_prefix="fuzz/found/$name.new/" -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    tail -40 "$work.log" >&2
    failed+=("$name")
  fi
  rmdir "fuzz/found/$name.new" 2>/dev/null || true
  rm -rf "$work" "$work.log"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: crashes in ${failed[*]}; inputs in fuzz/found/<target>.new/ (move them to fuzz/found/<target>/ once fixed)" >&2
  exit 1
fi
