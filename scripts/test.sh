#!/usr/bin/env bash
# Builds VUMO with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test. Checks first that the code is formatted and that no widget-free library
# pulls a window header, and compiles the release program and the benchmarks as
# scripts/run.sh and scripts/bench.sh build them (warnings as errors, nothing
# run), so that neither can rot unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVUMO_TESTS=ON -DVUMO_SANITIZE=ON -DVUMO_WERROR=ON >/dev/null
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUMO_TESTS=OFF -DVUMO_WERROR=ON >/dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVUMO_TESTS=OFF -DVUMO_BENCH=ON -DVUMO_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
bash scripts/check-widget-free.sh build/test
# The two optimised builds side by side, half the processors each: each has
# its serial stretches (moc, linking) that the other fills, and together they
# ask no more memory than one build on every processor.
half=$(((jobs + 1) / 2))
cmake --build build/release -j"$half" >build/release.log 2>&1 &
release=$!
cmake --build build/bench -j"$half" >build/bench.log 2>&1 &
bench=$!
# A failed build shows its errors (the whole log stays in build/).
failed() {
  echo "The $1 build failed ($2):"
  grep -E -A6 "error:|error [0-9]|ld returned|Error [0-9]" "$2" | head -n 80 || tail -n 40 "$2"
}
built=0
wait "$release" || { built=1; failed release build/release.log; }
wait "$bench" || { built=1; failed benchmark build/bench.log; }
[ "$built" -eq 0 ] || exit 1
echo "Release program and benchmarks compiled (build/release, build/bench)."
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"
ctest --test-dir build/test --output-on-failure -j"$jobs" "$@"
