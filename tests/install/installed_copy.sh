#!/usr/bin/env bash
# installed_copy.sh BUILD_TREE APP_ID VERSION "ICON SIZES": installs into a temporary prefix, moves the
# install away from the build and source trees, starts it from / and wins level 1 from the installed
# replay; the desktop entry, the metadata, the icons and the manual page are there and valid.
set -uo pipefail
build=$1 app=$2 version=$3 sizes=$4
tmp=$(mktemp -d /tmp/brickleap-install-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; exit 1; }
# A copy of the install alone: outside any build tree, so the source tree's data is never looked at.
cp -a "$tmp/prefix" "$tmp/copy" && rm -rf "$tmp/prefix"
p=$tmp/copy
bin=$p/bin/brickleap

cd /
state=$(env -u BRICKLEAP_DATA_ROOT "$bin" --headless --replay "$p/share/brickleap/replays/01.replay" --state \
          --data-dir "$tmp/save" 2>"$tmp/err") || fail "the installed program failed: $(tail -3 "$tmp/err")"
grep -q '"won":true' <<<"$state" || fail "level 1 not won from the installed replay: $state"
grep -q "data root: $p/share/brickleap (installed" "$tmp/err" || fail "data not read from the install: $(grep 'data root' "$tmp/err")"
# The same run as in the build tree, so the install holds the same data.
built=$(env -u BRICKLEAP_DATA_ROOT "$build/brickleap" --headless --replay "$p/share/brickleap/replays/01.replay" \
          --state --data-dir "$tmp/save2" 2>/dev/null)
[ "$state" = "$built" ] || fail "installed and built runs differ: $state vs $built"
[ -s "$tmp/save/brickleap.log" ] || fail "no log in the data dir"

for f in "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" share/man/man6/brickleap.6.gz \
         share/doc/brickleap/copyright; do
  [ -s "$p/$f" ] || fail "$f not installed"
done
for s in $sizes; do
  png=$p/share/icons/hicolor/${s}x${s}/apps/$app.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png" 2>/dev/null)
  [ "${w:-0}" = "$s" ] && [ "${h:-0}" = "$s" ] || fail "icon $png is ${w:-missing}x${h:-missing}"
done
desktop-file-validate "$p/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$p/share/metainfo/$app.metainfo.xml" >"$tmp/as" 2>&1 ||
  { fail "appstreamcli validate"; cat "$tmp/as" >&2; }
grep -q "<release version=\"$version\"" "$p/share/metainfo/$app.metainfo.xml" || fail "metainfo release is not $version"
grep -q "^Exec=brickleap$" "$p/share/applications/$app.desktop" || fail "desktop entry does not start brickleap"

# The manual page names every flag the program knows.
man=$(zcat "$p/share/man/man6/brickleap.6.gz" | sed 's/\\-/-/g')
for flag in $("$bin" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$flag" <<<"$man" || fail "the manual page misses $flag"
done

# With its data gone the installed program says so and stops; it does not fall back to the source tree.
rm -rf "$p/share/brickleap"
env -u BRICKLEAP_DATA_ROOT "$bin" --headless --frames 1 --data-dir "$tmp/save" >/dev/null 2>"$tmp/err"
rc=$?
[ "$rc" -eq 1 ] && grep -q 'no game data' "$tmp/err" || fail "without data: exit $rc, $(cat "$tmp/err")"
exit $failed
