#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite through CTest
# (which also replays every fuzz corpus and saved crash input through the readers). The sanitizer build
# (scripts/sanitizers.sh) and the bounded fuzz runs (scripts/fuzz.sh) are run by hand for now: the
# sanitizer suite still stops on a fault in Qt's own code and its time on CI is not measured yet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
bash scripts/build.sh -DPELVO_WERROR=ON
cd build
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
ctest --output-on-failure --timeout 600 -j "$(nproc)" </dev/null
