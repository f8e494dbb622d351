#!/usr/bin/env bash
# Builds VUMO with AddressSanitizer and UndefinedBehaviorSanitizer (build/test)
# and runs every test. Checks first that the code is formatted and that no
# widget-free library pulls a window header, and compiles the release program
# and the benchmarks (nothing run) so that neither can rot unseen: build/release
# is the build the program ships in (RelWithDebInfo), the one ./scripts/run.sh
# starts and ./scripts/bench.sh runs, with warnings as errors; scripts/build.sh
# configures both folders the one way every script does. Arguments go to ctest
# (e.g. --repeat until-fail:10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
jobs=$(nproc)
bash scripts/build.sh test
bash scripts/check-widget-free.sh build/test
bash scripts/build.sh release
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"
ctest --test-dir build/test --output-on-failure -j"$jobs" "$@"
