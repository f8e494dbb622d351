#!/usr/bin/env bash
# The layer check against units compiled with the flags of a QtCore-only
# library (vumo_core's, from the build folder given), answering from
# dependency lists as the sources stand now:
#   colour.cpp    built, its header pulls QtGui: named with the chain, from
#                 the list the build wrote
#   edited.cpp    built while its header was clean, the header since edited to
#                 pull QtGui: named
#   reverted.cpp  built while its header pulled QtGui, the header since made
#                 clean again: not named
#   widget.cpp    not built, pulls QtWidgets: named (its command run with -M)
#   plain.cpp     not built, pulls QtCore only: not named
#   a unit the build generates, not generated yet: passed over, no error
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/build/CMakeFiles/vumo_probe.dir"

line=$(grep -m 1 -E '"command": ".* -o CMakeFiles/vumo_core\.dir/[^ ]+ -c ' "$build/compile_commands.json")
flags=$(sed -E 's/^ *"command": "(.*) -o CMakeFiles\/vumo_core\.dir\/.*$/\1/' <<<"$line")

gui='#pragma once\n#include <QtGui/QColor>\ninline int red() { return QColor(Qt::red).red(); }\n'
clean='#pragma once\ninline int red() { return 1; }\n'
printf '%b' "$gui" >"$work/src/colour.h"
printf '%b' "$clean" >"$work/src/edited.h"
printf '%b' "$gui" >"$work/src/reverted.h"
for unit in colour edited reverted; do
  printf '#include "%s.h"\nint value() { return red(); }\n' "$unit" >"$work/src/$unit.cpp"
done
printf '#include <QtWidgets/QWidget>\n' >"$work/src/widget.cpp"
printf '#include <QString>\nQString text() { return QStringLiteral("x"); }\n' >"$work/src/plain.cpp"

units=(colour.cpp edited.cpp reverted.cpp widget.cpp plain.cpp)
echo vumo_probe >"$work/build/widget-free-targets.txt"
{
  echo "["
  for unit in "${units[@]}"; do
    echo "{"
    echo "  \"directory\": \"$work/build\","
    echo "  \"command\": \"$flags -o CMakeFiles/vumo_probe.dir/$unit.o -c $work/src/$unit\","
    echo "  \"file\": \"$work/src/$unit\""
    echo "},"
  done
  echo "{"
  echo "  \"directory\": \"$work/build\","
  echo "  \"command\": \"$flags -o CMakeFiles/vumo_probe.dir/probe_autogen/mocs_compilation.cpp.o -c $work/build/probe_autogen/mocs_compilation.cpp\","
  echo "  \"file\": \"$work/build/probe_autogen/mocs_compilation.cpp\""
  echo "}"
  echo "]"
} >"$work/build/compile_commands.json"

# The three built units: a dependency list beside an object, both written
# at the build's time; the sources as they were then, older still.
built=$(($(date +%s) - 100))
for unit in colour edited reverted; do
  object=CMakeFiles/vumo_probe.dir/$unit.cpp.o
  (cd "$work/build" && bash -c "$flags -M -MF $object.d $work/src/$unit.cpp")
  : >"$work/build/$object"
  touch -d "@$((built - 10))" "$work/src/$unit.cpp" "$work/src/$unit.h"
  touch -d "@$built" "$work/build/$object" "$work/build/$object.d"
done
# Since the build: one header edited to pull QtGui, one made clean again.
printf '%b' "$gui" >"$work/src/edited.h"
printf '%b' "$clean" >"$work/src/reverted.h"

status=0
out=$(bash "$root/scripts/check-widget-free.sh" "$work/build" 2>&1) || status=$?
echo "$out"
fail() {
  echo "FAILED: $1"
  exit 1
}
[ "$status" -eq 1 ] || fail "the check ended with $status, not 1"
grep -qE "^widget-free vumo_probe: .*/src/colour.cpp pulls QtGui/QColor \(.*/src/colour.h > QtGui/QColor\)" <<<"$out" ||
  fail "colour.cpp is not named with its QtGui header and chain"
grep -qE "^widget-free vumo_probe: .*/src/edited.cpp pulls QtGui/QColor" <<<"$out" ||
  fail "edited.cpp is not named although its header pulls QtGui since the build"
grep -qE "^widget-free vumo_probe: .*/src/widget.cpp pulls QtWidgets/" <<<"$out" || fail "widget.cpp is not named"
for unit in reverted.cpp plain.cpp mocs_compilation.cpp; do
  if grep -q "$unit" <<<"$out"; then fail "$unit is named"; fi
done
echo "PASSED"
