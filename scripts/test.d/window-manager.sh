#!/usr/bin/env bash
# A second start under a real window manager (openbox on a virtual X display): the running
# Velotext, minimised with a screen open, comes back shown and active with that screen on top,
# and the second start ends with 1.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
shots="$build/screenshots"
exe="$build/shell/app/velotext"

for tool in Xvfb openbox xdotool xprop xwininfo import compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "window-manager: $tool is missing" >&2
    exit 1
  fi
done
[ -x "$exe" ] || { echo "window-manager: $exe is not built" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
app_pid=""
stop() {
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  return 0
}
fail() {
  echo "window-manager: $*" >&2
  [ -f "$work/velotext.log" ] && tail -n 20 "$work/velotext.log" >&2
  echo "window-manager: files kept in $work" >&2
  stop
  trap - EXIT
  exit 1
}
trap 'stop; rm -rf "$work"' EXIT

wait_for() {
  local seconds="$1"
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

mkdir -p "$work"/{device,config,data,runtime} "$shots"
chmod 700 "$work/runtime"
export VELOTEXT_DEVICE_DIR="$work/device"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS="detect_leaks=0"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start"

"$exe" >"$work/velotext.log" 2>&1 &
app_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^Velotext$' >/dev/null 2>&1 ||
  fail "the device window did not show"
win="$(xdotool search --onlyvisible --name '^Velotext$' | head -n 1)"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.5

# The drafts screen, the third row of the home screen, opened on top of it.
import -window "$win" "$shots/front-home.png"
xdotool key --window "$win" Down Down Return
sleep 0.5
import -window "$win" "$shots/front-before.png"
opened="$(compare -metric AE "$shots/front-home.png" "$shots/front-before.png" null: 2>&1 || true)"
[ "$opened" != "0" ] || fail "the drafts screen did not open over the home screen"

state() { xprop -id "$win" _NET_WM_STATE; }
hidden() { state | grep -q _NET_WM_STATE_HIDDEN; }
xdotool windowminimize --sync "$win"
wait_for 5 hidden || fail "the window did not get minimised: $(state)"

status=0
"$exe" >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the second start ended with $status: $(cat "$work/second.log")"

hidden && fail "the window is still minimised: $(state)"
xwininfo -id "$win" | grep -q 'Map State: IsViewable' || fail "the window is not mapped"
active="$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
[ "$((active))" -eq "$win" ] || fail "the active window is $active, not $(printf 0x%x "$win")"
sleep 0.5
import -window "$win" "$shots/front-after.png"
# Still the drafts screen, on top, as before it was minimised.
diff="$(compare -metric AE "$shots/front-before.png" "$shots/front-after.png" null: 2>&1 || true)"
[ "$diff" = "0" ] || fail "the window shows something else after the hand-over ($diff pixels differ)"

# On another desktop than the one the user looks at, it comes to the user's desktop.
xdotool set_num_desktops 2
xdotool set_desktop_for_window "$win" 1
xdotool set_desktop 0
viewable() { xwininfo -id "$win" | grep -q 'Map State: IsViewable'; }
wait_for 5 bash -c "! xwininfo -id $win | grep -q 'Map State: IsViewable'" ||
  fail "the window did not leave the desktop shown"
status=0
"$exe" >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a start from another desktop ended with $status: $(cat "$work/second.log")"
viewable || fail "the window on another desktop was not brought to the one shown"
active="$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
[ "$((active))" -eq "$win" ] || fail "after the desktop change the active window is $active"
sleep 0.5
import -window "$win" "$shots/front-desktop.png"
diff="$(compare -metric AE "$shots/front-before.png" "$shots/front-desktop.png" null: 2>&1 || true)"
[ "$diff" = "0" ] || fail "the window from another desktop shows something else ($diff pixels differ)"

kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 2 ] || fail "velotext ended with $status"
echo "window-manager: a second start restored the minimised window with its screen on top, and brought it from another desktop"
