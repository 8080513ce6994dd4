#!/usr/bin/env bash
# Builds the program and its tests a second time with AddressSanitizer and UndefinedBehaviorSanitizer
# (gcc, in build-asan/) and runs the whole test suite there: core, GUI and the replay of the fuzz corpora.
# Any report fails the test that made it. Extra arguments go to ctest (e.g. -R core_).
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# -O1 -g1: the usual sanitizer build, cheaper to compile than -O2 -g and with file:line in every report.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DPELVO_WERROR=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" -DPELVO_BENCH=OFF -DPELVO_PCH=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)"
cd build-asan
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
export LSAN_OPTIONS="suppressions=$(pwd)/../scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
checks="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
status=0
ASAN_OPTIONS="$checks" ctest --output-on-failure --timeout 900 -j "$(nproc)" -LE webengine "$@" </dev/null ||
  status=1
# The tests labelled webengine load pages into Qt WebEngine, whose Chromium code (libQt6WebEngineCore, not
# built here) frees objects with a sized delete of another size; every other check stays on for them.
ASAN_OPTIONS="$checks:new_delete_type_mismatch=0" ctest --output-on-failure --timeout 900 -j "$(nproc)" \
  -L webengine "$@" </dev/null || status=1
exit $status
