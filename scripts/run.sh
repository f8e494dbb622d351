#!/usr/bin/env bash
# Builds VUMO (release) and starts it. Extra arguments go to vumo (a model code).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUMO_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/bin/vumo "$@"
