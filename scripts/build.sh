#!/usr/bin/env bash
# Brings one of the two build folders up to date, configured the one way
# every script configures it, and builds the targets named (default: all).
#   scripts/build.sh release [target...]   build/release: the program as it
#       ships (RelWithDebInfo) with the benchmarks, warnings as errors, on
#       Ninja (an up-to-date tree builds in a tenth of a second); run.sh,
#       test.sh, bench.sh and tools/endtoend/measure.sh use it
#   scripts/build.sh test [target...]      build/test: Debug with
#       AddressSanitizer and UndefinedBehaviorSanitizer and the tests,
#       warnings as errors; test.sh and screenshots.sh use it
# The configure step runs only when the folder is not configured yet or was
# configured otherwise; a folder configured with another generator loses its
# CMakeCache.txt and CMakeFiles/ first (nothing else: bin/ is kept).
# VUMO_JOBS sets the parallel jobs (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?usage: scripts/build.sh release|test [target...]}
shift
case $kind in
  release)
    generator=Ninja
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUMO_TESTS=OFF -DVUMO_BENCH=ON -DVUMO_SANITIZE=OFF -DVUMO_WERROR=ON)
    ;;
  test)
    generator="Unix Makefiles"
    options=(-DCMAKE_BUILD_TYPE=Debug -DVUMO_TESTS=ON -DVUMO_BENCH=OFF -DVUMO_SANITIZE=ON -DVUMO_WERROR=ON)
    ;;
  *)
    echo "usage: scripts/build.sh release|test [target...]" >&2
    exit 2
    ;;
esac
dir=build/$kind
cache=$dir/CMakeCache.txt

# Configured as asked: the generator's own file is there and the cache holds
# the generator and every option as given (one grep for all of them).
configured() {
  [ -f "$cache" ] || return 1
  case $generator in
    Ninja) [ -f "$dir/build.ninja" ] || return 1 ;;
    *) [ -f "$dir/Makefile" ] || return 1 ;;
  esac
  local patterns=(-e "CMAKE_GENERATOR:INTERNAL=$generator") option name
  for option in "${options[@]}"; do
    option=${option#-D}
    name=${option%%=*}
    patterns+=(-e "$name:BOOL=${option#*=}" -e "$name:STRING=${option#*=}")
  done
  [ "$(grep -cxF "${patterns[@]}" "$cache")" -eq $((${#options[@]} + 1)) ]
}

if ! configured; then
  if [ -f "$cache" ] && ! grep -qxF "CMAKE_GENERATOR:INTERNAL=$generator" "$cache"; then
    rm -rf "$cache" "$dir/CMakeFiles"
  fi
  cmake -S . -B "$dir" -G "$generator" "${options[@]}" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j"${VUMO_JOBS:-$(nproc)}" "${targets[@]}"
