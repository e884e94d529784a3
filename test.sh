#!/usr/bin/env bash
# Installs what is missing, builds the test preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite with CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vorrel_install_packages

jobs=$(nproc)
# Configure once: Ninja runs CMake again by itself when a CMakeLists.txt or
# the set of sources changes; a change to the presets configures afresh.
if [ ! -f build/test/build.ninja ] || [ CMakePresets.json -nt build/test/CMakeCache.txt ]; then
  cmake --preset test >/dev/null
fi
cmake --build --preset test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --preset test -j "$jobs" "$@"
