#!/usr/bin/env python3
"""A stand-in of the HTTP API of the SMS gateway app on an Android phone (its local server).

Listens on 127.0.0.1 at a free port and prints "READY <port>" once it does. Every request is
logged as one JSON line to --log: the connection it came on, method, path, query, whether it
carried the right Basic-auth header, the body, and the answer's status; "accepted" is true for
the one POST that gave a message its id. Messages live in memory.

The test steers it through --control, a JSON file read again whenever it changes:
  "state":  {number: state}   the state GET reports for the message to that number
  "error":  {number: text}    the recipient's error where the state is Failed
  "auto":   state             the state of every message the others do not name (Pending)
  "forget": [number]          GET answers 404 as if the phone had dropped the message (the
                              list, GET /messages?limit=, still answers)
  "answer": {number|"*": how} how to answer a POST to that number ("*": every request):
            an HTTP status (400, 401, 409, 500, 503), "slow" (take the message, answer after
            "slow_s" seconds), "cut" (take it, then close mid-answer), "garbage" (an HTML page
            with status 200), "shapeless" (JSON without a state), "huge" (a 2 MiB body),
            "hang" (noted when it comes, never answered)
  "inbox":  [{"id", "sender", "text", "createdAt"}]   what the phone received, for GET /inbox
            (type=SMS, from, to, limit 1..500, offset; newest first; X-Total-Count); an entry
            with "raw" is given as that JSON value instead, of whatever shape
  "inbox_answer": 404 (an app older than 1.59.0), 501 (a server), "not-a-list", or any status

--app-version names the version of the app GET /health reports (1.68.0; empty: none). As the app does, a
message with "scheduleAt" stays Pending until that time, and DELETE /messages/{id} cancels a
pending one (Cancelled; 409 once it has left). An app older than 1.61.0 refuses "scheduleAt"
with 400; one older than 1.67.0 has no DELETE route (405).
"""

import argparse
import base64
import json
import os
import re
import socket
import ssl
import sys
import threading
import time
from datetime import datetime
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

E164 = re.compile(r"^\+[1-9][0-9]{6,14}$")


class State:
    def __init__(self, args):
        self.lock = threading.Lock()
        self.log = open(args.log, "a", encoding="utf-8")
        self.control_path = args.control
        self.control = {}
        self.control_mtime = None
        self.messages = {}  # id -> {"number", "text", "report", "states"}
        self.connections = 0
        with open(args.password_file, "rb") as f:
            password = f.read().split(b"\n")[0]
        self.auth = "Basic " + base64.b64encode(args.user.encode() + b":" + password).decode()
        self.delay = args.delay_ms / 1000.0
        self.base = args.base.rstrip("/")
        try:
            self.version = tuple(int(p) for p in args.app_version.split("."))
        except ValueError:
            self.version = (0, 0, 0)
        self.version_text = args.app_version

    def reload(self):
        if not self.control_path:
            return
        try:
            mtime = os.stat(self.control_path).st_mtime_ns
        except FileNotFoundError:
            self.control, self.control_mtime = {}, None
            return
        if mtime != self.control_mtime:
            with open(self.control_path, encoding="utf-8") as f:
                text = f.read()
            try:
                self.control = json.loads(text) if text.strip() else {}
                self.control_mtime = mtime
            except ValueError:
                pass  # caught mid-write: read again next time

    def note(self, entry):
        with self.lock:
            self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")
            self.log.flush()


def message_body(mid, message, control):
    number = message["number"]
    state = control.get("state", {}).get(number, control.get("auto", "Pending"))
    if message.get("cancelled"):
        state = "Cancelled"
    elif message.get("scheduleAt", 0) > time.time():
        state = "Pending"
    recipient = {"phoneNumber": number, "state": state, "error": None}
    if state == "Failed":
        recipient["error"] = control.get("error", {}).get(number, "GENERIC_FAILURE")
    return {
        "id": mid,
        "deviceId": "standin",
        "state": state,
        "isHashed": False,
        "isEncrypted": False,
        "recipients": [recipient],
        "states": {state: "2026-08-01T12:00:00.000+00:00"},
    }


