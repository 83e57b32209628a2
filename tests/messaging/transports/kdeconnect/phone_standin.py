#!/usr/bin/python3
"""A stand-in of KDE Connect's daemon (kdeconnectd) and of GSConnect for tests: the parts of their
D-Bus APIs that list paired phones and send SMS, on the bus named by DBUS_SESSION_BUS_ADDRESS (a
private dbus-daemon), with phones that behave as told.

Every sendSms (GSConnect: every Activate of "sendSms") is appended to --log as one JSON line
(service, device, addresses, text, attachments, sub, reachable, at) before it is answered, so a
test sees exactly what reached the "phone". Prints READY once the names are owned.

The phone's message list: after a send the phone adds a row (as --rows/--row say). The daemon
passes rows on (conversationCreated/conversationUpdated) only after it was asked for the
conversations (requestAllConversations), and keeps the first version of a row it has seen;
activeConversations gives the latest row it knows of each conversation.

Replies: --incoming names a JSON list of rows the phone holds at start, each {"number", "text",
"ago_ms" (how long before the start it came), "type" (1, received), "group": [more numbers]};
a test makes more come in through the test-only object /org/velotext/StandIn (Receive(number,
text)), or the phone reconnect (Reconnect(): it forgets that it was asked, as its plugin does).
requestAllConversationThreads and requestConversation on the conversations interface are
logged as {"call": name, "device"}; requestConversation passes the thread's rows on, newest
first, then conversationLoaded.
"""
import argparse
import json
import os
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

KDE = 'org.kde.kdeconnect'
DAEMON = 'org.kde.kdeconnect.daemon'
DEVICE = 'org.kde.kdeconnect.device'
SMS = 'org.kde.kdeconnect.device.sms'
CONVERSATIONS = 'org.kde.kdeconnect.device.conversations'
GS = 'org.gnome.Shell.Extensions.GSConnect'
GS_PATH = '/org/gnome/Shell/Extensions/GSConnect'
GS_DEVICE = GS + '.Device'
ACTIONS = 'org.gtk.Actions'
PROPS = 'org.freedesktop.DBus.Properties'
OBJECT_MANAGER = 'org.freedesktop.DBus.ObjectManager'
KINDS = {'sent': 2, 'failed': 5, 'outbox': 4, 'none': 0, 'wrong-body': 2, 'old-date': 2}

parser = argparse.ArgumentParser()
parser.add_argument('--service', choices=['kdeconnect', 'gsconnect', 'both'], default='kdeconnect')
parser.add_argument('--phones', type=int, default=1, help='how many paired phones')
parser.add_argument('--name', action='append', default=[], help='the phones\' names, in order')
parser.add_argument('--unreachable', action='store_true', help='the phones are out of reach')
parser.add_argument('--away', type=int, action='append', default=[],
                    help='the phone with this index is out of reach')
parser.add_argument('--no-plugin', action='store_true', help='the SMS plugin is off')
parser.add_argument('--rows', choices=sorted(KINDS), default='sent',
                    help='the row the phone\'s list shows after a send')
parser.add_argument('--row', action='append', default=[],
                    help='NUMBER=KIND[,KIND...]: for this number, one per send, the last for more')
parser.add_argument('--rows-delay-ms', type=int, default=20, help='rows follow a send this late')
parser.add_argument('--extra-field', action='store_true',
                    help='rows carry the attachments field of later versions')
parser.add_argument('--odd-rows', action='store_true',
                    help='values of other shapes come with the rows, as from another version')
parser.add_argument('--silent', action='store_true', help='the phones are never listed')
parser.add_argument('--silent-send', action='store_true', help='sendSms is never answered')
parser.add_argument('--wrong-types', action='store_true',
                    help='devices() answers a string, the reachability a string')
parser.add_argument('--vanish-after', type=int, default=-1,
                    help='the phones go out of reach after this many sends')
parser.add_argument('--back-after-ms', type=int, default=-1,
                    help='phones that went out of reach are back this much later')
parser.add_argument('--reply-delay-ms', type=int, default=0, help='each send is answered this late')
parser.add_argument('--incoming', help='a JSON list of rows the phone holds at start')
parser.add_argument('--log', required=True, help='one JSON line per send')
opt = parser.parse_args()
row_kinds = {number: kinds.split(',') for number, kinds in (r.split('=', 1) for r in opt.row)}
sends = 0


def invalid(text):
    return dbus.exceptions.DBusException(text, name='org.freedesktop.DBus.Error.InvalidArgs')


def check_signature(msg, want):
    got = msg.get_signature() or ''
    if got != want:
        raise invalid(f"Type of message, '({got})', does not match expected type '({want})'")


