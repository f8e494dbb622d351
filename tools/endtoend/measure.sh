#!/usr/bin/env bash
# Measures the real program end to end on a virtual screen with a window
# manager (scripts/with-window-manager.sh): start-up from exec to the main
# window with its tree filled, an empty logbook against 50,000 dives, and the
# commands Rename, Delete and Change Dive Time with 1,000 against 50,000
# dives, each side in turn, CPU of the program's threads (drive.py). The
# program is the one ./scripts/run.sh builds (RelWithDebInfo), unless
# VUMO_BIN_DIR names another build's bin folder; the logbooks are the browser
# benchmarks' (mainwindow/bench/BenchLogbook.h), each in the data folder of a
# temporary XDG_DATA_HOME of its own, with HOME and the other XDG folders
# temporary too, so no setting or logbook of the user's is read or written.
# Needs xdotool (for measuring only).
#   tools/endtoend/measure.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-10}
command -v xdotool >/dev/null || { echo "xdotool is missing (apt-get install xdotool)" >&2; exit 1; }
VUMO_JOBS=${VUMO_JOBS:-8} bash scripts/build.sh release program_folder mainwindow_write_bench_logbook >/dev/null
VUMO_BIN_DIR=${VUMO_BIN_DIR:-build/release/bin}
export VUMO_BIN_DIR

work=$(mktemp -d)
# A failed run keeps its folder (the program's output, a picture of the screen).
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "kept $work" >&2; fi' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
  XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/V.U.M.O 2" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Model code 32, English: no first-start question.
printf '[Settings]\nDiveComputer=32\nLanguage=0\n' >"$XDG_CONFIG_HOME/V.U.M.O 2/V.U.M.O 2.ini"
for dives in 0 1000 50000; do
  # The data home of one side: its logbook where the program looks for it.
  folder=$work/dives$dives
  mkdir "$folder"
  XDG_DATA_HOME=$folder build/release/tools/mainwindow_write_bench_logbook "$dives"
done
echo "program: $VUMO_BIN_DIR; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
scripts/with-window-manager.sh python3 tools/endtoend/drive.py startup "$rounds" "$work/dives0" "$work/dives50000"
VUMO_SCREEN=1700x1500x24 scripts/with-window-manager.sh python3 tools/endtoend/drive.py commands "$rounds" "$work/dives1000" "$work/dives50000"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
