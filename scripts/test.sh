#!/usr/bin/env bash
# Builds VUMO with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVUMO_TESTS=ON -DVUMO_SANITIZE=ON -DVUMO_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"
ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
