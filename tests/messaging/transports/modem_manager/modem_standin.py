#!/usr/bin/python3
"""A ModemManager stand-in for tests: the SMS part of its D-Bus API on the bus named by
DBUS_SYSTEM_BUS_ADDRESS (a private dbus-daemon), with modems that behave as told.

Every Send is appended to --log as one JSON line (number, text, report, path, at) before it is
answered, so a test sees exactly what reached the "modem".  Prints READY once the name is owned.
Argument signatures are checked as the real service does: a wrong type is an error reply.

Incoming SMS: --inbox names a JSON list of messages the modem holds when the stand-in starts (as
a SIM or the phone's memory keeps them across restarts of ModemManager, which numbers its SMS
objects afresh each time); a test delivers more while it runs through the test-only object
/org/velotext/StandIn (Deliver takes one message as JSON and announces it with Added; Complete
ends a message still RECEIVING, as the last part of a long SMS does). Each message:
  {"number", "text", "timestamp", "pdu": 1, "state": 3, "storage": 2, "data": [bytes],
   "wrong": {"Property": value}}   the property given with another D-Bus type (int or list)
Every Delete is logged as {"deleted": path}: the SMS app of the phone owns what came in.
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

MM = 'org.freedesktop.ModemManager1'
MM_PATH = '/org/freedesktop/ModemManager1'
MODEM = MM + '.Modem'
MESSAGING = MM + '.Modem.Messaging'
SMS = MM + '.Sms'
PROPS = 'org.freedesktop.DBus.Properties'
OBJECT_MANAGER = 'org.freedesktop.DBus.ObjectManager'
ERR = MM + '.Error.'

CREATE_KEYS = {'number': dbus.String, 'text': dbus.String, 'smsc': dbus.String,
               'data': (dbus.Array, dbus.ByteArray), 'validity': dbus.Struct,
               'class': dbus.Int32, 'delivery-report-request': dbus.Boolean,
               'teleservice-id': dbus.UInt32, 'service-category': dbus.UInt32}

parser = argparse.ArgumentParser()
parser.add_argument('--modems', type=int, default=1, help='how many modems')
parser.add_argument('--no-messaging', action='store_true',
                    help='modems without the Messaging interface, as with a locked SIM')
parser.add_argument('--fail-number', action='append', default=[],
                    help='Send to this number gets an error reply')
parser.add_argument('--silent-number', action='append', default=[],
                    help='Send to this number is never answered')
parser.add_argument('--unauthorized', action='store_true',
                    help='Create is refused as the system policy refuses an unprivileged user')
parser.add_argument('--deny-send', action='store_true',
                    help='Send is refused as a bus policy refuses an unprivileged user')
parser.add_argument('--reply-delay-ms', type=int, default=0, help='each Send is answered this late')
parser.add_argument('--report', action='append', default=[],
                    help='NUMBER=STATE[@MS]: a status report with this delivery state follows a '
                         'Send to NUMBER that asked for one, MS (100) later')
parser.add_argument('--vanish-after', type=int, default=-1,
                    help='the modems disappear after this many Sends')
parser.add_argument('--inbox', help='a JSON list of the SMS the modem holds at start')
parser.add_argument('--reverse-inbox', action='store_true',
                    help='the held SMS get their objects in the other order, as after a restart')
parser.add_argument('--log', required=True, help='one JSON line per Send')
opt = parser.parse_args()
reports = {}  # number -> (delivery state, delay in ms)
for r in opt.report:
    number, state = r.split('=', 1)
    state, _, delay = state.partition('@')
    reports[number] = (int(state, 0), int(delay or 100))
sends = 0
sms_count = 0


def write_log(entry):
    with open(opt.log, 'a', encoding='utf-8') as log:
        log.write(json.dumps(entry, ensure_ascii=False) + '\n')
        log.flush()
        os.fsync(log.fileno())


def error(name, text):
    return dbus.exceptions.DBusException(text, name=ERR + name)


def check_signature(msg, want):
    got = msg.get_signature() or ''
    if got != want:
        raise dbus.exceptions.DBusException(
            f"Type of message, '({got})', does not match expected type '({want})'",
            name='org.freedesktop.DBus.Error.InvalidArgs')


class Exported(dbus.service.Object):
    """An object with properties per interface, readable and announced like the real ones."""

    def __init__(self, bus, path, props):
        super().__init__(bus, path)
        self.path = path
        self.props = props

    @dbus.service.method(PROPS, in_signature='ss', out_signature='v', message_keyword='msg')
    def Get(self, interface, name, msg):
        check_signature(msg, 'ss')
        if interface not in self.props or name not in self.props[interface]:
            raise dbus.exceptions.DBusException(
                f'No such property {name}', name='org.freedesktop.DBus.Error.InvalidArgs')
        return self.props[interface][name]

    @dbus.service.method(PROPS, in_signature='s', out_signature='a{sv}', message_keyword='msg')
    def GetAll(self, interface, msg):
        check_signature(msg, 's')
        return self.props.get(interface, {})

    @dbus.service.signal(PROPS, signature='sa{sv}as')
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def update(self, interface, changed):
        self.props[interface].update(changed)
        self.PropertiesChanged(interface, changed, dbus.Array([], signature='s'))


class Sms(Exported):
    def __init__(self, bus, path, modem, props):
        super().__init__(bus, path, {SMS: props})
        self.modem = modem

    @dbus.service.method(SMS, in_signature='', out_signature='', async_callbacks=('done', 'fail'),
                         message_keyword='msg')
    def Send(self, msg, done, fail):
        global sends
        check_signature(msg, '')
        sms = self.props[SMS]
        if sms['State'] == 5:
            raise error('Core.Failed', 'This SMS was already sent, cannot send it again')
        if opt.deny_send:
            raise dbus.exceptions.DBusException(
                'Rejected send message', name='org.freedesktop.DBus.Error.AccessDenied')
        number = str(sms['Number'])
        write_log({'number': number, 'text': str(sms['Text']),
                   'report': bool(sms['DeliveryReportRequest']), 'path': self.path,
                   'at': time.monotonic()})
        sends += 1
        if number in opt.silent_number:
            return
        if number in opt.fail_number:
            outcome = lambda: fail(error('Message.NetworkTimeout', 'Network timeout'))
        else:
            def outcome():
                reference = self.modem.next_reference()
                # The real service sets the state, replies, and announces the change later.
                sms['State'] = dbus.UInt32(5)
                sms['MessageReference'] = dbus.UInt32(reference)
                done()
                GLib.idle_add(lambda: self.PropertiesChanged(
                    SMS, {'State': dbus.UInt32(5), 'MessageReference': dbus.UInt32(reference)},
                    dbus.Array([], signature='s')) and False)
                if sms['DeliveryReportRequest'] and number in reports:
                    state, delay = reports[number]
                    GLib.timeout_add(delay, lambda: self.modem.receive_report(
                        number, reference, state) and False)
        if opt.reply_delay_ms > 0:
            GLib.timeout_add(opt.reply_delay_ms, lambda: outcome() and False)
        else:
            outcome()
        if opt.vanish_after >= 0 and sends >= opt.vanish_after:
            GLib.idle_add(lambda: manager.remove_modems() and False)


class Modem(Exported):
    def __init__(self, bus, index, messaging):
        path = f'{MM_PATH}/Modem/{index}'
        props = {MODEM: {'EquipmentIdentifier': dbus.String(f'35000000000000{index}'),
                         'Manufacturer': dbus.String('Velotext'),
                         'Model': dbus.String('stand-in'),
                         'State': dbus.Int32(8 if messaging else 2)}}  # registered / locked
        if messaging:
            props[MESSAGING] = {'Messages': dbus.Array([], signature='o'),
                                'SupportedStorages': dbus.Array([dbus.UInt32(2)], signature='u'),
                                'DefaultStorage': dbus.UInt32(2)}
        super().__init__(bus, path, props)
        self.index = index
        self.messages = {}
        self.reference = 0

    def next_reference(self):
        self.reference = (self.reference + 1) % 256
        return self.reference

    def add_sms(self, props, received):
        global sms_count
        path = f'{MM_PATH}/SMS/{sms_count}'
        sms_count += 1
        self.messages[path] = Sms(self.connection, path, self, props)
        self.update(MESSAGING, {'Messages': dbus.Array(sorted(self.messages), signature='o')})
        self.Added(dbus.ObjectPath(path), received)
        return dbus.ObjectPath(path)

    def receive_report(self, number, reference, state):
        self.add_sms(sms_props(number, '', 3, 3, reference, state, False), True)

    @dbus.service.method(MESSAGING, in_signature='a{sv}', out_signature='o', message_keyword='msg')
    def Create(self, properties, msg):
        check_signature(msg, 'a{sv}')
        if opt.unauthorized:
            raise error('Core.Unauthorized', 'Not authorized to perform operation')
        if MESSAGING not in self.props:
            raise dbus.exceptions.DBusException('No such interface',
                                                name='org.freedesktop.DBus.Error.UnknownMethod')
        for key, value in properties.items():
            if key not in CREATE_KEYS:
                raise error('Core.InvalidArgs', f"Invalid properties dictionary, unexpected key '{key}'")
            if not isinstance(value, CREATE_KEYS[key]):
                raise error('Core.InvalidArgs', f"Invalid type for key '{key}'")
        if 'number' not in properties or ('text' in properties) == ('data' in properties):
            raise error('Core.InvalidArgs', "Cannot create SMS: need 'number' and 'text' or 'data'")
        return self.add_sms(sms_props(properties['number'], properties.get('text', ''), 2, 0, 0,
                                      0x100, properties.get('delivery-report-request', False)),
                            False)

    @dbus.service.method(MESSAGING, in_signature='o', out_signature='', message_keyword='msg')
    def Delete(self, path, msg):
        check_signature(msg, 'o')
        write_log({'deleted': str(path)})
        sms = self.messages.pop(str(path), None)
        if sms is None:
            raise error('Core.NotFound', f"No SMS found with path '{path}'")
        sms.remove_from_connection()
        self.update(MESSAGING, {'Messages': dbus.Array(sorted(self.messages), signature='o')})
        self.Deleted(path)

    @dbus.service.method(MESSAGING, in_signature='', out_signature='ao', message_keyword='msg')
    def List(self, msg):
        check_signature(msg, '')
        return dbus.Array(sorted(self.messages), signature='o')

    @dbus.service.signal(MESSAGING, signature='ob')
    def Added(self, path, received):
        pass

    @dbus.service.signal(MESSAGING, signature='o')
    def Deleted(self, path):
        pass


def sms_props(number, text, pdu_type, state, reference, delivery_state, report):
    return {'State': dbus.UInt32(state), 'PduType': dbus.UInt32(pdu_type),
            'Number': dbus.String(number), 'Text': dbus.String(text),
            'MessageReference': dbus.UInt32(reference),
            'DeliveryState': dbus.UInt32(delivery_state),
            'DeliveryReportRequest': dbus.Boolean(report), 'Storage': dbus.UInt32(0),
            'Timestamp': dbus.String(''), 'DischargeTimestamp': dbus.String('')}


def incoming_props(m):
    """The properties of a received SMS as ModemManager shows them."""
    props = sms_props(m.get('number', ''), m.get('text', ''), m.get('pdu', 1), m.get('state', 3),
                      0, 0x100, False)
    props['Storage'] = dbus.UInt32(m.get('storage', 2))
    props['Timestamp'] = dbus.String(m.get('timestamp', ''))
    props['Data'] = dbus.Array([dbus.Byte(b) for b in m.get('data', [])], signature='y')
    props['SMSC'] = dbus.String('+15550009999')
    props['Class'] = dbus.Int32(-1)
    for name, value in m.get('wrong', {}).items():
        props[name] = (dbus.Array([dbus.Int32(v) for v in value], signature='i')
                       if isinstance(value, list) else dbus.Int32(value))
    return props


class Control(dbus.service.Object):
    """What a test does to the stand-in while it runs: SMS come in."""
    INTERFACE = 'org.velotext.StandIn'

    def __init__(self, bus):
        super().__init__(bus, '/org/velotext/StandIn')

    @dbus.service.method(INTERFACE, in_signature='s', out_signature='o')
    def Deliver(self, message):
        return manager.modems[0].add_sms(incoming_props(json.loads(message)), True)

    @dbus.service.method(INTERFACE, in_signature='os', out_signature='')
    def Complete(self, path, text):
        for modem in manager.modems:
            sms = modem.messages.get(str(path))
            if sms:
                sms.props[SMS]['Text'] = dbus.String(text)
                sms.update(SMS, {'State': dbus.UInt32(3)})


class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, MM_PATH)
        self.modems = [Modem(bus, i, not opt.no_messaging) for i in range(opt.modems)]

    @dbus.service.method(OBJECT_MANAGER, in_signature='', out_signature='a{oa{sa{sv}}}',
                         message_keyword='msg')
    def GetManagedObjects(self, msg):
        check_signature(msg, '')
        return dbus.Dictionary({dbus.ObjectPath(m.path): m.props for m in self.modems},
                               signature='oa{sa{sv}}')

    @dbus.service.signal(OBJECT_MANAGER, signature='oas')
    def InterfacesRemoved(self, path, interfaces):
        pass

    def remove_modems(self):
        for modem in self.modems:
            for sms in modem.messages.values():
                sms.remove_from_connection()
            modem.remove_from_connection()
            self.InterfacesRemoved(dbus.ObjectPath(modem.path), list(modem.props))
        self.modems = []


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
system_bus = dbus.SystemBus()
manager = Manager(system_bus)
if opt.inbox and manager.modems and MESSAGING in manager.modems[0].props:
    with open(opt.inbox, encoding='utf-8') as f:
        held = json.load(f)
    for m in reversed(held) if opt.reverse_inbox else held:
        manager.modems[0].add_sms(incoming_props(m), True)
Control(system_bus)
name = dbus.service.BusName(MM, system_bus, do_not_queue=True)
print('READY', flush=True)
sys.stdout.close()
GLib.MainLoop().run()
