#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where there is a display,
# otherwise as a headless run that prints what happens. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target ratgame ratgame-headless

# A run that opens no window goes to the build without the desktop backend, which starts faster as it loads none
# of the window's libraries. A picture needs the window's drawing, with or without a display.
window=no
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  window=yes
fi
for arg in "$@"; do
  case "$arg" in
    --headless) window=no ;;
    --screenshot|--screenshot=*) window=yes ;;
  esac
done
if [ "$window" = yes ]; then
  exec build/release/apps/game/ratgame "$@"
fi
exec build/release/apps/game/ratgame-headless "$@"
