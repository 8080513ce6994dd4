#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo, in build-bench/ or $PELVO_BENCH_BUILD) and runs them all.
# Results go to bench/out/<date-time>/: each Qt Test benchmark as .txt and .csv, the whole-process
# timings as process.txt and process.csv, the comparison with the baseline as compare.txt and
# compare.csv (PELVO_BENCH_COMPARE=0 leaves it out), and machine.txt. Arguments go to pelvo_procbench's
# scenarios (for example: --runs 20 restore-20 handoff). A scenario whose feature this build lacks is
# reported as SKIPPED and does not count as a failure. Exits non-zero when any benchmark failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${PELVO_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pelvo_benchmarks

out=bench/out/$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
{
  uname -srm
  echo "cores: $(nproc)"
  grep -m1 'model name' /proc/cpuinfo || true
  echo "commit: $(git rev-parse --short HEAD 2>/dev/null || echo none)"
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/machine.txt"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# The browser engine refuses to start as root with its sandbox on (the preview benchmark would end).
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox; fi
status=0
for bench in "$build"/core_bench_* "$build"/gui_bench_*; do
  name=$(basename "$bench")
  echo "== $name"
  if ! "$bench" -o "$out/$name.txt,txt" -o "$out/$name.csv,csv" </dev/null >/dev/null 2>"$out/$name.log"; then
    status=1
    echo "   FAILED (see $out/$name.txt and $name.log)"
  fi
  # "RESULT : Class::function():"row":" and the figure on the next line, joined.
  grep -A1 '^RESULT' "$out/$name.txt" | grep -v '^--$' | paste - - |
    sed -E 's/^RESULT : //; s/:[[:space:]]+/  /' || true
done

echo "== pelvo_procbench"
"$build/pelvo_procbench" --csv "$out/process.csv" "$@" </dev/null | tee "$out/process.txt" || status=1

if [ "${PELVO_BENCH_COMPARE:-1}" != 0 ]; then
  echo "== pelvo_procbench --compare"
  # The large pages are made once and kept (bench/out is not in git); the script rewrites them only
  # when it has changed.
  pages=bench/out/pages
  python3 bench/make_pages.py "$pages" >"$out/pages.txt"
  "$build/pelvo_procbench" --compare --csv "$out/compare.csv" \
    "$pages"/page-1mib-1250-crlf.html "$pages"/page-10mib-1250-crlf.html "$pages"/page-50mib-1250-crlf.html \
    "$pages"/page-10mib-utf8-lf.html "$pages"/page-50mib-utf8-lf.html \
    "$pages"/page-1mib-oneline-utf8.html "$pages"/page-5mib-oneline-utf8.html \
    "$pages"/page-50mib-oneline-utf8.html </dev/null |
    tee "$out/compare.txt" || status=1
fi

echo "results in $out"
exit $status
