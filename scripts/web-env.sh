# Sourced by the web scripts: where the WebAssembly libraries are cached, and what Debian's
# emscripten needs from Node 20 (its tools predate Node's own fetch, and find acorn in Debian's tree).
export BRICKLEAP_WEB_CACHE="${BRICKLEAP_WEB_CACHE:-$HOME/.cache/brickleap-web}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export NODE_OPTIONS="--no-experimental-fetch"
