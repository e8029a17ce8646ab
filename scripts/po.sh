#!/usr/bin/env bash
# po.sh update: extracts the marked texts into po/brickleap.pot and merges them into every po/<lang>.po.
# po.sh check LANG: fails unless po/LANG.po is valid, complete and has no fuzzy entry.
set -euo pipefail
cd "$(dirname "$0")/.."
languages=(de es fr)
case "${1:-}" in
  update)
    mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/\|^bench/\|^tools/' | sort)
    xgettext --language=C++ --keyword=_ --keyword=N_ --keyword=Tr --keyword=TrN:1,2 \
      --package-name=brickleap --msgid-bugs-address=none --from-code=UTF-8 --add-comments=TRANSLATORS: \
      --sort-by-file -o po/brickleap.pot "${sources[@]}"
    sed -i 's/charset=CHARSET/charset=UTF-8/' po/brickleap.pot
    for lang in "${languages[@]}"; do
      if [ -f "po/$lang.po" ]; then
        msgmerge --quiet --update --backup=none --no-fuzzy-matching "po/$lang.po" po/brickleap.pot
      else
        msginit --no-translator --locale="$lang" -i po/brickleap.pot -o "po/$lang.po"
      fi
    done
    ;;
  check)
    po="po/${2:?a language}.po"
    msgfmt --check --statistics -o /dev/null "$po"
    left=$(msgattrib --untranslated "$po"; msgattrib --only-fuzzy "$po")
    if [ -n "$left" ]; then
      echo "$po has untranslated or fuzzy entries:" >&2
      echo "$left" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: po.sh update | check LANG" >&2
    exit 2
    ;;
esac
