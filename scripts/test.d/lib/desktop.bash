# shellcheck shell=bash disable=SC2154 # step, build and shots come from the step
# What the steps that drive velotext on a virtual X display share. A step sets `step` (its
# name in messages) and `build`, then sources this file; `desktop_work` makes its folder.

# Exits unless every tool named is on PATH.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$step: $tool is missing" >&2
      exit 1
    fi
  done
}

# Exits unless every program named (relative to the build folder) is built.
need_built() {
  local exe
  for exe in "$@"; do
    if [ ! -x "$build/$exe" ]; then
      echo "$step: $build/$exe is not built" >&2
      exit 1
    fi
  done
}

# The processes the step started, the latest first; stop ends them in that order.
pids=()
started() { pids=("$1" "${pids[@]}"); }
# Forgets a process the step has waited for itself.
ended() {
  local pid keep=()
  for pid in "${pids[@]}"; do
    [ "$pid" = "$1" ] || keep+=("$pid")
  done
  pids=("${keep[@]}")
}
stop() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  return 0
}

# The step's temporary folder in `work`, removed at the end unless fail keeps it. The logs
# named (relative to it) show their last `fail_lines` lines on a failure.
fail_logs=()
fail_lines=20
desktop_work() {
  work="$(mktemp -d)"
  fail_logs=("$@")
  trap 'stop; rm -rf "$work"' EXIT
}
fail() {
  echo "$step: $*" >&2
  local log
  for log in "${fail_logs[@]}"; do
    [ -f "$work/$log" ] && tail -n "$fail_lines" "$work/$log" >&2
  done
  echo "$step: files kept in $work" >&2
  stop
  trap - EXIT
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds="$1"
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# A user of its own in the work folder: device, settings, data and runtime folders, the
# programs on X; and a folder for the screenshots.
private_user() {
  mkdir -p "$work"/{device,config,data,runtime} "$shots"
  chmod 700 "$work/runtime"
  export VELOTEXT_DEVICE_DIR="$work/device"
  export XDG_RUNTIME_DIR="$work/runtime"
  export XDG_CONFIG_HOME="$work/config"
  export XDG_DATA_HOME="$work/data"
  # A session bus where nothing answers: no desktop notifications, no phone paired with the
  # desktop. A step that wants a session bus starts its own.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
  export QT_QPA_PLATFORM=xcb
  # A sanitized build reports its children's leaks at exit; they are not these tests' subject.
  export ASAN_OPTIONS="detect_leaks=0"
}

# A session bus of the step's own, on which the device window's lists are read as a screen
# reader reads them (screen_rows).
accessible_session() {
  dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/session-bus" ||
    fail "no session bus"
  DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$work/session-bus")"
  export DBUS_SESSION_BUS_ADDRESS
  started "$(sed -n 2p "$work/session-bus")"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
# The rows of the list on the screen on top, one line each, cells separated by tabs.
screen_rows() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen_rows.py"; }
# ... and the names of its labels, one a line.
screen_labels() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen_rows.py" --labels; }

# velotext, tmail and velotext-contacts in a folder of their own, $work/app, as installed.
copy_programs() {
  mkdir -p "$work/app"
  cp "$build/app/velotext" "$build/platform/messaging/tmail/tmail" \
    "$build/contacts/tool/velotext-contacts" "$work/app/"
}

# Starts Xvfb with a screen of $1 (WxHxD) and points DISPLAY at it.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  started $!
  exec 3>&-
  wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# Waits up to $1 seconds for the device window to show and sets `win` to it.
wait_for_window() {
  wait_for "$1" xdotool search --onlyvisible --name '^Velotext$' >/dev/null 2>&1 || return 1
  win="$(xdotool search --onlyvisible --name '^Velotext$' | head -n 1)"
}

# The device window's place and size in X, Y, WIDTH and HEIGHT; the input goes to it.
bar=26 # the height of the navigation bar and of the menu bar at 96 dpi
focus_window() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}
tap() { xdotool mousemove "$1" "$2" click 1; }
left_key() { tap $((X + WIDTH / 5)) $((Y + HEIGHT - bar / 2)); }
right_key() { tap $((X + WIDTH * 4 / 5)) $((Y + HEIGHT - bar / 2)); }
nav_button() { tap $((X + WIDTH - 10)) $((Y + bar / 2)); }
settle() { sleep 0.5; }

# In the composer: Menu, then "Add Contact", the third item; in the chooser, search for $1
# and take the first match.
add_contact() {
  left_key
  settle
  xdotool mousemove $((X + WIDTH - 2)) $((Y + 2)) key Down Down Down Return
  settle
  xdotool type --delay 30 "$1"
  settle
  xdotool key Return
  settle
}

# Ada Byron (+15550101) and Bob Stone (+15550102) in the contacts, through the tool.
import_ada_and_bob() {
  printf 'BEGIN:VCARD\nVERSION:3.0\nFN:Ada Byron\nTEL;TYPE=cell:+15550101\nEND:VCARD\n%s' \
    'BEGIN:VCARD
VERSION:3.0
FN:Bob Stone
TEL;TYPE=cell:+15550102
END:VCARD
' >"$work/contacts.vcf"
  "$work/app/velotext-contacts" import "$work/contacts.vcf" >/dev/null || fail "contacts import failed"
}

# $1 as the composer's current message: record 1 of "Drafts", UTF-16 in 2048 bytes.
write_draft() {
  /usr/bin/python3 - "$work/app/Drafts" "$1" <<'PY'
import struct, sys
units = sys.argv[2].encode("utf-16-le")
open(sys.argv[1], "wb").write(struct.pack("<I", 1) + units + bytes(2048 - len(units)))
PY
}

# velotext on a virtual display of 480x640, its window in front.
start_velotext() {
  start_xvfb 480x640x24
  "$work/app/velotext" >"$work/velotext.log" 2>&1 &
  started $!
  wait_for_window 20 || fail "the device window did not show"
  focus_window
}

# Home: "Message"; then twice Menu, "Add Contact", search, take the match; then Send and No.
send_to_ada_and_bob() {
  settle
  xdotool key Return
  settle
  add_contact Ada
  add_contact Bob
  right_key
  settle
  xdotool key alt+n
}

# Whether the message store has $1 messages in Sent.
sent_folder_has() {
  [ "$(sqlite3 "$work/device/messages.db" "SELECT count(*) FROM messages m JOIN folders f \
    ON f.id = m.folder_id WHERE f.name = 'Sent'")" = "$1" ]
}

# A private bus made the bus named by $1 (DBUS_SYSTEM_BUS_ADDRESS or DBUS_SESSION_BUS_ADDRESS)
# with the stand-in $2 of the tests on it, which logs to $work/sends.log; more options follow.
start_standin() {
  local variable="$1" script="$2" address bus_pid
  shift 2
  read -r address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  started "$bus_pid"
  export "$variable=$address"
  /usr/bin/python3 "$script" --log "$work/sends.log" "$@" >"$work/standin.out" 2>"$work/standin.err" &
  started $!
  wait_for 10 grep -q READY "$work/standin.out" || fail "the stand-in did not start"
}

# Whether the stand-in has logged at least $1 sends.
# The stand-ins log other calls too (a delete, a request for conversations): sends only.
sends_logged() {
  [ -f "$work/sends.log" ] && [ "$(grep -cv -e '"call"' -e '"deleted"' "$work/sends.log")" -ge "$1" ]
}

# Exits unless the stand-ins' Python modules are there.
need_python_dbus() {
  /usr/bin/python3 -c 'import dbus, gi' || { echo "$step: python3-dbus or python3-gi is missing" >&2; exit 1; }
}

# After the Send: both SMS reached the stand-in (a screenshot shows the screen then), the
# message moved to Sent within $1 seconds, and tmail --status names the transport $2, chosen
# automatically, and both recipients sent.
both_sent_through() {
  wait_for 30 sends_logged 2 || fail "the stand-in did not get both SMS"
  import -window root "$shots/$step-after-send.png" 2>/dev/null || true
  wait_for "$1" sent_folder_has 1 || fail "the message is not in Sent: $("$work/app/tmail" --status)"
  "$work/app/tmail" --status >"$work/status.out" || fail "tmail --status failed"
  grep -q "^Transport: $2 (chosen automatically" "$work/status.out" &&
    grep -q "^Recipients: 2 sent$" "$work/status.out" || fail "tmail --status: $(cat "$work/status.out")"
}
