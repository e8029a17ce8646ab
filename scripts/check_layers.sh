#!/usr/bin/env bash
# check_layers.sh [ROOT]: fails when a source folder includes a folder above its own layer, when two
# headers include each other, or when headers include each other in a longer loop. docs/architecture.md
# explains the layers.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The top folders from the bottom up. A folder may include itself and every folder on a lower line;
# folders on one line know nothing of each other.
layers=(
  "engine"
  "core"
  "ads_remote"
  "front_end"
  "player"
  "enemies level_objects"
  "scenes"
  "app tools bench"
  "tests fuzz"
)

rank_table=$(for i in "${!layers[@]}"; do for f in ${layers[$i]}; do echo "$f $i"; done; done)

# Every C++ source outside the build trees and the hidden folders.
mapfile -t files < <(find . \( -path './build*' -o -path './.*' \) -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "check_layers: no sources under $(pwd)" >&2
  exit 2
fi

# One line per include that names a file of the tree: "from to". An include is looked for beside
# the file first, then from the root (the one include folder of every library).
edges=$(printf '%s\n' "${files[@]}" | awk '
  FILENAME == "-" { known[$0] = 1; list[++n] = $0; next }
  END {
    for (i = 1; i <= n; ++i) {
      f = list[i]
      dir = f; sub(/[^\/]*$/, "", dir)
      while ((getline line < f) > 0) {
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        sub(/^[^"]*"/, "", line); sub(/".*$/, "", line)
        if ((dir line) in known) print f, dir line
        else if (line in known) print f, line
      }
      close(f)
    }
  }' -)

problems=0
report() {
  echo "check_layers: $*" >&2
  problems=$((problems + 1))
}

# Folders with sources that have no place in the layers.
while read -r folder; do
  grep -q "^$folder " <<<"$rank_table" || report "$folder/ has no place in the layers; add it to scripts/check_layers.sh"
done < <(printf '%s\n' "${files[@]}" | cut -d/ -f1 | sort -u)

# Includes that reach a folder on the same line or higher up.
while read -r from to; do
  report "$from includes $to: ${from%%/*}/ may not include ${to%%/*}/"
done < <(awk -v table="$rank_table" '
  BEGIN { n = split(table, rows, "\n"); for (i = 1; i <= n; ++i) { split(rows[i], p, " "); rank[p[1]] = p[2] } }
  {
    a = $1; sub(/\/.*/, "", a); b = $2; sub(/\/.*/, "", b)
    if (a != b && (a in rank) && (b in rank) && rank[b] >= rank[a]) print $1, $2
  }' <<<"$edges")

# Headers that include each other, and longer loops of headers.
header_edges=$(awk '$1 ~ /\.h$/ && $2 ~ /\.h$/' <<<"$edges")
while read -r a b; do
  report "$a and $b include each other"
done < <(awk '{ seen[$1 " " $2] = 1 } END { for (e in seen) { split(e, p, " "); if (p[1] < p[2] && (p[2] " " p[1]) in seen) print p[1], p[2] } }' <<<"$header_edges")
if [ -n "$header_edges" ] && ! loops=$(tsort <<<"$header_edges" 2>&1 >/dev/null); then
  report "headers include each other in a loop:"$'\n'"$loops"
fi

if [ "$problems" -gt 0 ]; then
  echo "check_layers: $problems problem(s) in $(printf '%s\n' "${files[@]}" | wc -l) files" >&2
  exit 1
fi
echo "check_layers: ${#files[@]} files, $(wc -l <<<"$edges") includes, all downwards"
