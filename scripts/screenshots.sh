#!/usr/bin/env bash
# Builds the screenshot programs and runs every one that the README's
# Screenshots section lists, under a virtual X server with a window manager
# (openbox), so that windows have real frames, captions and placement; turns
# the printed sample pages (PDF) into PNG pictures and tiles every picture into
# one contact sheet, each tile labelled with its file name.
#   ./scripts/screenshots.sh [folder]      (default build/screenshots)
# Each program writes into a subfolder of its own name, emptied first; the
# sheet is <folder>/contact-sheet.png. VUMO_JOBS sets the build's parallel jobs.
# The pictures are in English and metric units unless the environment says:
#   VUMO_LANGUAGE  en, fr, de, it, pt or es; "all" takes them in every
#                  language, each into <folder>/<language> with its own sheet
#   VUMO_UNITS     metric or imperial
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

out=${1:-build/screenshots}
build=build/test

# The programs, as the README lists them (paths under build/test), in its order.
mapfile -t programs < <(awk '/^## /{on = ($0 == "## Screenshots")} on' README.md |
  grep -oE '^ +build/test/[A-Za-z0-9_/]+' | grep -oE 'build/test/[A-Za-z0-9_/]+' |
  sed 's|^build/test/||' | awk '!seen[$0]++')
if [ ${#programs[@]} -eq 0 ]; then
  echo "no screenshot programs found in README.md" >&2
  exit 1
fi

targets=()
for p in "${programs[@]}"; do targets+=("$(basename "$p")"); done
bash scripts/build.sh test "${targets[@]}"

mkdir -p "$out"
out=$(cd "$out" && pwd)
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

# Every program in turn, in one X session managed by openbox.
cat >"$runtime/programs.sh" <<'EOF'
#!/usr/bin/env bash
set -uo pipefail
build=$1 out=$2
shift 2
failed=0
for p in "$@"; do
  name=$(basename "$p")
  echo "== $name"
  if ! "$build/$p" "$out/$name"; then
    echo "$name failed" >&2
    failed=1
  fi
done
exit $failed
EOF
chmod +x "$runtime/programs.sh"

# Takes every picture into folder $1, in the language and units that
# VUMO_LANGUAGE and VUMO_UNITS name.
take() {
  local folder=$1 status=0 name f
  mkdir -p "$folder"
  for p in "${programs[@]}"; do
    rm -rf "${folder:?}/$(basename "$p")"
    mkdir -p "$folder/$(basename "$p")"
  done
  rm -f "$folder/contact-sheet.png"

  # The system's D-Bus library leaks at exit under Xvfb; the sanitizer build
  # would report it as the programs' own.
  ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    bash scripts/with-window-manager.sh "$runtime/programs.sh" "$build" "$folder" "${programs[@]}" || status=$?

  # Printed pages as pictures, one PNG a page, beside their PDF.
  while IFS= read -r -d '' pdf; do
    pdftoppm -r 100 -png "$pdf" "${pdf%.pdf}"
  done < <(find "$folder" -name '*.pdf' -print0)

  # One sheet: every picture, program by program, scaled into a tile and
  # labelled with its folder and file name.
  local pictures=()
  for p in "${programs[@]}"; do
    name=$(basename "$p")
    while IFS= read -r -d '' f; do pictures+=("$name/$(basename "$f")"); done < \
      <(find "$folder/$name" -maxdepth 1 -name '*.png' -print0 | sort -z)
  done
  if [ ${#pictures[@]} -gt 0 ]; then
    (cd "$folder" && montage -label '%d/%f' -pointsize 11 -geometry '480x480>+6+6' -tile 8x -background '#d8d8d8' \
      "${pictures[@]}" contact-sheet.png)
    echo "${#pictures[@]} pictures; contact sheet: $folder/contact-sheet.png"
  fi
  return $status
}

status=0
if [ "${VUMO_LANGUAGE:-}" = all ]; then
  for language in it en fr de pt es; do
    echo "=== $language"
    VUMO_LANGUAGE=$language take "$out/$language" || status=$?
  done
else
  take "$out" || status=$?
fi
exit $status
