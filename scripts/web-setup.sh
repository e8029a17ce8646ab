#!/usr/bin/env bash
# Installs what the web build and its browser tests need, only what is missing: Debian's emscripten,
# Chromium and the tools that unpack and generate the libraries' sources; puppeteer-core from npm
# (it drives the installed Chromium and downloads no browser of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(emscripten nodejs chromium dpkg-dev tcl gzip ccache sqlite3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node may come from elsewhere than Debian; a working node and npm are what count.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}")
fi
read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "web-setup: missing ${missing[*]} and no sudo" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  echo "web-setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ! -d web/tests/node_modules/puppeteer-core ]; then
  echo "web-setup: installing puppeteer-core" >&2
  (cd web/tests && npm install --no-audit --no-fund --loglevel=error)
fi
