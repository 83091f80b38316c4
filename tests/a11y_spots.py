#!/usr/bin/python3
# The word study screen through AT-SPI, as a screen reader sees it: prints
# each push button of the learn3a application as "NAME X Y W H ACTIONS"
# (desktop coordinates); with "press NAME" presses that button through its
# accessible action; with "tree" prints the whole tree, a line per object
# (role and name, indented by depth; a text's text after "="); with
# "focused" prints the names of the focused push buttons; with "caret NAME"
# prints the caret's offset in the text of that name; with "focus" prints the
# role and name of every focused object; with "announced" the name of each
# notification, the newest last.
import sys

import pyatspi


def buttons(acc, found):
    try:
        role = acc.getRole()
    except Exception:
        return
    if role == pyatspi.ROLE_PUSH_BUTTON:
        found.append(acc)
    for i in range(acc.childCount):
        buttons(acc.getChildAtIndex(i), found)


def tree(acc, depth):
    try:
        role = acc.getRoleName()
    except Exception:
        return
    line = "  " * depth + role + ' "' + (acc.name or "") + '"'
    if role == "text":
        try:
            text = acc.queryText()
            line += " = " + text.getText(0, -1).replace("\n", " ")
        except NotImplementedError:
            pass
    print(line)
    for i in range(acc.childCount):
        tree(acc.getChildAtIndex(i), depth + 1)


def all_of(acc, found):
    try:
        acc.getRole()
    except Exception:
        return
    found.append(acc)
    for i in range(acc.childCount):
        all_of(acc.getChildAtIndex(i), found)


def everything():
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "learn3a":
            all_of(app, found)
    return found


if len(sys.argv) == 3 and sys.argv[1] == "caret":
    for acc in everything():
        if acc.name == sys.argv[2] and acc.getRoleName() == "text":
            print(acc.queryText().caretOffset)
            sys.exit(0)
    sys.exit("no text " + sys.argv[2])
if len(sys.argv) == 2 and sys.argv[1] in ("focus", "announced"):
    for acc in everything():
        if sys.argv[1] == "focus" and acc.getState().contains(pyatspi.STATE_FOCUSED):
            print(acc.getRoleName(), acc.name)
        if sys.argv[1] == "announced" and acc.getRole() == pyatspi.ROLE_NOTIFICATION:
            print(acc.name)
    sys.exit(0)
if len(sys.argv) == 2 and sys.argv[1] == "tree":
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "learn3a":
            tree(app, 0)
    sys.exit(0)

found = []
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "learn3a":
        buttons(app, found)
if len(sys.argv) == 3 and sys.argv[1] == "press":
    for b in found:
        if b.name == sys.argv[2]:
            action = b.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            action.doAction(names.index("Press"))
            sys.exit(0)
    sys.exit("no button " + sys.argv[2])
if len(sys.argv) == 2 and sys.argv[1] == "focused":
    for b in found:
        if b.getState().contains(pyatspi.STATE_FOCUSED):
            print(b.name)
    sys.exit(0)
for b in found:
    e = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    a = b.queryAction()
    print(b.name, e.x, e.y, e.width, e.height, ",".join(a.getName(i) for i in range(a.nActions)))
