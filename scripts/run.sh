#!/usr/bin/env bash
# Builds VUMO (release, build/release) and starts it. Extra arguments go to
# vumo (a model code). On a built tree it costs a package check (one dpkg
# query) and an empty build: the configure step runs only when build/release
# is not configured as scripts/build.sh configures it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release program_folder
exec build/release/bin/vumo "$@"
