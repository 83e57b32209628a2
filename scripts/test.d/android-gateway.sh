#!/usr/bin/env bash
# End to end through an Android phone: velotext on a virtual X display sends to two contacts
# picked in the chooser; the tmail it starts, set to transport = android-gateway, hands each
# SMS in a request of its own to the phone's SMS gateway (the stand-in of the tests on
# loopback), with the exact text and the password from its file.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$build/screenshots"

step=android-gateway
# shellcheck source=lib/desktop.bash
source "$(dirname "$0")/lib/desktop.bash"

need_tools Xvfb xdotool sqlite3
desktop_work velotext.log standin.err
private_user
copy_programs
unset DBUS_SESSION_BUS_ADDRESS
# No locale, as a bare system starts it: the text must arrive whole all the same.
unset LANG LANGUAGE LC_ALL LC_CTYPE

import_ada_and_bob
expected="Grüße, Привет, 你好 👋 — see you at 8"
write_draft "$expected"

(umask 077 && printf 'Ph0ne-Pw\n' >"$work/gateway-password")
printf '{"auto": "Sent"}\n' >"$work/control.json"
/usr/bin/python3 "$root/tests/messaging/transports/android_gateway/gateway_standin.py" \
  --log "$work/requests.log" --control "$work/control.json" \
  --password-file "$work/gateway-password" >"$work/standin.out" 2>"$work/standin.err" &
started $!
wait_for 10 grep -q READY "$work/standin.out" || fail "the stand-in did not start"
url="http://127.0.0.1:$(awk '/^READY/ { print $2 }' "$work/standin.out")"
mkdir -p "$work/config/velotext"
printf 'transport = android-gateway\ngateway-url = %s\ngateway-password-file = %s\n' \
  "$url" "$work/gateway-password" >"$work/config/velotext/tmail.conf"

start_velotext
send_to_ada_and_bob

both_taken() { [ -f "$work/requests.log" ] && [ "$(grep -c '"accepted": true' "$work/requests.log")" -ge 2 ]; }
wait_for 30 both_taken || fail "the stand-in did not take both SMS: $(cat "$work/requests.log" 2>/dev/null)"
import -window root "$shots/$step-after-send.png" 2>/dev/null || true
/usr/bin/python3 - "$work/requests.log" "$expected" <<'PY' || fail "wrong requests: $(cat "$work/requests.log")"
import json, sys
requests = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert all(r["auth"] for r in requests), requests
posts = [r for r in requests if r["method"] == "POST"]
assert sorted(p["body"]["phoneNumbers"] for p in posts) == [["+15550101"], ["+15550102"]], posts
assert all(p["query"] == "skipPhoneValidation=true" for p in posts), posts
assert all(p["body"]["textMessage"]["text"] == sys.argv[2] for p in posts), posts
assert all(p["body"]["withDeliveryReport"] is False for p in posts), posts
assert len({p["body"]["id"] for p in posts}) == 2, posts
PY
# The phone sent both: tmail learns it (the run velotext started, or this one) and moves the
# message to Sent.
wait_for 20 "$work/app/tmail" >"$work/tmail.out" 2>&1 || fail "tmail: $(cat "$work/tmail.out")"
wait_for 10 sent_folder_has 1 || fail "the message is not in Sent"
"$work/app/tmail" --status >"$work/status.out" || fail "tmail --status failed"
grep -qx "Transport: android-gateway ($url, user sms)" "$work/status.out" &&
  grep -q "^Recipients: 2 sent$" "$work/status.out" || fail "tmail --status: $(cat "$work/status.out")"
! grep -rq "Ph0ne-Pw" "$work/status.out" "$work/tmail.out" "$work/velotext.log" "$work/device" ||
  fail "the password shows where tmail writes"
echo "android-gateway: Send through the chooser reached the phone gateway's stand-in, one request per recipient with the exact text"
