#!/usr/bin/python3
# The rows of the list the device window shows now, read through the accessibility bus: one
# line per row, its cells separated by tabs.
import sys
import pyatspi


def lists(acc):
    try:
        if acc.getRole() == pyatspi.ROLE_TREE and acc.getState().contains(pyatspi.STATE_SHOWING):
            yield acc
        for i in range(acc.childCount):
            yield from lists(acc.getChildAtIndex(i))
    except Exception:
        return


desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is None or app.name != "Velotext":
        continue
    # Screens stack in the window: the list of the one on top comes last.
    shown = list(lists(app))
    if not shown:
        continue
    table = shown[-1].queryTable()
    for row in range(table.nRows):
        print("\t".join(table.getAccessibleAt(row, col).name for col in range(table.nColumns)))
    sys.exit(0)
sys.exit(1)
