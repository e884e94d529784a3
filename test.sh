#!/usr/bin/env bash
# Installs what is missing, builds the test preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite with CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vorrel_install_packages

jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --preset test -j "$jobs" "$@"
