#!/usr/bin/env bash
# Fails when a translation unit of a widget-free library pulls a QtWidgets,
# QtGui or QtPrintSupport header, directly or through any other header.
#
# Usage: scripts/check-widget-free.sh [build folder]   (default build/test)
#
# The libraries are those the CMake files mark with vumo_widget_free(); the
# configure step lists them in <build>/widget-free-targets.txt. Their units
# are those of <build>/compile_commands.json, and what each pulls is the
# compiler's own dependency list as the sources stand now: the .d file the
# build wrote beside the object while it is current (the object is there, the
# list is not older than it, and no file on the list is newer than the list),
# else the unit's command run again with -M. A grep of the #include lines would
# not do: <QtGui/QColor> is found on a QtCore-only library's include path too.
# A unit the build generates (moc) is checked once it is generated; its
# headers are the library's own, which the library's units include too.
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
units >"$work/units"

# Which dependency lists are current, all units at once (a process or two a
# unit would cost seconds): the .d file names the object first, then every
# file the unit read, relative to the unit's folder. Every file named, the
# lists and the objects are looked at with one stat; a list is current when
# it and its object are there, it is not older than the object, and every
# file on it is there and not newer than it.
awk -F'\t' '{
  list = $2 "/" $3 ".d"
  print NR "\tL\t" list; print NR "\tO\t" $2 "/" $3
  first = 1
  while ((getline line < list) > 0) {
    n = split(line, word, " ")
    for (i = first ? 2 : 1; i <= n; i++)
      if (word[i] != "\\") print NR "\tD\t" (word[i] ~ /^\// ? "" : $2 "/") word[i]
    first = 0
  }
  close(list)
}' "$work/units" >"$work/named"
cut -f3 "$work/named" | sort -u | xargs -r -d '\n' stat -c '%.9Y %n' >"$work/times" 2>/dev/null || true
awk -F'\t' '
  FILENAME == ARGV[1] { at = index($0, " "); time[substr($0, at + 1)] = substr($0, 1, at - 1) + 0; next }
  FILENAME == ARGV[2] {
    if ($2 == "L") list[$1] = $3
    else if ($2 == "O") object[$1] = $3
    else if (!($3 in time) || time[$3] > time[list[$1]]) stale[$1] = 1
    next
  }
  {
    l = list[FNR]; o = object[FNR]
    current = (l in time) && (o in time) && time[l] >= time[o] && !(FNR in stale)
    print (current ? "current" : "stale") "\t" $0
  }' "$work/times" "$work/named" "$work/units" >"$work/checked"

# What a unit pulls as its sources stand now: its current list, else its
# command run again with -M (-MG names a generated header not written yet
# instead of failing on it).
failed=0
checked=0
pending=0
built=$(cd "$build" && pwd)
while IFS=$'\t' read -r state target dir out file cmd; do
  if [ ! -f "$file" ] && [[ $file == "$built"/* ]]; then
    pending=$((pending + 1))
    continue
  fi
  checked=$((checked + 1))
  if [ "$state" = current ]; then
    header=$(grep -m 1 -oE "[^ ]*${gui_header}[^ \\\\]*" "$dir/$out.d" | head -n 1 || true)
  else
    if ! deps=$(cd "$dir" && bash -c "${cmd/ -o $out -c / -M -MG }"); then
      echo "check-widget-free: cannot list what ${file#"$root/"} includes" >&2
      exit 2
    fi
    header=$(grep -m 1 -oE "[^ ]*${gui_header}[^ \\\\]*" <<<"$deps" | head -n 1 || true)
  fi
  [ -z "$header" ] && continue
  failed=$((failed + 1))
  source=${file#"$root/"}
  echo "widget-free $target: $source pulls ${header##*/qt6/} ($(chain "$dir" "$out" "$cmd"))"
done <"$work/checked"

if [ "$checked" -eq 0 ]; then
  echo "check-widget-free: no unit of $(tr '\n' ' ' <"$targets_file")in $commands" >&2
  exit 2
fi
if [ "$failed" -gt 0 ]; then
  echo "check-widget-free: $failed unit(s) of widget-free libraries pull window headers" >&2
  exit 1
fi
not_yet=""
[ "$pending" -eq 0 ] || not_yet=" ($pending generated units not generated yet)"
echo "check-widget-free: $checked units of widget-free libraries pull no QtWidgets, QtGui or QtPrintSupport header$not_yet"
