# Sourced by the web scripts: where the WebAssembly libraries are cached, and what Debian's
# emscripten needs from Node 20 (its tools predate Node's own fetch, and find acorn in Debian's tree).
export BRICKLEAP_WEB_CACHE="${BRICKLEAP_WEB_CACHE:-$HOME/.cache/brickleap-web}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export NODE_OPTIONS="--no-experimental-fetch"
# Compiled objects are kept too (when ccache is there), so that a fresh tree or a fresh clone
# compiles only what changed.
if command -v ccache >/dev/null 2>&1; then
  export EM_COMPILER_WRAPPER=ccache
  export CCACHE_DIR="$BRICKLEAP_WEB_CACHE/ccache"
  CCACHE_BASEDIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  export CCACHE_BASEDIR
fi