def write_log(entry):
    with open(opt.log, 'a', encoding='utf-8') as log:
        log.write(json.dumps(entry, ensure_ascii=False) + '\n')
        log.flush()
        os.fsync(log.fileno())


def log_send(service, phone, addresses, text, attachments, sub):
    write_log({'service': service, 'device': phone.id, 'addresses': addresses, 'text': text,
               'attachments': attachments, 'sub': sub, 'reachable': phone.reachable,
               'at': time.monotonic()})


def counted():
    global sends
    sends += 1
    if 0 <= opt.vanish_after == sends:
        GLib.idle_add(lambda: [p.vanish() for p in phones] and False)


class Phone:
    """One paired phone and its message list, shown through either service."""

    def __init__(self, index):
        self.index = index
        self.id = f'standin{index}phone'
        self.name = opt.name[index] if index < len(opt.name) else f'Stand-in phone {index}'
        self.reachable = not opt.unreachable and index not in opt.away
        self.threads = {}  # number -> thread id
        self.rows = []     # on the phone
        self.known = {}    # thread id -> the first version of its latest row the daemon saw
        self.requested = False
        self.kde = None
        self.gs = None

    def vanish(self):
        self.visible(False)
        if opt.back_after_ms >= 0:
            GLib.timeout_add(opt.back_after_ms, lambda: self.visible(True) and False)

    def visible(self, reachable):
        self.reachable = reachable
        if self.kde:
            daemon.deviceVisibilityChanged(self.id, reachable)

    def thread_of(self, number):
        return self.threads.setdefault(number, len(self.threads) + 1)

    def row(self, number, text, kind):
        date = int(time.time() * 1000) - (5 * 60 * 1000 if kind == 'old-date' else 0)
        body = text + ' (edited)' if kind == 'wrong-body' else text
        return self.make_row([number], body, date, KINDS[kind])

    def make_row(self, numbers, body, date, kind):
        event = 1 if len(numbers) == 1 else 3
        thread = self.thread_of(numbers[0] if len(numbers) == 1 else ','.join(numbers))
        fields = [dbus.Int32(event), dbus.String(body),
                  dbus.Array([dbus.Struct((dbus.String(n),), signature='s') for n in numbers],
                             signature='(s)'),
                  dbus.Int64(date), dbus.Int32(kind), dbus.Int32(1),
                  dbus.Int64(thread), dbus.Int32(len(self.rows) + 1),
                  dbus.Int64(-1)]
        signature = 'isa(s)xiixix'
        if opt.extra_field:
            fields.append(dbus.Array([], signature='(xsss)'))
            signature += 'a(xsss)'
        return dbus.Struct(fields, signature=signature)

    def sent(self, number, text):
        kinds = row_kinds.get(number, [opt.rows])
        kind = kinds.pop(0) if len(kinds) > 1 else kinds[0]
        if kind == 'none':
            return
        row = self.row(number, text, kind)
        self.rows.append(row)
        if self.requested and self.kde:
            self.pass_on(row)

    def pass_on(self, row):
        thread = int(row[6])
        new = thread not in self.known
        self.known[thread] = row
        if opt.odd_rows:
            self.kde.conversationUpdated(dbus.Struct((row[1], dbus.String('2')), signature='ss',
                                                     variant_level=1))
            self.kde.conversationUpdated(dbus.String('not a message', variant_level=1))
        if new:
            self.kde.conversationCreated(dbus.Struct(row, signature=row.signature, variant_level=1))
        else:
            self.kde.conversationUpdated(dbus.Struct(row, signature=row.signature, variant_level=1))

    def received(self, numbers, text, date, kind=1):
        row = self.make_row(numbers, text, date, kind)
        self.rows.append(row)
        if self.requested and self.kde:
            self.pass_on(row)

    def request_all(self):
        self.requested = True
        latest = {}
        for row in self.rows:
            latest[int(row[6])] = row
        for thread, row in latest.items():
            if thread not in self.known or int(self.known[thread][7]) < int(row[7]):
                self.pass_on(row)


class WithProperties(dbus.service.Object):
    """An object with the properties of one interface, as props() gives them."""
    interface = None

    def props(self):
        return {}

    @dbus.service.method(PROPS, in_signature='ss', out_signature='v', message_keyword='msg')
    def Get(self, interface, name, msg):
        check_signature(msg, 'ss')
        props = self.props() if interface == self.interface else {}
        if name not in props:
            raise invalid(f'No such property {name}')
        return props[name]

    @dbus.service.method(PROPS, in_signature='s', out_signature='a{sv}', message_keyword='msg')
    def GetAll(self, interface, msg):
        check_signature(msg, 's')
        return self.props() if interface == self.interface else {}


