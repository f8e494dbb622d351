#!/usr/bin/env bash
# The layer check against units compiled with the flags of a QtCore-only
# library (vumo_core's, from the build folder given): a unit that reaches a
# QtGui header through a header of its own is named with the header and the
# chain, from the dependency list the build wrote and from -M alike; a unit
# that pulls only QtCore is not.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/build/CMakeFiles/vumo_probe.dir"

line=$(grep -m 1 -E '"command": ".* -o CMakeFiles/vumo_core\.dir/[^ ]+ -c ' "$build/compile_commands.json")
flags=$(sed -E 's/^ *"command": "(.*) -o CMakeFiles\/vumo_core\.dir\/.*$/\1/' <<<"$line")

printf '#pragma once\n#include <QtGui/QColor>\n' >"$work/src/colour.h"
printf '#include "colour.h"\nint red() { return QColor(Qt::red).red(); }\n' >"$work/src/colour.cpp"
printf '#include <QtWidgets/QWidget>\n' >"$work/src/widget.cpp"
printf '#include <QString>\nQString text() { return QStringLiteral("x"); }\n' >"$work/src/plain.cpp"

echo vumo_probe >"$work/build/widget-free-targets.txt"
{
  echo "["
  first=1
  for unit in colour.cpp widget.cpp plain.cpp; do
    [ $first -eq 1 ] || echo ","
    first=0
    echo "{"
    echo "  \"directory\": \"$work/build\","
    echo "  \"command\": \"$flags -o CMakeFiles/vumo_probe.dir/$unit.o -c $work/src/$unit\","
    echo "  \"file\": \"$work/src/$unit\""
    echo "}"
  done
  echo "]"
} >"$work/build/compile_commands.json"
# colour.cpp as built, with its dependency list beside the object; the other
# two as not built yet.
(cd "$work/build" && bash -c "$flags -M -MF CMakeFiles/vumo_probe.dir/colour.cpp.o.d $work/src/colour.cpp")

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
grep -qE "^widget-free vumo_probe: .*/src/widget.cpp pulls QtWidgets/" <<<"$out" || fail "widget.cpp is not named"
if grep -q "plain.cpp" <<<"$out"; then fail "plain.cpp is named although it pulls QtCore only"; fi
echo "PASSED"
