#!/usr/bin/env bash
# End to end on a Linux phone's stack: velotext on a virtual X display sends to two contacts
# picked in the chooser; the tmail it starts finds, with no settings at all, ModemManager (the
# stand-in of the tests on a private bus that is this run's system bus) and hands it both
# SMS with the exact text.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$build/screenshots"

step=modemmanager
# shellcheck source=lib/desktop.bash
source "$(dirname "$0")/lib/desktop.bash"

need_tools Xvfb xdotool dbus-daemon sqlite3
need_python_dbus

desktop_work velotext.log standin.err
private_user
copy_programs
# No locale, as a bare system starts it: the text must arrive whole all the same.
unset LANG LANGUAGE LC_ALL LC_CTYPE

import_ada_and_bob
expected="Grüße, Привет, 你好 👋 — see you at 8"
write_draft "$expected"

start_standin DBUS_SYSTEM_BUS_ADDRESS "$root/tests/messaging/transports/modem_manager/modem_standin.py"

start_velotext
send_to_ada_and_bob

both_sent_through 10 modemmanager
/usr/bin/python3 - "$work/sends.log" "$expected" <<'PY' || fail "wrong SMS: $(cat "$work/sends.log")"
import json, sys
sends = [s for s in (json.loads(line) for line in open(sys.argv[1], encoding="utf-8"))
         if "call" not in s and "deleted" not in s]
assert sorted(s["number"] for s in sends) == ["+15550101", "+15550102"], sends
assert all(s["text"] == sys.argv[2] and not s["report"] for s in sends), sends
PY
echo "modemmanager: Send through the chooser reached ModemManager's stand-in with the exact text"
