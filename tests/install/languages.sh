#!/usr/bin/env bash
# languages.sh BINARY: the game started with LANGUAGE set to each language it speaks draws the main
# menu and a level's first frames in it (not as in English), and says which language it chose.
set -uo pipefail
bin=$1
tmp=$(mktemp -d /tmp/brickleap-languages-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for lang in en de es fr; do
  for scene in MainMenu 1; do
    shot=$tmp/$lang-$scene.png
    LANGUAGE=$lang "$bin" --headless --frames 60 --scene "$scene" --data-dir "$tmp/save-$lang" --screenshot "$shot" \
      >/dev/null 2>"$tmp/err" || fail "$lang $scene: exit $?: $(tail -3 "$tmp/err")"
    grep -q "language: $lang (the system's)" "$tmp/err" || fail "$lang $scene: $(grep 'language' "$tmp/err")"
    [ -s "$shot" ] || { fail "$lang $scene: no screenshot"; continue; }
    if [ "$lang" != en ] && cmp -s "$shot" "$tmp/en-$scene.png"; then fail "$lang $scene: drawn as in English"; fi
  done
done
exit $failed
