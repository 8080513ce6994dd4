#!/usr/bin/env bash
# Builds the program and its tests a second time with AddressSanitizer and UndefinedBehaviorSanitizer
# (gcc, in build-asan/) and runs the whole test suite there: core, GUI and the replay of the fuzz corpora.
# Any report stops the test that made it. Extra arguments go to ctest (e.g. -R core_).
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELVO_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$flags" -DPELVO_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$(nproc)"
cd build-asan
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
suppressions="$(pwd)/../scripts/lsan-suppressions.txt"
# new_delete_type_mismatch=0: Qt WebEngine's own Chromium code (libQt6WebEngineCore, not built by us) frees
# objects with a sized delete of another size when the preview loads a page; every other ASan check stays.
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:new_delete_type_mismatch=0"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@" </dev/null
