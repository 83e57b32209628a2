#!/usr/bin/env bash
# End to end as a user meets it: velotext, tmail and velotext-contacts copied into a folder of
# their own, on a virtual X display, a hand through xdotool, and the SMS daemon with its dummy
# phone. Contacts are imported with the tool, two of them are added through the chooser, Send
# is answered with No, "Send Successful" shows, and the daemon, started without a locale as a
# bare system starts it, sends the exact text (accents, Cyrillic, CJK, emoji; 300 characters)
# to both; its RunOnSent hook and tmail --status say so, and so does the History screen, opened
# as tmail's notification opens it (a second start with --history), read as a screen reader
# reads it. Then Send Later for the next minute, some 20 s ahead; Velotext closes, and tmail,
# run by hand as the systemd timer runs it, hands the message to the daemon from that minute
# on and not before. Then two replies (YES, STOP) come into the dummy phone: tmail --receive
# keeps them, tied to the latest Send (the scheduled one), tmail --replies lists them, and a
# further Send leaves the number that said STOP opted out.
# Velotext again: a third reply, fetched by the History's own tmail --receive, counts in its
# row; the scheduled message's screen shows who answered what and the tally, read as a
# screen reader reads them; Group from Replies for YES makes a group of exactly those who
# said YES.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
shots="$build/screenshots"
step=e2e
# shellcheck source=lib/desktop.bash
source "$(dirname "$0")/lib/desktop.bash"

need_tools Xvfb xdotool import convert gammu gammu-smsd sqlite3 python3 dbus-daemon
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "$step: python3-pyatspi is missing" >&2; exit 1; }
need_built app/velotext platform/messaging/tmail/tmail contacts/tool/velotext-contacts

desktop_work velotext.log gammu/smsd.log
fail_lines=30
private_user
accessible_session
copy_programs
mkdir -p "$work"/gammu/{phone,inbox,outbox,sent,error}

cat >"$work/contacts.vcf" <<'EOF'
BEGIN:VCARD
VERSION:3.0
FN:Ada Byron
TEL;TYPE=cell:+15550101
END:VCARD
BEGIN:VCARD
VERSION:3.0
FN:Bob Stone
TEL;TYPE=cell:+15550102
END:VCARD
BEGIN:VCARD
VERSION:3.0
FN:Cid Moss
TEL;TYPE=cell:+15550103
END:VCARD
EOF
"$work/app/velotext-contacts" import "$work/contacts.vcf" >/dev/null || fail "contacts import failed"

# The composer's current message: the first record of "Drafts" (beside the executable, which
# a newer layout moves into the data folder on its first start), id 1 and 1024 UTF-16 units.
python3 - "$work/app/Drafts" "$work/expected.txt" <<'PY'
import struct, sys
text = ""
while len(text.encode("utf-16-le")) < 600:
    text += "Crème brûlée à Łódź, Привет, 你好, 😀 "
units = text.encode("utf-16-le")[:600]
with open(sys.argv[1], "wb") as drafts:
    drafts.write(struct.pack("<I", 1) + units + bytes(2048 - len(units)))
with open(sys.argv[2], "w", encoding="utf-8") as expected:
    expected.write(units.decode("utf-16-le"))
PY

g="$work/gammu"
cat >"$g/smsdrc" <<EOF
[gammu]
connection = none
model = dummy
device = $g/phone
[smsd]
service = files
logfile = $g/smsd.log
# 255 logs the payload of each part as hex: what went out, whatever the daemon's locale.
debuglevel = 255
runonsent = $g/on-sent
transmitformat = auto
commtimeout = 1
loopsleep = 1
statusfrequency = 0
checksecurity = 0
checkbattery = 0
checksignal = 0
checknetwork = 0
receivefrequency = 1
inboxformat = unicode
inboxpath = $g/inbox/
outboxpath = $g/outbox/
sentsmspath = $g/sent/
errorsmspath = $g/error/
EOF
cat >"$g/on-sent" <<'SH'
#!/bin/sh
printf '%s %s %s\n' "$1" "$SMS_MESSAGES" "$SMS_1_NUMBER" >>"$0.log"
SH
chmod +x "$g/on-sent"
mkdir -p "$work/config/velotext"
printf 'transport = gammu-smsd\ngammu-smsd-config = %s\n' "$g/smsdrc" \
  >"$work/config/velotext/tmail.conf"
# No locale at all, as a system service or a bare Debian starts it.
env -i PATH="$PATH" gammu-smsd -c "$g/smsdrc" -X 110 &
smsd_pid=$!
started $smsd_pid

