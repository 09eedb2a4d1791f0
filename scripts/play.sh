#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where there is a display,
# otherwise as a headless run that prints what happens. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target ratgame
exec build/release/apps/game/ratgame "$@"