def parse_time(text, default):
    """Seconds since the epoch of an ISO 8601 time with its offset, as the app reads from/to."""
    if text is None:
        return default
    parsed = datetime.fromisoformat(text.replace("Z", "+00:00"))
    if parsed.tzinfo is None:
        raise ValueError("no offset")
    return parsed.timestamp()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "standin"

    def setup(self):
        super().setup()
        # Headers and body go out as separate writes: without this, a delayed ACK holds the
        # body back for tens of milliseconds.
        if self.connection.family in (socket.AF_INET, socket.AF_INET6):
            self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with self.server.state.lock:
            self.server.state.connections += 1
            self.connection_number = self.server.state.connections

    def log_message(self, *args):
        pass

    def answer(self, status, body, entry):
        data = body if isinstance(body, bytes) else json.dumps(body).encode()
        if status == 204:
            data = b""
        entry["answer"] = status
        self.server.state.note(entry)
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def url(self):
        """The request's URL with the path below --base; no route matches a path outside it."""
        url = urlsplit(self.path)
        base = self.server.state.base
        if not url.path.startswith(base + "/"):
            return url._replace(path="/outside-the-api")
        return url._replace(path=url.path[len(base):])

    def entry(self, body=None):
        url = self.url()
        return {
            "conn": self.connection_number,
            "method": self.command,
            "path": url.path,
            "query": url.query,
            "auth": self.headers.get("Authorization") == self.server.state.auth,
            "authSent": self.headers.get("Authorization") is not None,
            "body": body,
            "at": time.time(),
        }

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length) if length else b""
        try:
            return json.loads(raw.decode("utf-8")) if raw else None
        except ValueError:
            return raw.decode("utf-8", "replace")

    def special(self, how, entry):
        """Answers as `how` says; True when the request is answered."""
        if isinstance(how, int):
            self.answer(how, {"message": "stand-in answers %d" % how}, entry)
            return True
        if how == "garbage":
            entry["answer"] = 200
            self.server.state.note(entry)
            page = b"<html><body>Bad gateway of a captive portal</body></html>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)
            return True
        if how == "hang":
            entry["answer"] = 0
            self.server.state.note(entry)
            time.sleep(float(self.server.state.control.get("slow_s", 5)))
            self.close_connection = True
            return True
        if how == "shapeless":
            self.answer(202, {"accepted": True}, entry)
            return True
        if how == "huge":
            self.answer(200, b"[" + b"0," * (1 << 20) + b"0]", entry)
            return True
        return False

    def do_GET(self):
        state = self.server.state
        entry = self.entry()
        url = self.url()
        if url.path == "/health":
            health = {"status": "pass", "releaseId": 1, "checks": {}}
            if state.version_text:
                health["version"] = state.version_text
            return self.answer(200, health, entry)
        with state.lock:
            state.reload()
            control = dict(state.control)
        if not entry["auth"]:
            return self.answer(401, {"message": "Unauthorized"}, entry)
        if self.special(control.get("answer", {}).get("*"), entry):
            return None
        if url.path == "/inbox":
            return self.inbox(url, control, entry)
        if url.path in ("/messages", "/message"):
            limit = int((parse_qs(url.query).get("limit") or ["50"])[0])
            with state.lock:
                listed = list(state.messages.items())[:limit]
            return self.answer(200, [message_body(mid, m, control) for mid, m in listed], entry)
        m = re.fullmatch(r"/messages?/([^/]+)", url.path)
        if not m:
            return self.answer(404, {"message": "no such route"}, entry)
        mid = unquote(m.group(1))
        with state.lock:
            message = state.messages.get(mid)
        if message is None or message["number"] in control.get("forget", []):
            return self.answer(404, {"message": "message not found"}, entry)
        return self.answer(200, message_body(mid, message, control), entry)

    def inbox(self, url, control, entry):
        how = control.get("inbox_answer")
        if isinstance(how, int):
            return self.answer(how, {"message": "Inbox API is not implemented yet"
                                     if how == 501 else "Not Found"}, entry)
        if how == "not-a-list":
            return self.answer(200, {"messages": []}, entry)
        query = parse_qs(url.query)
        try:
            limit = int((query.get("limit") or ["50"])[0])
            offset = int((query.get("offset") or ["0"])[0])
            low = parse_time((query.get("from") or [None])[0], 0)
            high = parse_time((query.get("to") or [None])[0], time.time())
        except ValueError:
            return self.answer(400, {"message": "Invalid query"}, entry)
        if not 1 <= limit <= 500 or offset < 0:
            return self.answer(400, {"message": "limit must be between 1 and 500"}, entry)
        if (query.get("type") or ["SMS"])[0] != "SMS":
            return self.answer(400, {"message": "Invalid type"}, entry)
        listed = []
        for i, m in enumerate(control.get("inbox", [])):
            at = parse_time(m.get("createdAt"), 0) if "createdAt" in m else time.time()
            if low <= at <= high:
                listed.append((at, i, m))
        listed.sort(key=lambda e: (-e[0], -e[1]))
        page = []
        for at, i, m in listed[offset:offset + limit]:
            if "raw" in m:
                page.append(m["raw"])
                continue
            page.append({"id": m.get("id", "text:%d" % (hash((m["sender"], m["text"])) % 2**31)),
                         "type": m.get("type", "SMS"), "sender": m["sender"], "recipient": None,
                         "simNumber": 1, "contentPreview": m["text"],
                         "createdAt": m.get("createdAt"), "attachments": []})
        data = json.dumps(page, ensure_ascii=False).encode()
        entry["answer"] = 200
        self.server.state.note(entry)
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("X-Total-Count", str(len(listed)))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        return None

    def do_POST(self):
        state = self.server.state
        body = self.read_body()
        entry = self.entry(body)
        url = self.url()
        with state.lock:
            state.reload()
            control = dict(state.control)
        if not entry["auth"]:
            return self.answer(401, {"message": "Unauthorized"}, entry)
        if url.path not in ("/messages", "/message"):
            return self.answer(404, {"message": "no such route"}, entry)
        if not isinstance(body, dict):
            return self.answer(400, {"message": "the body is not a JSON object"}, entry)
        numbers = body.get("phoneNumbers")
        text = (body.get("textMessage") or {}).get("text")
        mid = body.get("id")
        if not isinstance(numbers, list) or not numbers or not isinstance(text, str):
            return self.answer(400, {"message": "phoneNumbers and textMessage.text are required"}, entry)
        if not isinstance(mid, str) or not 0 < len(mid) <= 36:
            return self.answer(400, {"message": "id must have 1 to 36 characters"}, entry)
        skip = parse_qs(url.query).get("skipPhoneValidation") == ["true"]
        if not skip and not all(isinstance(n, str) and E164.match(n) for n in numbers):
            return self.answer(400, {"message": "phone number is not in E.164 format"}, entry)
        number = numbers[0]
        schedule = body.get("scheduleAt")
        if schedule is not None:
            if state.version < (1, 61, 0):
                return self.answer(400, {"message": "unknown field scheduleAt"}, entry)
            try:
                when = datetime.fromisoformat(schedule.replace("Z", "+00:00")).timestamp()
            except (AttributeError, ValueError):
                return self.answer(400, {"message": "scheduleAt is not a date-time"}, entry)
        answers = control.get("answer", {})
        how = answers.get(number, answers.get("*"))
        if self.special(how if how != 409 else None, entry):
            return None
        with state.lock:
            known = mid in state.messages
            if not known:
                state.messages[mid] = {"number": number, "text": text}
                if schedule is not None:
                    state.messages[mid]["scheduleAt"] = when
        if known or how == 409:
            return self.answer(409, {"message": "message with id %s already exists" % mid}, entry)
        entry["accepted"] = True
        if state.delay:
            time.sleep(state.delay)
        if how == "slow":
            time.sleep(float(control.get("slow_s", 5)))
        reply = message_body(mid, state.messages[mid], {"auto": "Pending"})
        if how == "cut":
            entry["answer"] = 202
            state.note(entry)
            data = json.dumps(reply).encode()
            self.send_response(202)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 3])
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
            return None
        return self.answer(202, reply, entry)


    def do_DELETE(self):
        state = self.server.state
        entry = self.entry()
        url = self.url()
        if not entry["auth"]:
            return self.answer(401, {"message": "Unauthorized"}, entry)
        m = re.fullmatch(r"/messages/([^/]+)", url.path)
        if not m or state.version < (1, 67, 0):
            return self.answer(405, {"message": "Method Not Allowed"}, entry)
        mid = unquote(m.group(1))
        with state.lock:
            state.reload()
            control = dict(state.control)
            message = state.messages.get(mid)
            if message is None:
                return self.answer(404, {"message": "message not found"}, entry)
            if message_body(mid, message, control)["state"] != "Pending":
                return self.answer(409, {"message": "the message is no longer pending"}, entry)
            message["cancelled"] = True
        return self.answer(204, None, entry)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--log", required=True)
    parser.add_argument("--control")
    parser.add_argument("--user", default="sms")
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--delay-ms", type=float, default=0)
    parser.add_argument("--base", default="", help="the API's path, as a server's /3rdparty/v1")
    parser.add_argument("--app-version", default="1.68.0")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State(args)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("READY %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
