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
  export QT_QPA_PLATFORM=xcb
  # A sanitized build reports its children's leaks at exit; they are not these tests' subject.
  export ASAN_OPTIONS="detect_leaks=0"
}

# velotext, tmail and velotext-contacts in a folder of their own, $work/app, as installed.
copy_programs() {
  mkdir -p "$work/app"
  cp "$build/app/velotext" "$build/platform/messaging/tmail/tmail" \
    "$build/platform/pim/tool/velotext-contacts" "$work/app/"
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
