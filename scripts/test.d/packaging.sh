#!/usr/bin/env bash
# Builds the Debian package with scripts/build-deb and checks it as a distribution
# would: its contents and relations, lintian, the desktop entry, the AppStream data, the
# manuals, and the packaged programs' --help and --version.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

step=packaging
# shellcheck source=lib/desktop.bash
source "$(dirname "$0")/lib/desktop.bash"

need_tools dpkg-buildpackage dh lintian desktop-file-validate appstreamcli man Xvfb xdotool xprop

desktop_work
# A failure here says what it found; the folder goes with the rest at exit.
fail() {
  echo "packaging: $*" >&2
  exit 1
}

echo "packaging: building the package"
deb="$("$root/scripts/build-deb" "$work/out")" || fail "the package did not build"

# Contents: the three programs, the desktop files, the manuals and the translations, nothing
# outside /usr.
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | sort >"$work/contents"
app=org.velotext.Velotext
expected=(
  /usr/bin/velotext /usr/bin/tmail /usr/bin/velotext-contacts
  "/usr/share/applications/$app.desktop"
  "/usr/share/metainfo/$app.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$app.svg"
  /usr/share/man/man1/velotext.1.gz /usr/share/man/man1/tmail.1.gz
  /usr/share/man/man1/velotext-contacts.1.gz /usr/share/man/man5/tmail.conf.5.gz
  /usr/share/doc/velotext/copyright /usr/share/doc/velotext/changelog.gz
  /usr/lib/systemd/user/velotext-tmail.service /usr/lib/systemd/user/velotext-tmail.timer
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for lang in de fr es; do
  expected+=("/usr/share/velotext/translations/velotext_$lang.qm")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
strays="$(grep -v -e '^/$' -e '^/usr$' -e '^/usr/' "$work/contents" || true)"
[ -z "$strays" ] || fail "the package installs outside /usr: $strays"
programs="$(grep '^/usr/bin/.' "$work/contents" | tr '\n' ' ')"
[ "$programs" = "/usr/bin/tmail /usr/bin/velotext /usr/bin/velotext-contacts " ] ||
  fail "unexpected programs: $programs"

depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins libsqlite3-0; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = "gammu-smsd" ] || fail "Recommends is not gammu-smsd"

# Its relations resolve on this system (a simulated install: nothing changes).
apt-get install --simulate --reinstall "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get cannot install the package"; }
grep -q '^Inst velotext ' "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt-get would not install it"; }

echo "packaging: lintian"
status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reported errors or warnings"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$app.desktop" ||
  fail "desktop-file-validate found faults"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app.metainfo.xml" ||
  fail "appstreamcli found faults"
for page in "$work"/root/usr/share/man/man*/*.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

# The packaged programs answer without a display (and, for tmail --help, without reaching a
# phone paired with this desktop).
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
for program in velotext tmail velotext-contacts; do
  version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$work/root/usr/bin/$program" --version)" || fail "$program --version failed"
  [ "$(head -n 1 <<<"$version")" = "$program $(dpkg-deb --field "$deb" Version)" ] ||
    fail "$program --version says: $version"
  grep -q '^License GPLv3+: GNU GPL version 3 or later' <<<"$version" ||
    fail "$program --version names no licence: $version"
  # Read whole: grep -q leaving a pipe early would fail a program still writing (SIGPIPE).
  help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$work/root/usr/bin/$program" --help)" || fail "$program --help failed"
  grep -q "^Usage: $program " <<<"$help" || fail "$program --help prints no usage"
done

# The packaged velotext shows its window with the application icon.
mkdir -p "$work"/home/{data,config,runtime}
chmod 700 "$work/home/runtime"
start_xvfb 480x640x24
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_RUNTIME_DIR="$work/home/runtime" VELOTEXT_DEVICE_DIR="$work/home/device" \
  VELOTEXT_APP_DIR="$work/home/app" "$work/root/usr/bin/velotext" >"$work/velotext.log" 2>&1 &
started $!
wait_for_window 10 || { cat "$work/velotext.log" >&2; fail "the packaged velotext showed no window"; }
icons="$(xprop -id "$win" _NET_WM_ICON | { grep -o 'Icon ([0-9]* x [0-9]*)' || true; } | tr '\n' ' ')"
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) " ] || fail "the window's icons: '$icons'"
echo "packaging: $(basename "$deb") is clean"