class KdeDevice(WithProperties):
    interface = DEVICE

    def __init__(self, bus, phone):
        self.path = f'/modules/kdeconnect/devices/{phone.id}'
        super().__init__(bus, self.path)
        self.phone = phone
        phone.kde = self
        if not opt.no_plugin:
            KdeSms(bus, self.path + '/sms', phone)

    def props(self):
        reachable = dbus.String('yes') if opt.wrong_types else dbus.Boolean(self.phone.reachable)
        plugins = ['kdeconnect_ping'] + ([] if opt.no_plugin else ['kdeconnect_sms'])
        return {'isReachable': reachable, 'isTrusted': dbus.Boolean(True),
                'name': dbus.String(self.phone.name),
                'supportedPlugins': dbus.Array(plugins, signature='s')}

    @dbus.service.method(DEVICE, in_signature='s', out_signature='b', message_keyword='msg')
    def hasPlugin(self, name, msg):
        check_signature(msg, 's')
        return name in self.props()['supportedPlugins']

    @dbus.service.method(DEVICE, in_signature='s', out_signature='b', message_keyword='msg')
    def isPluginEnabled(self, name, msg):
        check_signature(msg, 's')
        return name in self.props()['supportedPlugins']

    @dbus.service.method(CONVERSATIONS, in_signature='', out_signature='av', message_keyword='msg')
    def activeConversations(self, msg):
        check_signature(msg, '')
        odd = [dbus.Int32(5, variant_level=1)] if opt.odd_rows else []
        return dbus.Array(odd + [dbus.Struct(r, signature=r.signature, variant_level=1)
                                 for r in self.phone.known.values()], signature='v')

    @dbus.service.method(CONVERSATIONS, in_signature='', out_signature='', message_keyword='msg')
    def requestAllConversationThreads(self, msg):
        check_signature(msg, '')
        write_log({'call': 'requestAllConversationThreads', 'device': self.phone.id})
        GLib.idle_add(lambda: self.phone.request_all() and False)

    @dbus.service.method(CONVERSATIONS, in_signature='xii', out_signature='', message_keyword='msg')
    def requestConversation(self, thread, start, end, msg):
        check_signature(msg, 'xii')
        write_log({'call': 'requestConversation', 'device': self.phone.id, 'thread': int(thread)})

        def pass_thread():
            rows = [r for r in self.phone.rows if int(r[6]) == int(thread)]
            rows.sort(key=lambda r: -int(r[3]))
            for row in rows[start:end]:
                self.conversationUpdated(dbus.Struct(row, signature=row.signature,
                                                     variant_level=1))
            self.conversationLoaded(thread, dbus.UInt64(len(rows)))
        GLib.idle_add(lambda: pass_thread() and False)

    @dbus.service.signal(CONVERSATIONS, signature='xt')
    def conversationLoaded(self, thread, count):
        pass

    @dbus.service.signal(CONVERSATIONS, signature='v')
    def conversationCreated(self, message):
        pass

    @dbus.service.signal(CONVERSATIONS, signature='v')
    def conversationUpdated(self, message):
        pass


class KdeSms(dbus.service.Object):
    def __init__(self, bus, path, phone):
        super().__init__(bus, path)
        self.phone = phone

    @dbus.service.method(SMS, in_signature='avsavx', out_signature='',
                         async_callbacks=('done', 'fail'), message_keyword='msg')
    def sendSms(self, addresses, text, attachments, sub, msg, done, fail):
        check_signature(msg, 'avsavx')
        for a in addresses:
            if not isinstance(a, dbus.Struct) or len(a) != 1 or not isinstance(a[0], dbus.String):
                raise invalid('each address is a struct of one string')
        numbers = [str(a[0]) for a in addresses]
        log_send('kdeconnect', self.phone, numbers, str(text), len(attachments), int(sub))
        counted()
        if opt.silent_send:
            return
        # The real daemon answers at once, reachable or not; the phone sends when it gets it.
        if self.phone.reachable:
            for number in numbers:
                GLib.timeout_add(opt.rows_delay_ms,
                                 lambda n=number: self.phone.sent(n, str(text)) and False)
        if opt.reply_delay_ms > 0:
            GLib.timeout_add(opt.reply_delay_ms, lambda: done() and False)
        else:
            done()

    @dbus.service.method(SMS, in_signature='', out_signature='', message_keyword='msg')
    def requestAllConversations(self, msg):
        check_signature(msg, '')
        GLib.idle_add(lambda: self.phone.request_all() and False)

    @dbus.service.method(SMS, in_signature='xxx', out_signature='', message_keyword='msg')
    def requestConversation(self, thread, start, count, msg):
        check_signature(msg, 'xxx')


