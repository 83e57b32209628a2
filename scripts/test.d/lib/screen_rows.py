#!/usr/bin/python3
# The rows of the list the device window shows now, read through the accessibility bus: one
# line per row, its cells separated by tabs. With --labels: the names of its labels, one a
# line.
import sys
import pyatspi


def showing(acc, *roles):
    try:
        if acc.getRole() in roles and acc.getState().contains(pyatspi.STATE_SHOWING):
            yield acc
        for i in range(acc.childCount):
            yield from showing(acc.getChildAtIndex(i), *roles)
    except Exception:
        return


labels = sys.argv[1:] == ["--labels"]
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is None or app.name != "Velotext":
        continue
    if labels:
        for label in showing(app, pyatspi.ROLE_LABEL):
            print(label.name)
        sys.exit(0)
    # Screens stack in the window: the list of the one on top comes last.
    shown = list(showing(app, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE))
    if not shown:
        continue
    table = shown[-1].queryTable()
    for row in range(table.nRows):
        print("\t".join(table.getAccessibleAt(row, col).name for col in range(table.nColumns)))
    sys.exit(0)
sys.exit(1)
