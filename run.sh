#!/usr/bin/env bash
# Plays the game: installs what is missing, builds, then opens the window.
# Flags go to the game, e.g. ./run.sh --headless --frames 120, ./run.sh --scene 2, ./run.sh --help.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh build RelWithDebInfo >&2
exec ./build/brickleap "$@"
