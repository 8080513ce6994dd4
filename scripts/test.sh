#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite through CTest
# (which also replays every fuzz corpus and saved crash input through the readers); then the same suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer, and every fuzz target for a bounded time.
# PELVO_QUICK=1 stops after the normal suite. Each phase's time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
timings=()
phase() {
  local name="$1" start=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%-22s %4d s' "$name" $((SECONDS - start)))")
}
normal_suite() {
  bash scripts/build.sh -DPELVO_WERROR=ON
  cd build
  QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox \
    ctest --output-on-failure --timeout 600 -j "$(nproc)" </dev/null
  cd ..
}
phase "packages" bash scripts/deps.sh
phase "format check" bash scripts/check-format.sh
phase "build and tests" normal_suite
if [ "${PELVO_QUICK:-0}" != 1 ]; then
  phase "sanitizer build, tests" bash scripts/sanitizers.sh
  phase "fuzzing" bash scripts/fuzz.sh 20
fi
printf '%s\n' "${timings[@]}"
