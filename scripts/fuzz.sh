#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz/) and runs each for a bounded time,
# starting from its committed corpus and saved inputs. New inputs go to build-fuzz/corpus/<target>, never
# into the committed corpus; an input that breaks an invariant or trips a sanitizer is left as
# build-fuzz/findings/<target>-crash-* and fails the run: minimise it (the target's -minimize_crash=1),
# fix the fault, and commit the input under fuzz/regressions/<target>/.
# The targets run side by side, one per core (PELVO_FUZZ_JOBS overrides).
# Usage: scripts/fuzz.sh [seconds per target, 20 by default] [target names...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DPELVO_FUZZ=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name#fuzz_}")
  done
fi
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/findings
# One target per core at a time; each target's verdict is written beside its log.
fuzz_one() {
  local t="$1"
  mkdir -p "build-fuzz/corpus/$t"
  local inputs=("build-fuzz/corpus/$t" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && inputs+=("fuzz/regressions/$t")
  if "build-fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$t-" "${inputs[@]}" 2>"build-fuzz/findings/$t.log" </dev/null; then
    echo ok >"build-fuzz/findings/$t.status"
  else
    echo failed >"build-fuzz/findings/$t.status"
  fi
}
parallel="${PELVO_FUZZ_JOBS:-$(nproc)}"
for t in "${targets[@]}"; do
  rm -f "build-fuzz/findings/$t.status"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  echo "== fuzz_$t for ${seconds} s"
  fuzz_one "$t" &
done
wait
failed=()
for t in "${targets[@]}"; do
  if [ "$(cat "build-fuzz/findings/$t.status" 2>/dev/null)" = ok ]; then
    echo "fuzz_$t: $(grep -E "^stat::number_of_executed_units|^stat::new_units_added" \
      "build-fuzz/findings/$t.log" | tr -s ' ' | tr '\n' ' ')"
  else
    echo "== fuzz_$t failed:"
    tail -n 40 "build-fuzz/findings/$t.log"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets with findings: ${failed[*]}" >&2
  exit 1
fi
