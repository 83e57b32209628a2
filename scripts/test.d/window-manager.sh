#!/usr/bin/env bash
# A second start under a real window manager (openbox on a virtual X display): the running
# Velotext, minimised with a screen open, comes back shown and active with that screen on top,
# and the second start ends with 1.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
shots="$build/screenshots"
exe="$build/app/velotext"

step=window-manager
# shellcheck source=lib/desktop.bash
source "$(dirname "$0")/lib/desktop.bash"

need_tools Xvfb openbox xdotool xprop xwininfo import compare
need_built app/velotext

desktop_work velotext.log
private_user
start_xvfb 640x480x24
openbox --sm-disable >"$work/openbox.log" 2>&1 &
started $!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start"

"$exe" >"$work/velotext.log" 2>&1 &
app_pid=$!
started $app_pid
wait_for_window 20 || fail "the device window did not show"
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
ended "$app_pid"
[ "$status" -eq 2 ] || fail "velotext ended with $status"
echo "window-manager: a second start restored the minimised window with its screen on top, and brought it from another desktop"