class KdeDaemon(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, '/modules/kdeconnect')

    # No fixed out_signature: with --wrong-types the answer is a string.
    @dbus.service.method(DAEMON, in_signature='bb', async_callbacks=('done', 'fail'),
                         message_keyword='msg')
    def devices(self, only_reachable, only_paired, msg, done, fail):
        check_signature(msg, 'bb')
        if opt.silent:
            return
        if opt.wrong_types:
            done(dbus.String(','.join(p.id for p in phones)))
            return
        done(dbus.Array([p.id for p in phones if p.reachable or not only_reachable],
                        signature='s'))

    @dbus.service.method(DAEMON, in_signature='bb', out_signature='a{ss}', message_keyword='msg')
    def deviceNames(self, only_reachable, only_paired, msg):
        check_signature(msg, 'bb')
        return {p.id: p.name for p in phones if p.reachable or not only_reachable}

    @dbus.service.signal(DAEMON, signature='sb')
    def deviceVisibilityChanged(self, device, reachable):
        pass


class GsDevice(WithProperties):
    interface = GS_DEVICE

    def __init__(self, bus, phone):
        self.path = f'{GS_PATH}/Device/{phone.id}'
        super().__init__(bus, self.path)
        self.phone = phone
        phone.gs = self

    def props(self):
        connected = dbus.String('yes') if opt.wrong_types else dbus.Boolean(self.phone.reachable)
        return {'Id': dbus.String(self.phone.id), 'Name': dbus.String(self.phone.name),
                'Connected': connected, 'Paired': dbus.Boolean(True),
                'Type': dbus.String('phone')}

    @dbus.service.method(ACTIONS, in_signature='s', out_signature='(bgav)', message_keyword='msg')
    def Describe(self, action, msg):
        check_signature(msg, 's')
        if action != 'sendSms':
            raise invalid(f'Unknown action {action}')
        enabled = not opt.no_plugin and self.phone.reachable
        return dbus.Struct((dbus.Boolean(enabled), dbus.Signature('(ss)'),
                            dbus.Array([], signature='v')), signature='bgav')

    @dbus.service.method(ACTIONS, in_signature='sava{sv}', out_signature='',
                         async_callbacks=('done', 'fail'), message_keyword='msg')
    def Activate(self, action, parameter, platform_data, msg, done, fail):
        check_signature(msg, 'sava{sv}')
        if action != 'sendSms' or opt.no_plugin:
            raise invalid(f'Unknown action {action}')
        if (len(parameter) != 1 or not isinstance(parameter[0], dbus.Struct) or
                len(parameter[0]) != 2):
            raise invalid('sendSms takes (ss)')
        number, text = str(parameter[0][0]), str(parameter[0][1])
        log_send('gsconnect', self.phone, [number], text, 0, -1)
        counted()
        if not opt.silent_send:
            done()


class GsManager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, GS_PATH)

    @dbus.service.method(OBJECT_MANAGER, in_signature='', out_signature='a{oa{sa{sv}}}',
                         async_callbacks=('done', 'fail'), message_keyword='msg')
    def GetManagedObjects(self, msg, done, fail):
        check_signature(msg, '')
        if opt.silent:
            return
        done(dbus.Dictionary({dbus.ObjectPath(p.gs.path): {GS_DEVICE: p.gs.props()}
                              for p in phones}, signature='oa{sa{sv}}'))


class Control(dbus.service.Object):
    """What a test does to the phones while the stand-in runs."""
    INTERFACE = 'org.velotext.StandIn'

    @dbus.service.method(INTERFACE, in_signature='ss', out_signature='')
    def Receive(self, number, text):
        phones[0].received([str(number)], str(text), int(time.time() * 1000))

    @dbus.service.method(INTERFACE, in_signature='', out_signature='')
    def Reconnect(self):
        for p in phones:
            p.requested = False
            if p.kde:
                daemon.deviceVisibilityChanged(p.id, False)
                daemon.deviceVisibilityChanged(p.id, True)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
phones = [Phone(i) for i in range(opt.phones)]
if opt.incoming and phones:
    with open(opt.incoming, encoding='utf-8') as f:
        start = int(time.time() * 1000)
        for m in json.load(f):
            phones[0].received([m['number']] + m.get('group', []), m['text'],
                               start - int(m.get('ago_ms', 0)), int(m.get('type', 1)))
names = []
if opt.service in ('kdeconnect', 'both'):
    daemon = KdeDaemon(bus)
    for p in phones:
        KdeDevice(bus, p)
    names.append(dbus.service.BusName(KDE, bus, do_not_queue=True))
if opt.service in ('gsconnect', 'both'):
    GsManager(bus)
    for p in phones:
        GsDevice(bus, p)
    names.append(dbus.service.BusName(GS, bus, do_not_queue=True))
Control(bus, '/org/velotext/StandIn')
print('READY', flush=True)
sys.stdout.close()
GLib.MainLoop().run()