start_xvfb 480x640x24
"$work/app/velotext" >"$work/velotext.log" 2>&1 &
app_pid=$!
started $app_pid
wait_for_window 20 || fail "the device window did not show"
focus_window
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))

shot() { import -window root "$shots/$1.png"; }
# How much the pixels of the menu bar differ: zero where it shows no key.
bar_spread() {
  convert "$shots/$1.png" -crop "$((WIDTH - 8))x$((bar - 6))+$((X + 4))+$((Y + HEIGHT - bar + 3))" \
    -colorspace Gray -format '%[fx:standard_deviation]' info:
}
# The same for the place of the navigation bar's ok or X button.
button_spread() {
  convert "$shots/$1.png" -crop "24x$((bar - 6))+$((X + WIDTH - 28))+$((Y + 3))" \
    -colorspace Gray -format '%[fx:standard_deviation]' info:
}

# Home: "Message" is the selected row.
settle
xdotool key Return
settle
shot e2e-composer-empty

# Two of the contacts through the chooser.
add_contact Ada
add_contact Bob
shot e2e-composer-before-send

# Send, and No to the question about delivery notification.
right_key
settle
shot e2e-question
awk -v b="$(button_spread e2e-question)" 'BEGIN { exit !(b < 0.001) }' ||
  fail "the question did not show"
xdotool key alt+n
before="$(bar_spread e2e-composer-before-send)"
awk -v b="$before" 'BEGIN { exit !(b > 0.01) }' || fail "the composer showed no soft keys"
# The result screen is the one with an empty menu bar and an ok button; the question before
# it has neither.
result_shown() {
  shot e2e-send-successful
  awk -v a="$(bar_spread e2e-send-successful)" -v b="$(button_spread e2e-send-successful)" \
    'BEGIN { exit !(a < 0.001 && b > 0.01) }'
}
wait_for 20 result_shown || fail "the result screen did not show"
nav_button
settle
shot e2e-home-after-send

# The daemon sends the message to both recipients.
sent_both() { [ "$(ls "$g/sent" | wc -l)" -ge 2 ]; }
wait_for 60 sent_both || fail "the daemon did not send to both"
sent="$(ls "$g/sent")"
[ "$(ls "$g/sent" | wc -l)" -eq 2 ] || fail "sent: $sent"
grep -q 15550101 <<<"$sent" && grep -q 15550102 <<<"$sent" || fail "wrong numbers: $sent"
[ -z "$(ls "$g/error")" ] || fail "the daemon failed: $(ls "$g/error")"
# The exact text went out to each, as the daemon's log shows the payloads of the parts.
# shellcheck disable=SC2086
python3 - "$g/smsd.log" "$work/expected.txt" $sent <<'PY' || fail "the text did not arrive whole"
import re, sys
log, files = sys.argv[1], sys.argv[3:]
expected = open(sys.argv[2], encoding="utf-8").read()
parts, payload, wanted = {}, b"", 0
for line in open(log, encoding="utf-8", errors="replace"):
    m = re.search(r"Unicode SMS, length (\d+)", line)
    if m:
        payload, wanted = b"", 2 * int(m.group(1))
        continue
    m = re.search(r"gammu: (.*\|.*)$", line)
    if m and len(payload) < wanted:
        for field in m.group(1).split("|"):
            if re.fullmatch(r"[0-9A-F]{2}", field[:2]) and len(payload) < wanted:
                payload += bytes.fromhex(field[:2])
        continue
    m = re.search(r"Transmitted (\S+) \((?:part|total): (\d+)\)", line)
    if m:
        parts.setdefault(m.group(1), {})[int(m.group(2))] = payload
