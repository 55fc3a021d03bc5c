#!/usr/bin/python3
# The built program under Debian's Orca screen reader: what Orca would say (its debug log's
# speech lines) for the window, a button, entering the list "Считанные термины" with its number
# of items, a row, type-ahead with and without a pause (Orca hands each key on with time 0),
# and the error box. Keys come from xdotool, as from a keyboard. Run inside AtSpiSession.sh;
# argument: the program. Exits 77, saying why, where Orca cannot start.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

failures = []


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(77)


def check(condition, what):
    print(("ok     " if condition else "FAILED ") + what)
    if not condition:
        failures.append(what)


for tool in ("orca", "xdotool", "pgrep", "xmodmap"):
    if shutil.which(tool) is None:
        skip(f"{tool} is not installed (Debian packages orca, xdotool, procps, x11-xserver-utils)")
# Orca will not start beside another Orca of the same user, and --replace would end that one.
if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.DEVNULL).returncode == 0:
    skip("another Orca of this user is running, and Orca starts only alone")

TERMS = ["байт", "буква", "бутон", "ёлка", "звук", "Альфа"]


def seconds_of_day(stamp):
    hours, minutes, seconds = stamp.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def now_of_day():
    moment = time.time()
    local = time.localtime(moment)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (moment % 1)


class Speech:
    """What Orca's debug log says it speaks, by the step it came after. Orca writes the log
    in blocks, so it is read once Orca has ended; each line carries the time of day."""

    def __init__(self):
        self.steps = []  # (name, time of day it began)

    def step(self, name):
        self.steps.append((name, now_of_day()))

    def read(self, log):
        heard = {name: [] for name, _ in self.steps}
        with open(log, encoding="utf-8", errors="replace") as text:
            for line in text:
                spoken = re.match(r"(\d+:\d+:[\d.]+) - SPEECH OUTPUT: '([^']*)'", line)
                if not spoken:
                    continue
                at = seconds_of_day(spoken.group(1))
                current = [name for name, began in self.steps if began <= at]
                if current:
                    heard[current[-1]].append(spoken.group(2))
        return {name: " | ".join(lines) for name, lines in heard.items()}


def bind_keysyms(display, *keysyms):
    """xdotool types a keysym that no key has by binding a spare key to it for that one press,
    and a client that reads the press before it has seen the new binding drops it (a loaded
    machine lost "з" so). Bound once, before the program starts, each is a key like any other."""
    environment = dict(os.environ, DISPLAY=display)
    table = subprocess.run(["xmodmap", "-pke"], env=environment, capture_output=True, text=True, check=True).stdout
    spare = [int(code) for code in re.findall(r"^keycode\s+(\d+) =\s*$", table, re.M)]
    check(len(spare) >= len(keysyms), "the X server has spare keys for the Cyrillic letters")
    bindings = []
    for code, keysym in zip(reversed(spare), keysyms):
        bindings += ["-e", f"keycode {code} = {keysym}"]
    subprocess.run(["xmodmap", *bindings], env=environment, check=True)


def key(display, *keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=dict(os.environ, DISPLAY=display), check=False)


def main():
    folder = tempfile.mkdtemp()
    home = os.path.join(folder, "home")
    runtime = os.path.join(folder, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    private = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_RUNTIME_DIR=runtime)
    log = os.path.join(folder, "orca.log")
    # No speech server nor braille display: the debug log says what would be spoken.
    orca = subprocess.Popen(["orca", "--debug", "--debug-file", log, "-u", os.path.join(home, "orca"),
                             "-d", "speech", "-d", "braille"], env=private,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        # The log is written in blocks: Orca is given time to start, and to end below.
        time.sleep(5)
        if orca.poll() is not None:
            skip(f"Orca did not start (exit {orca.returncode}): "
                 + (open(log, errors="replace").read()[-3000:] if os.path.exists(log) else "no debug log"))
        with open(os.path.join(folder, "term.txt"), "wb") as terms:
            terms.write("\r\n".join(TERMS).encode("cp1251"))
        environment = dict(private, LC_CTYPE="ru_RU.UTF-8")
        environment.pop("LC_ALL", None)
        bind_keysyms(os.environ["DISPLAY"], "Cyrillic_be", "Cyrillic_u", "Cyrillic_ze")
        speech = Speech()
        speech.step("start")
        program = subprocess.Popen([sys.argv[1]], cwd=folder, env=environment)
        act(speech, folder, os.environ["DISPLAY"])
        orca.terminate()
        orca.wait(20)
        judge(speech.read(log))
    finally:
        for process in (program, orca):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
    print(f"{'FAILED' if failures else 'passed'}: {len(failures)} check(s) failed")
    if failures:
        print("Orca's debug log: " + log)
    else:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures else 0


def act(speech, folder, display):
    """The steps, each a while long; what Orca said for each is judged once it has ended."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Сортировка"],
                           env=dict(os.environ, DISPLAY=display), capture_output=True, text=True, timeout=30)
    window = found.stdout.split()[0] if found.stdout.split() else None
    check(window is not None, "the window is on the screen")
    if window is None:
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=dict(os.environ, DISPLAY=display), timeout=30)
    time.sleep(2)

    def step(name, *keys, pause=1.5):
        speech.step(name)
        key(display, *keys)
        time.sleep(pause)

    # The window's first control, the button "Считать алфавит", has the focus; Tab goes on to
    # "Считать термины" (pressed: the list fills), past "Сортировать термины" into the list
    # "Считанные термины", whose last row End selects.
    step("tab to the terms' button", "Tab")
    step("press", "space")
    step("tab to the sort button", "Tab")
    step("tab into the list", "Tab")
    step("end", "End")
    # Type-ahead: "б" finds "байт"; after a pause "б" and "у" at once find "буква"; after
    # another pause "з" starts again.
    step("б", "Cyrillic_be")
    step("б again", "Cyrillic_be", pause=0.1)
    step("у", "Cyrillic_u")
    step("з after a pause", "Cyrillic_ze")
    # The error box: the terms' file is gone when the sort button, which reads it, is pressed.
    os.remove(os.path.join(folder, "term.txt"))
    step("back to the sort button", "shift+Tab")
    step("press without the file", "space", pause=3)
    step("close the box", "Return")


def judge(heard):
    for name, said in heard.items():
        print(f"       {name}: {said[:400]!r}")
    start = heard.get("start", "")
    check("Сортировка строковых массивов" in start, "the window is announced by its caption")
    check("Считать алфавит" in start and "button" in start, "its focused button is announced")
    tab = heard.get("tab to the terms' button", "")
    check("Считать термины" in tab and "button" in tab, "Tab announces the button \"Считать термины\"")
    entered = heard.get("tab into the list", "")
    check("Считанные термины" in entered and "list" in entered.lower(), "entering the list announces it")
    check(f"{len(TERMS)} items" in entered, f"with its {len(TERMS)} items")
    check(TERMS[-1] in heard.get("end", ""), "a row is announced by its term")
    check("байт" in heard.get("б", ""), "\"б\" finds \"байт\"")
    # The second key follows at once: what it found may be said before or after it.
    typed = heard.get("б again", "") + " | " + heard.get("у", "")
    check("буква" in typed, "\"бу\" typed without a pause finds \"буква\"")
    check("звук" in heard.get("з after a pause", ""), "\"з\" after a pause finds \"звук\"")
    check("term.txt" in heard.get("press without the file", ""), "the error box is read out with its message")


sys.exit(main())
