#!/usr/bin/env bash
# Builds the benchmarks in the build the program ships in (build/release:
# RelWithDebInfo, no sanitizers, the one ./scripts/run.sh and ./scripts/test.sh
# build) and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release
export QT_QPA_PLATFORM=offscreen
for b in build/release/benchmarks/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
