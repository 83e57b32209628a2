#!/usr/bin/python3
"""A stand-in of the user's systemd manager for tests: org.freedesktop.systemd1 on the bus
named by DBUS_SESSION_BUS_ADDRESS (a private dbus-daemon), with the manager calls that
`systemctl --user enable --now` and `disable --now` make. Every call is appended to --log as
one JSON line (method and arguments) before it is answered. A unit is known when a file of its
name is in --unit-dir; others give org.freedesktop.systemd1.NoSuchUnit, as systemd does.
Prints READY once the name is owned.
"""
import argparse
import json
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

MANAGER = 'org.freedesktop.systemd1.Manager'
PATH = '/org/freedesktop/systemd1'

parser = argparse.ArgumentParser()
parser.add_argument('--log', required=True)
parser.add_argument('--unit-dir', required=True)
opt = parser.parse_args()


class NoSuchUnit(dbus.exceptions.DBusException):
    _dbus_error_name = 'org.freedesktop.systemd1.NoSuchUnit'


class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.jobs = 0

    def note(self, method, **args):
        with open(opt.log, 'a', encoding='utf-8') as log:
            log.write(json.dumps(dict(method=method, **args)) + '\n')

    def check(self, name):
        if not os.path.exists(os.path.join(opt.unit_dir, name)):
            raise NoSuchUnit('Unit %s not found.' % name)

    def job(self):
        self.jobs += 1
        return dbus.ObjectPath('%s/job/%d' % (PATH, self.jobs))

    @dbus.service.method(MANAGER, in_signature='asbb', out_signature='ba(sss)')
    def EnableUnitFiles(self, files, runtime, force):
        self.note('EnableUnitFiles', files=[str(f) for f in files], runtime=bool(runtime),
                  force=bool(force))
        for f in files:
            self.check(f)
        return (True, dbus.Array([('symlink', 'timers.target.wants/' + f, f) for f in files],
                                 signature='(sss)'))

    @dbus.service.method(MANAGER, in_signature='asb', out_signature='a(sss)')
    def DisableUnitFiles(self, files, runtime):
        self.note('DisableUnitFiles', files=[str(f) for f in files], runtime=bool(runtime))
        return dbus.Array([('unlink', 'timers.target.wants/' + f, '') for f in files],
                          signature='(sss)')

    @dbus.service.method(MANAGER, in_signature='', out_signature='')
    def Reload(self):
        self.note('Reload')

    @dbus.service.method(MANAGER, in_signature='ss', out_signature='o')
    def StartUnit(self, name, mode):
        self.note('StartUnit', name=str(name), mode=str(mode))
        self.check(name)
        return self.job()

    @dbus.service.method(MANAGER, in_signature='ss', out_signature='o')
    def StopUnit(self, name, mode):
        self.note('StopUnit', name=str(name), mode=str(mode))
        self.check(name)
        return self.job()


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
manager = Manager(bus)
name = dbus.service.BusName('org.freedesktop.systemd1', bus, do_not_queue=True)
print('READY', flush=True)
sys.stdout.close()
GLib.MainLoop().run()
