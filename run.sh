#!/usr/bin/env bash
# Installs what is missing, builds the program and starts zorb.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vorrel_install_packages

# Configure once: Ninja runs CMake again by itself when a CMakeLists.txt or
# the set of sources changes; a change to the presets configures afresh.
if [ ! -f build/run/build.ninja ] || [ CMakePresets.json -nt build/run/CMakeCache.txt ]; then
  cmake --preset run >/dev/null
fi
cmake --build --preset run -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
No display is available, so Vorrel's window cannot be shown.
Start it under a virtual X server instead:
    xvfb-run -a build/run/zorb
or set QT_QPA_PLATFORM=offscreen to run it without any window system.
MSG
  exit 1
fi
exec build/run/zorb "$@"