ok = True
for name in files:
    got = b"".join(p for _, p in sorted(parts.get(name, {}).items())).decode("utf-16-be")
    if got != expected:
        print(f"{name}: {got!r}", file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY
# The daemon's hook ran once per recipient, five parts each.
[ "$(awk '{ print $2, $3 }' "$g/on-sent.log" | sort | tr '\n' ' ')" = "5 +15550101 5 +15550102 " ] ||
  fail "the RunOnSent hook saw: $(cat "$g/on-sent.log")"
# The tmail that Send started watches until the daemon has confirmed; it ends by itself.
for _ in $(seq 300); do pgrep -f "^$work/app/tmail" >/dev/null || break; sleep 0.1; done
pgrep -f "^$work/app/tmail" >/dev/null && fail "the tmail started by Send is still waiting"
# tmail learns that they were sent, and says so.
"$work/app/tmail" >"$work/tmail.out" 2>&1 || fail "tmail ended with $?: $(cat "$work/tmail.out")"
"$work/app/tmail" --status >"$work/status.out" || fail "tmail --status failed"
grep -q "^Recipients: 2 sent$" "$work/status.out" || fail "tmail --status: $(cat "$work/status.out")"
[ "$(sqlite3 "$work/device/messages.db" \
  "SELECT count(*) FROM messages m JOIN folders f ON f.id = m.folder_id WHERE f.name = 'Sent'")" \
  = 1 ] || fail "the message is not in Sent"

# History, opened as the notification's Show opens it: the start hands over to this instance.
second=0
"$work/app/velotext" --history >>"$work/velotext.log" 2>&1 || second=$?
[ "$second" -eq 1 ] || fail "velotext --history ended with $second"
history_shown() {
  screen_rows >"$work/history.rows" 2>/dev/null && grep -q $'\t2 sent$' "$work/history.rows"
}
wait_for 30 history_shown || fail "History shows: $(cat "$work/history.rows")"
[ "$(wc -l <"$work/history.rows")" -eq 1 ] || fail "History shows: $(cat "$work/history.rows")"
grep -q "^Crème brûlée" "$work/history.rows" || fail "History shows: $(cat "$work/history.rows")"
shot e2e-history
# Enter opens the message: each recipient with the state tmail --status gives it.
xdotool key Return
awk '/^    [a-z]+ +\+/ {
  state = $1; number = $2; name = $0
  sub(/^[^(]*\(/, "", name); sub(/\).*$/, "", name)
  words["queued"] = "Waiting"; words["handed"] = "Handed on"; words["sent"] = "Sent"
  words["failed"] = "Failed"; words["unconfirmed"] = "Unconfirmed"; words["duplicate"] = "Duplicate"
  word = words[state]
  if (state == "sent" && $0 ~ / - delivered/) word = "Delivered"
  # The first cell is read with the whole row, as a screen reader says it; no reply yet.
  print name ", " number ", " word "\t" number "\t" word "\t"
}' "$work/status.out" | sort >"$work/expected.rows"
[ "$(wc -l <"$work/expected.rows")" -eq 2 ] || fail "tmail --status: $(cat "$work/status.out")"
recipients_shown() {
  screen_rows 2>/dev/null | sort >"$work/recipients.rows" &&
    cmp -s "$work/recipients.rows" "$work/expected.rows"
}
wait_for 30 recipients_shown ||
  fail "the recipients show: $(cat "$work/recipients.rows"); tmail --status: $(cat "$work/expected.rows")"
shot e2e-history-recipients
# X on each screen, the home screen last, which ends the program (with 2).
leave_velotext() {
  for _ in $(seq $(($1 - 1))); do
    nav_button
    settle
  done
  nav_button
  wait_for 10 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "velotext did not end"
}
nav_button
settle
nav_button
settle

# Send Later, for the next minute once it is about 20 s ahead (a send time is a whole minute).
kill "$smsd_pid" 2>/dev/null || true
wait "$smsd_pid" 2>/dev/null || true
ended "$smsd_pid"
until s="$(date +%-S)" && [ "$s" -ge 38 ] && [ "$s" -le 40 ]; do sleep 0.2; done
at=$(( $(date +%s) / 60 * 60 + 60 ))
day=Today
[ "$(date -d "@$at" +%F)" = "$(date +%F)" ] || day=Tomorrow
xdotool key Return
settle
left_key
settle
# Send Later… is the last of the Menu's nine entries.
xdotool mousemove $((X + WIDTH - 2)) $((Y + 2)) key Down Down Down Down Down Down Down Down Down Return
settle
shot e2e-send-later
xdotool key ctrl+a type --delay 30 "$day"
xdotool key Tab ctrl+a
xdotool type --delay 30 "$(date -d "@$at" +%H:%M)"
left_key
settle
xdotool key alt+n
wait_for 20 result_shown || fail "the Send Later result did not show"
shot e2e-scheduled
nav_button
settle
[ "$(sqlite3 "$work/device/messages.db" 'SELECT send_at FROM messages WHERE send_at IS NOT NULL')" \
  = "$at" ] || fail "not queued for $(date -d "@$at"): $(sqlite3 "$work/device/messages.db" \
  'SELECT id, send_at FROM messages')"

# X on the home screen ends the program with 2.
nav_button
wait_for 10 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "velotext did not end"
status=0
wait "$app_pid" || status=$?
ended "$app_pid"
[ "$status" -eq 2 ] || fail "velotext ended with $status"

# With Velotext closed, tmail as the timer runs it: before the minute nothing goes to the daemon.
[ "$(date +%s)" -lt $((at - 6)) ] || fail "too late to look before the time"
"$work/app/tmail" >"$work/tmail-early.out" 2>&1 || fail "tmail ended with $?: $(cat "$work/tmail-early.out")"
[ -z "$(ls "$g/outbox")" ] || fail "handed before its time: $(ls "$g/outbox")"
"$work/app/tmail" --status >"$work/status-early.out" || fail "tmail --status failed"
grep -q "scheduled for $(date -d "@$at" '+%Y-%m-%d %H:%M')" "$work/status-early.out" ||
  fail "tmail --status: $(cat "$work/status-early.out")"
while [ "$(date +%s)" -lt "$at" ]; do sleep 0.2; done
env -i PATH="$PATH" gammu-smsd -c "$g/smsdrc" -X 60 &
smsd_pid=$!
started $smsd_pid
"$work/app/tmail" >"$work/tmail-late.out" 2>&1 || true
sent_four() { [ "$(ls "$g/sent" | wc -l)" -ge 4 ]; }
wait_for 50 sent_four || fail "the scheduled message was not sent: $(cat "$work/tmail-late.out")"
late="$(comm -13 <(printf '%s\n' $sent | sort) <(ls "$g/sent" | sort))"
[ "$(grep -c . <<<"$late")" -eq 2 ] || fail "sent after the time: $late"
for name in $late; do
  [ "$(stat -c %Y "$g/sent/$name")" -ge "$at" ] || fail "$name was sent before $(date -d "@$at")"
done
# Replies: YES from Ada, STOP from Bob, placed in the dummy phone's inbox as received SMS.
# The daemon again, for at most $1 seconds, as it was started above.
restart_daemon() {
  kill "$smsd_pid" 2>/dev/null || true
  wait "$smsd_pid" 2>/dev/null || true
  env -i PATH="$PATH" gammu-smsd -c "$g/smsdrc" -X "$1" &
  smsd_pid=$!
  started $smsd_pid
}
restart_daemon 100
mkdir -p "$work/scratch/phone"
printf '[gammu]\nconnection = none\nmodel = dummy\ndevice = %s\n' "$work/scratch/phone" \
  >"$work/scratch/gammurc"
place_reply() {
  rm -rf "$work/scratch/phone/sms"
  gammu -c "$work/scratch/gammurc" savesms TEXT -folder 1 -unread -sender "$1" -unicode \
    -autolen 400 -text "$2" >/dev/null || fail "gammu savesms failed"
  for f in "$work/scratch/phone/sms/1/"*; do
    sed 's/^PDU = Submit/PDU = Deliver/' "$f" >"$g/phone/sms/1/$3"
  done
}
place_reply +15550101 "YES" 101
place_reply +15550102 "STOP" 102
two_in() { [ "$(ls "$g/inbox" | wc -l)" -ge 2 ]; }
wait_for 60 two_in || fail "the replies did not reach the daemon's inbox: $(ls "$g/inbox")"
sleep 2.5 # a file younger than 2 s waits for the next read
env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE "$work/app/tmail" --receive >"$work/receive.out" 2>&1 ||
  fail "tmail --receive ended with $?: $(cat "$work/receive.out")"
grep -q "2 new replies (2 answer a Send), 1 asked for no more SMS" "$work/receive.out" ||
  fail "tmail --receive: $(cat "$work/receive.out")"
"$work/app/tmail" --replies 2 >"$work/replies.out" || fail "tmail --replies failed"
grep -q "+15550101 (Ada Byron): YES$" "$work/replies.out" &&
  grep -q "+15550102 (Bob Stone): STOP$" "$work/replies.out" ||
  fail "tmail --replies: $(cat "$work/replies.out")"
[ "$(ls "$g/inbox" | wc -l)" -eq 2 ] || fail "the daemon's inbox changed: $(ls "$g/inbox")"
# A further Send to both: Bob is never handed it.
sqlite3 "$work/device/messages.db" <<'SQL' || fail "cannot queue the second message"
INSERT INTO messages(folder_id, submitted, submitted_at)
  SELECT id, 1, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM folders WHERE name = 'Outbox';
INSERT INTO message_props(message_id, seq, tag, value)
  VALUES ((SELECT max(id) FROM messages), 0, 3604511, 'Thanks, see you Thursday');
INSERT INTO recipients(message_id, position, recipient_type, addr_type, display_name, address)
  VALUES ((SELECT max(id) FROM messages), 0, 1, 'SMS', 'Ada Byron', '+15550101'),
         ((SELECT max(id) FROM messages), 1, 1, 'SMS', 'Bob Stone', '+15550102');
SQL
"$work/app/tmail" --watch >"$work/tmail2.out" 2>&1 || fail "the second tmail ended with $?: $(cat "$work/tmail2.out")"
[ "$(sqlite3 "$work/device/messages.db" "SELECT status || ' ' || detail FROM recipients
  WHERE message_id = (SELECT max(id) FROM messages) AND position = 1")" = \
  "opted-out replied STOP on $(date +%Y-%m-%d)" ] || fail "Bob: $(sqlite3 "$work/device/messages.db" \
  "SELECT status, detail FROM recipients WHERE message_id = (SELECT max(id) FROM messages)")"
"$work/app/tmail" --status >"$work/status2.out" || fail "tmail --status failed"
grep -q "^Recipients: 5 sent, 1 opted-out$" "$work/status2.out" &&
  grep -q "^    2 replies (tmail --replies 2)$" "$work/status2.out" ||
  fail "tmail --status: $(cat "$work/status2.out")"

# Ada answers the further message too; the History fetches it itself when it opens.
restart_daemon 120
place_reply +15550101 "Yes, see you" 103
three_in() { [ "$(ls "$g/inbox" | wc -l)" -ge 3 ]; }
wait_for 60 three_in || fail "the third reply did not reach the daemon's inbox: $(ls "$g/inbox")"
sleep 2.5
"$work/app/velotext" --history >>"$work/velotext.log" 2>&1 &
app_pid=$!
started $app_pid
wait_for_window 20 || fail "the device window did not show"
focus_window
history_counts() {
  screen_rows >"$work/history2.rows" 2>/dev/null &&
    [ "$(cut -f 3 "$work/history2.rows" | tr '\n' '|')" = \
      "1 sent, 1 opted out · 1 reply|2 sent · 2 replies|2 sent|" ]
}
wait_for 30 history_counts || fail "History shows: $(cat "$work/history2.rows")"
shot e2e-history-replies
# The scheduled message: each recipient with its latest reply, and the tally above them.
xdotool key Down Return
answers_shown() {
  screen_labels >"$work/labels.out" 2>/dev/null && grep -qx "Answers: STOP 1 · YES 1" "$work/labels.out"
}
wait_for 30 answers_shown || fail "the tally reads: $(cat "$work/labels.out")"
screen_rows >"$work/answers.rows" || fail "the recipients cannot be read"
grep -q "^Ada Byron, +15550101, Sent, replied .*: YES	" "$work/answers.rows" &&
  grep -q "^Bob Stone, +15550102, Sent, replied .*: STOP	" "$work/answers.rows" ||
  fail "the recipients show: $(cat "$work/answers.rows")"
shot e2e-message-replies
# Menu, Group from Replies (the fourth item), YES (the second answer), and the name as given.
right_key
settle
xdotool mousemove $((X + WIDTH - 2)) $((Y + 2)) key Down Down Down Down Return
settle
answers_listed() { screen_rows >"$work/choices.rows" 2>/dev/null && grep -q "^YES, 1 recipients" "$work/choices.rows"; }
wait_for 20 answers_listed || fail "the answers show: $(cat "$work/choices.rows")"
xdotool key Down Return
settle
shot e2e-group-name
xdotool key Return
settle
# The new group holds exactly Ada, the one who said YES, by the same contact as the Recipients.
group_made() {
  python3 - "$XDG_DATA_HOME/velotext" <<'PY'
import struct, sys
folder = sys.argv[1]
groups = open(f"{folder}/Groups", "rb").read()
names = {}
for i in range(0, len(groups) - 131, 132):
    gid = struct.unpack_from("<i", groups, i)[0]
    names[gid] = groups[i + 4:i + 132].decode("utf-16-le").split("\0")[0]
members = open(f"{folder}/Members", "rb").read()
of = {}
for i in range(0, len(members) - 15, 16):
    _, gid, oid, prop = struct.unpack_from("<iiII", members, i)
    of.setdefault(gid, []).append((oid, prop))
made = [g for g, n in names.items() if n.endswith(" – YES")]
if len(made) != 1:
    sys.exit(f"groups: {names}")
ada = of.get(1, [])[0] if of.get(1) else None
if of.get(made[0]) != [ada]:
    sys.exit(f"members: {of}")
PY
}
wait_for 10 group_made 2>/dev/null || group_made || fail "Group from Replies made no group of those who said YES"
leave_velotext 3
wait "$app_pid" || true
ended "$app_pid"
echo "e2e: Send through the chooser reached gammu-smsd, Send Later at its minute, replies came back and were counted; screenshots in $shots"
