#!/usr/bin/env bash
# Runs a command on a virtual X server (Xvfb) managed by openbox, so that its
# windows get real frames, captions and placement; the command starts only
# once openbox manages the screen. Exits with the command's status.
#   scripts/with-window-manager.sh <command> [arguments...]
# The screen is 1280x1024 unless VUMO_SCREEN says otherwise (e.g. 1280x900x24).
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 <command> [arguments...]" >&2
  exit 2
fi
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/deps.sh installs it" >&2
    exit 1
  fi
done
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT

cat >"$state/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -uo pipefail
state=$1
shift
# openbox runs its --startup command once it manages the screen.
openbox --startup "touch $state/wm-ready" >"$state/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 600); do
  [ -e "$state/wm-ready" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
if [ ! -e "$state/wm-ready" ]; then
  echo "openbox did not start:" >&2
  cat "$state/openbox.log" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi
"$@"
status=$?
# A window manager that went away mid-run explains unframed windows.
if ! kill -0 "$wm" 2>/dev/null; then
  echo "openbox ended during the run:" >&2
  cat "$state/openbox.log" >&2
fi
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
SESSION
chmod +x "$state/session.sh"

# The server picks a free display itself and writes its number once it
# listens (-displayfd): no other X server on the machine, started by anyone at
# the same moment, can take the same number.
Xvfb -displayfd 3 -screen 0 "${VUMO_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$state/display" \
  >"$state/xvfb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$state"' EXIT
for _ in $(seq 1 600); do
  grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$state/xvfb.log" >&2
  exit 1
fi
DISPLAY=:$(cat "$state/display") "$state/session.sh" "$state" "$@"
