#!/usr/bin/env bash
# End to end with a phone paired through KDE Connect: velotext on a virtual X display sends to
# two contacts picked in the chooser; the tmail it starts finds, with no settings at all and no
# modem, the paired phone of the KDE Connect stand-in of the tests (on a private bus that is
# this run's session bus), hands it one SMS per contact with the exact text, and learns from
# the phone's message list that both were sent.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$build/screenshots"

step=kdeconnect
# shellcheck source=lib/desktop.bash
source "$(dirname "$0")/lib/desktop.bash"

need_tools Xvfb xdotool dbus-daemon sqlite3
need_built app/velotext platform/messaging/tmail/tmail platform/pim/tool/velotext-contacts
/usr/bin/python3 -c 'import dbus, gi' || { echo "kdeconnect: python3-dbus or python3-gi is missing" >&2; exit 1; }

desktop_work velotext.log standin.err
private_user
copy_programs
# No modem: a system bus where nothing answers.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
# No locale, as a bare system starts it: the text must arrive whole all the same.
unset LANG LANGUAGE LC_ALL LC_CTYPE

printf 'BEGIN:VCARD\nVERSION:3.0\nFN:Ada Byron\nTEL;TYPE=cell:+15550101\nEND:VCARD\n%s' \
  'BEGIN:VCARD
VERSION:3.0
FN:Bob Stone
TEL;TYPE=cell:+15550102
END:VCARD
' >"$work/contacts.vcf"
"$work/app/velotext-contacts" import "$work/contacts.vcf" >/dev/null || fail "contacts import failed"
# The composer's current message: record 1 of "Drafts", UTF-16 in 2048 bytes.
expected="Grüße, Привет, 你好 👋 — see you at 8"
/usr/bin/python3 - "$work/app/Drafts" "$expected" <<'PY'
import struct, sys
units = sys.argv[2].encode("utf-16-le")
open(sys.argv[1], "wb").write(struct.pack("<I", 1) + units + bytes(2048 - len(units)))
PY

read -r address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
started "$bus_pid"
export DBUS_SESSION_BUS_ADDRESS="$address"
/usr/bin/python3 "$root/tests/messaging/transports/kdeconnect/phone_standin.py" --log "$work/sends.log" \
  >"$work/standin.out" 2>"$work/standin.err" &
started $!
wait_for 10 grep -q READY "$work/standin.out" || fail "the stand-in did not start"

start_xvfb 480x640x24
"$work/app/velotext" >"$work/velotext.log" 2>&1 &
started $!
wait_for_window 20 || fail "the device window did not show"
focus_window

# Home: "Message"; then twice Menu, "Add Contact", search, take the match; then Send and No.
settle
xdotool key Return
settle
add_contact Ada
add_contact Bob
right_key
settle
xdotool key alt+n

both_handed() { [ -f "$work/sends.log" ] && [ "$(wc -l <"$work/sends.log")" -ge 2 ]; }
wait_for 30 both_handed || fail "the stand-in did not get both SMS"
import -window root "$shots/kdeconnect-after-send.png" 2>/dev/null || true
/usr/bin/python3 - "$work/sends.log" "$expected" <<'PY' || fail "wrong SMS: $(cat "$work/sends.log")"
import json, sys
sends = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert sorted(s["addresses"][0] for s in sends) == ["+15550101", "+15550102"], sends
assert all(len(s["addresses"]) == 1 and s["text"] == sys.argv[2] and s["sub"] == -1
           and s["service"] == "kdeconnect" for s in sends), sends
PY
sent_folder() {
  [ "$(sqlite3 "$work/device/messages.db" "SELECT count(*) FROM messages m JOIN folders f \
    ON f.id = m.folder_id WHERE f.name = 'Sent'")" = 1 ]
}
wait_for 20 sent_folder || fail "the message is not in Sent: $("$work/app/tmail" --status)"
"$work/app/tmail" --status >"$work/status.out" || fail "tmail --status failed"
grep -q "^Transport: kdeconnect (chosen automatically" "$work/status.out" &&
  grep -q "^Recipients: 2 sent$" "$work/status.out" || fail "tmail --status: $(cat "$work/status.out")"
echo "kdeconnect: Send through the chooser reached the paired phone's stand-in with the exact text"
