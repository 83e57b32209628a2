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
need_built app/velotext platform/messaging/tmail/tmail contacts/tool/velotext-contacts
need_python_dbus

desktop_work velotext.log standin.err
private_user
copy_programs
# No modem: a system bus where nothing answers.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
# No locale, as a bare system starts it: the text must arrive whole all the same.
unset LANG LANGUAGE LC_ALL LC_CTYPE

import_ada_and_bob
expected="Grüße, Привет, 你好 👋 — see you at 8"
write_draft "$expected"

start_standin DBUS_SESSION_BUS_ADDRESS "$root/tests/messaging/transports/kdeconnect/phone_standin.py"

start_velotext
send_to_ada_and_bob

both_sent_through 20 kdeconnect
/usr/bin/python3 - "$work/sends.log" "$expected" <<'PY' || fail "wrong SMS: $(cat "$work/sends.log")"
import json, sys
sends = [s for s in (json.loads(line) for line in open(sys.argv[1], encoding="utf-8"))
         if "call" not in s and "deleted" not in s]
assert sorted(s["addresses"][0] for s in sends) == ["+15550101", "+15550102"], sends
assert all(len(s["addresses"]) == 1 and s["text"] == sys.argv[2] and s["sub"] == -1
           and s["service"] == "kdeconnect" for s in sends), sends
PY
echo "kdeconnect: Send through the chooser reached the paired phone's stand-in with the exact text"
