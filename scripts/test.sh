#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite through CTest
# (which also replays every fuzz corpus and saved crash input through the readers); then the same suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer, and every fuzz target for a bounded time.
# PELVO_QUICK=1 stops after the normal suite. Each phase's wall time and CPU time (user + system of all
# the processes it ran) are printed at the end. Under CI (CI=true) the benchmarks are not built.
set -euo pipefail
cd "$(dirname "$0")/.."
timings=()
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# User + system seconds of this shell's finished children so far (`times` runs in this shell: a subshell
# would count its own children only).
children_cpu() {
  awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
    printf "%.0f", t }' "$times_file"
}
phase() {
  local name="$1" start=$SECONDS cpu
  shift
  times >"$times_file"
  cpu=$(children_cpu)
  "$@"
  times >"$times_file"
  timings+=("$(printf '%-24s %5d s wall %6d s CPU' "$name" $((SECONDS - start)) $(($(children_cpu) - cpu)))")
}
build_options=(-DPELVO_WERROR=ON)
[ "${CI:-}" = true ] && build_options+=(-DPELVO_BENCH=OFF)
normal_tests() {
  (cd build && QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox \
    ctest --output-on-failure --timeout 600 -j "$(nproc)" </dev/null)
}
phase "packages" bash scripts/deps.sh test
phase "format check" bash scripts/check-format.sh
phase "build" bash scripts/build.sh "${build_options[@]}"
phase "tests" normal_tests
if [ "${PELVO_QUICK:-0}" != 1 ]; then
  phase "sanitizer build, tests" bash scripts/sanitizers.sh
  phase "fuzzing" bash scripts/fuzz.sh 20
fi
printf '%s\n' "${timings[@]}"
