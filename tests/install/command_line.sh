#!/usr/bin/env bash
# command_line.sh PROGRAM VERSION: the answers and exit statuses that players and scripts rely on.
set -uo pipefail
bin=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

out=$("$bin" --version 2>/dev/null); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "brickleap $version" ] || fail "--version gave '$out' (exit $rc)"
for flag in -h --help; do
  out=$("$bin" "$flag" 2>/dev/null); rc=$?
  [ "$rc" -eq 0 ] && grep -q -- '--data-root DIR' <<<"$out" || fail "$flag gave exit $rc"
done

# A command line the program cannot take: exit 2, one line naming the fault, then the usage hint.
while IFS='|' read -r args names; do
  read -ra argv <<<"$args"
  "$bin" --data-dir "$tmp/save" "${argv[@]}" >/dev/null 2>"$tmp/err"; rc=$?
  lines=$(wc -l <"$tmp/err")
  if [ "$rc" -ne 2 ] || [ "$lines" -ne 2 ] || ! head -1 "$tmp/err" | grep -q -- "$names" ||
     ! tail -1 "$tmp/err" | grep -q -- '--help'; then
    fail "'$args': exit $rc, stderr:"; cat "$tmp/err" >&2
  fi
done <<'CASES'
--bogus|unknown flag '--bogus'
-x|unknown flag '-x'
--frames ten|--frames needs a whole number
--frames -3|--frames needs a whole number
--frames|--frames needs N
--frames=|--frames needs a whole number
--ads maybe|--ads is on, off or fail
--remote-settings ftp://example.org/s.json|--remote-settings needs an http
--headless=yes|--headless takes no value
--headless --scene NoSuchScene|no scene named 'NoSuchScene'
CASES

# A replay made by another version is refused, not played out of step: exit 2, the file and why.
printf 'brickleap replay 2\nversion 0.0.1\nseed 1\nscene 1\n1|\n' >"$tmp/other.replay"
"$bin" --headless --replay "$tmp/other.replay" --data-dir "$tmp/save" >/dev/null 2>"$tmp/err"; rc=$?
[ "$rc" -eq 2 ] && grep -q "other.replay: made with Brickleap 0.0.1" "$tmp/err" ||
  { fail "a replay of another version: exit $rc, stderr:"; cat "$tmp/err" >&2; }

# --flag=value means the same as --flag value.
"$bin" --headless --frames=2 --data-dir "$tmp/save" >/dev/null 2>"$tmp/err" || fail "--frames=2 refused: $(cat "$tmp/err")"

# No display and no --headless: a message naming --headless, exit 1, not a crash.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --frames 1 --data-dir "$tmp/save" >/dev/null 2>"$tmp/err"
rc=$?
[ "$rc" -eq 1 ] && grep -q -- '--headless' "$tmp/err" || { fail "no display: exit $rc, stderr:"; cat "$tmp/err" >&2; }

# An address given for the remote settings is the one fetched (nothing listens there, so it is logged).
"$bin" --headless --frames 120 --remote-settings http://127.0.0.1:9/settings.json --data-dir "$tmp/save" \
  >/dev/null 2>"$tmp/err" || fail "--remote-settings run failed"
grep -q '127.0.0.1:9' "$tmp/err" || { fail "--remote-settings address not used:"; cat "$tmp/err" >&2; }

exit $failed
