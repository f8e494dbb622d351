#!/usr/bin/env bash
# Builds VUMO with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test. Checks first that the code is formatted and that no widget-free library
# pulls a window header, and compiles the release program and the benchmarks
# (nothing run) so that neither can rot unseen: build/bench is the build the
# program ships in (RelWithDebInfo, as ./scripts/run.sh and ./scripts/bench.sh
# build it) with the benchmarks added, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVUMO_TESTS=ON -DVUMO_SANITIZE=ON -DVUMO_WERROR=ON >/dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUMO_TESTS=OFF -DVUMO_BENCH=ON -DVUMO_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
bash scripts/check-widget-free.sh build/test
cmake --build build/bench -j"$jobs"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"
ctest --test-dir build/test --output-on-failure -j"$jobs" "$@"
