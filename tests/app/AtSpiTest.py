#!/usr/bin/python3
# The built program over a real AT-SPI bus, as a screen reader meets it: each list is named,
# and moving through a list by click, arrow keys and typing brings focus events from the row
# itself (role list item, named by its term), with the list reporting that row as selected,
# through its Table interface and, where Qt has it (6.5 and later), its Selection interface.
# Run inside AtSpiSession.sh; argument: the program. Exits 77 when pyatspi is missing.
import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as missing:
    print(f"skipped: {missing} (python3-pyatspi, from scripts/install-deps.sh test)")
    sys.exit(77)

failures = []


def check(condition, what):
    print(("ok     " if condition else "FAILED ") + what)
    if not condition:
        failures.append(what)


# A deadline for what the program shows, long enough for a machine busy with other tests; the
# test takes only as long as the program does.
def wait_for(find, seconds=60):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return None


def descendants(accessible):
    yield accessible
    if accessible.getRole() == pyatspi.ROLE_LIST:
        return  # its rows are made only when asked for
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def program(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def named(app, role, name):
    for accessible in descendants(app):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def main():
    folder = tempfile.mkdtemp()
    with open(os.path.join(folder, "term.txt"), "wb") as terms:
        terms.write("beta\r\nАльфа\r\ngamma\r\n".encode("cp1251"))
    environment = dict(os.environ, LC_CTYPE="ru_RU.UTF-8")
    environment.pop("LC_ALL", None)
    process = subprocess.Popen([sys.argv[1]], cwd=folder, env=environment)
    try:
        run(process)
    finally:
        process.terminate()
        process.wait(10)
    print(f"{'FAILED' if failures else 'passed'}: {len(failures)} check(s) failed")
    return 1 if failures else 0


def run(process):
    app = wait_for(lambda: program("stringsort") or process.poll() is not None)
    if process.poll() is not None:
        app = None
        print(f"       the program ended with {process.returncode} before it was on the bus")
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    read = wait_for(lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Считать термины"))
    as_read = wait_for(lambda: named(app, pyatspi.ROLE_LIST, "Считанные термины"))
    check(as_read is not None, "the left list is named \"Считанные термины\"")
    check(named(app, pyatspi.ROLE_LIST, "Отсортированные термины") is not None,
          "the right list is named \"Отсортированные термины\"")
    check(read is not None, "the button \"Считать термины\" is on the bus")
    if read is None or as_read is None:
        return
    # Qt's lists offer the Selection interface from Qt 6.5; before, only the Table interface.
    qt = app.get_toolkit_version()
    selection = tuple(int(part) for part in qt.split(".")[:2]) >= (6, 5)
    if selection:
        for name in ("Считанные термины", "Отсортированные термины"):
            listed = named(app, pyatspi.ROLE_LIST, name)
            check(listed is not None and "Selection" in listed.get_interfaces(),
                  f"the list \"{name}\" offers the Selection interface")
        check(as_read.querySelection().nSelectedChildren == 0, "before a row is chosen, no row is selected")
    else:
        print(f"skipped: the Selection interface of the lists: Qt {qt} has none (it came with Qt 6.5)")
    read.queryAction().doAction(0)
    check(wait_for(lambda: as_read.childCount == 3) is not None, "reading the terms gives the list three rows")

    heard = []  # (role, name) of what gained the focus

    def hear(event):
        if event.detail1 == 1:
            heard.append((event.source.getRole(), event.source.name))

    # The window is active, as on a desktop, before the list is clicked: a click on the
    # window's background.
    frame = app.getChildAtIndex(0)
    window = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(window.x + 5, window.y + 90, pyatspi.MOUSE_B1C)
    check(wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE)) is not None, "the window is active")
    pyatspi.Registry.registerEventListener(hear, "object:state-changed:focused")
    first_row = as_read.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    steps = [
        ("a click on the first row", lambda: pyatspi.Registry.generateMouseEvent(
            first_row.x + 10, first_row.y + first_row.height // 2, pyatspi.MOUSE_B1C), "beta", 0),
        ("Down", lambda: pyatspi.Registry.generateKeyboardEvent(0xFF54, None, pyatspi.KEY_SYM), "Альфа", 1),
        ("typing g", lambda: pyatspi.Registry.generateKeyboardEvent(ord("g"), None, pyatspi.KEY_SYM), "gamma", 2),
        ("Home", lambda: pyatspi.Registry.generateKeyboardEvent(0xFF50, None, pyatspi.KEY_SYM), "beta", 0),
    ]
    for what, act, name, row in steps:
        heard.clear()
        act()
        # Events arrive through the main loop: run it until the row's has come, or 15 s.
        loop = GLib.MainLoop()
        end = time.monotonic() + 15

        def arrived():
            if (heard and heard[-1][1] == name) or time.monotonic() > end:
                loop.quit()
                return False
            return True

        GLib.timeout_add(50, arrived)
        loop.run()
        print(f"       {what}: focus events from {[(role.value_nick, n) for role, n in heard]}")
        check(bool(heard) and heard[-1] == (pyatspi.ROLE_LIST_ITEM, name),
              f"{what}: the last focus event comes from the list item \"{name}\"")
        check(list(as_read.queryTable().getSelectedRows()) == [row], f"{what}: the list reports row {row} selected")
        if selection:
            chosen = as_read.querySelection()
            child = chosen.getSelectedChild(0) if chosen.nSelectedChildren == 1 else None
            print(f"       {what}: the Selection interface reports {chosen.nSelectedChildren} selected: "
                  f"{(child.getRole().value_nick, child.name) if child else None}")
            check(child is not None and (child.getRole(), child.name) == (pyatspi.ROLE_LIST_ITEM, name)
                  and chosen.isChildSelected(row), f"{what}: its Selection interface reports \"{name}\" alone selected")
    pyatspi.Registry.deregisterEventListener(hear, "object:state-changed:focused")


sys.exit(main())
