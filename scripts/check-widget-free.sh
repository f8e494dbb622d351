#!/usr/bin/env bash
# Fails when a translation unit of a widget-free library pulls a QtWidgets,
# QtGui or QtPrintSupport header, directly or through any other header.
#
# Usage: scripts/check-widget-free.sh [build folder]   (default build/test)
#
# The libraries are those the CMake files mark with vumo_widget_free(); the
# configure step lists them in <build>/widget-free-targets.txt. Their units
# are those of <build>/compile_commands.json, and what each pulls is the
# compiler's own dependency list: the .d file the build wrote beside the
# object, or, for a unit not built yet, the unit's command run again with -M.
# A grep of the #include lines would not do: <QtGui/QColor> is found on a
# QtCore-only library's include path too.
set -euo pipefail
build=${1:-build/test}
targets_file="$build/widget-free-targets.txt"
commands="$build/compile_commands.json"
if [ ! -f "$targets_file" ] || [ ! -f "$commands" ]; then
  echo "check-widget-free: $targets_file or $commands is missing: configure $build first" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
gui_header='/(QtWidgets|QtGui|QtPrintSupport)/'

# One line a unit of a marked library: target, folder, object, source, command.
units() {
  awk -v targets="$(tr '\n' ' ' <"$targets_file")" '
    BEGIN { n = split(targets, t, " "); for (i = 1; i <= n; i++) wanted[t[i]] = 1 }
    function value(line) {
      sub(/^[^:]*: *"/, "", line); sub(/",? *$/, "", line)
      gsub(/\\"/, "\"", line); gsub(/\\\\/, "\\", line)
      return line
    }
    /^ *"directory":/ { dir = value($0) }
    /^ *"command":/ { cmd = value($0) }
    /^ *"file":/ {
      file = value($0)
      if (match(cmd, / -o [^ ]+ /)) {
        out = substr(cmd, RSTART + 4, RLENGTH - 5)
        if (match(out, /CMakeFiles\/[^\/]+\.dir\//)) {
          target = substr(out, RSTART + 11, RLENGTH - 16)
          if (target in wanted) printf "%s\t%s\t%s\t%s\t%s\n", target, dir, out, file, cmd
        }
      }
    }' "$commands"
}

# The header chain from the unit to the first QtWidgets, QtGui or
# QtPrintSupport header, from the compiler's include tree (-H).
chain() {
  local dir=$1 out=$2 cmd=$3
  local tree=${cmd/ -o $out / }
  tree=${tree/ -c / -fsyntax-only -H }
  (cd "$dir" && bash -c "$tree" 2>&1 >/dev/null) | awk -v root="$root/" -v gui="$gui_header" '
    /^\.+ / {
      depth = index($0, " ") - 1
      path = substr($0, depth + 2)
      at[depth] = path
      if (path ~ gui) {
        text = ""
        for (d = 1; d <= depth; d++) {
          p = at[d]
          if (index(p, root) == 1) p = substr(p, length(root) + 1)
          else sub(/^.*\/qt6\//, "", p)
          text = text (d > 1 ? " > " : "") p
        }
        print text
        exit
      }
    }'
}

failed=0
checked=0
while IFS=$'\t' read -r target dir out file cmd; do
  checked=$((checked + 1))
  if [ -f "$dir/$out.d" ]; then
    deps=$(cat "$dir/$out.d")
  else
    deps=$(cd "$dir" && bash -c "${cmd/ -o $out -c / -M }")
  fi
  header=$(grep -oE "[^ ]*$gui_header[^ \\\\]*" <<<"$deps" | head -n 1 || true)
  [ -z "$header" ] && continue
  failed=$((failed + 1))
  source=${file#"$root/"}
  echo "widget-free $target: $source pulls ${header##*/qt6/} ($(chain "$dir" "$out" "$cmd"))"
done < <(units)

if [ "$checked" -eq 0 ]; then
  echo "check-widget-free: no unit of $(tr '\n' ' ' <"$targets_file")in $commands" >&2
  exit 2
fi
if [ "$failed" -gt 0 ]; then
  echo "check-widget-free: $failed unit(s) of widget-free libraries pull window headers" >&2
  exit 1
fi
echo "check-widget-free: $checked units of widget-free libraries pull no QtWidgets, QtGui or QtPrintSupport header"
