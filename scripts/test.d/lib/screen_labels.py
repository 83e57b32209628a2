#!/usr/bin/python3
# The names of the labels the device window shows now, read through the accessibility bus:
# one line each.
import sys
import pyatspi


def labels(acc):
    try:
        if acc.getRole() == pyatspi.ROLE_LABEL and acc.getState().contains(pyatspi.STATE_SHOWING):
            yield acc
        for i in range(acc.childCount):
            yield from labels(acc.getChildAtIndex(i))
    except Exception:
        return


desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is None or app.name != "Velotext":
        continue
    for label in labels(app):
        print(label.name)
    sys.exit(0)
sys.exit(1)
