#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite through CTest;
# then the same suite built with the address and undefined-behaviour sanitizers, and each fuzz target for
# a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
bash scripts/build.sh -DPELVO_WERROR=ON
cd build
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
ctest --output-on-failure --timeout 600 -j "$(nproc)" </dev/null
cd ..
bash scripts/sanitizers.sh
bash scripts/fuzz.sh 20
