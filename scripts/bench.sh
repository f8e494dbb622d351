#!/usr/bin/env bash
# Builds the benchmarks in the build the program ships in (RelWithDebInfo, as
# ./scripts/run.sh builds it; no sanitizers) and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUMO_TESTS=OFF -DVUMO_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
for b in build/bench/benchmarks/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
