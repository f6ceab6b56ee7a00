#!/usr/bin/python3
"""A random soak of the real program: thousands of clicks, keys and typing
slips sent to it in an Xvfb of its own, as fast and careless users send them.

It fails on an abnormal exit, a sanitizer report, or a program that stops
answering (the window manager's ping) for 5 s. A program that ended normally,
by ＥＮＤ or the close box, is started again.

  TAVIMORA_BIN          the program
  TAVIMORA_PLACES_TOOL  prints the places of the controls (control_places)
  TAVIMORA_SOAK_EVENTS  how many actions (default 2500)
  TAVIMORA_SOAK_SEED    the random seed (default 20261213); printed at the start
"""
import collections
import json
import os
import random
import select
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

from xserver import FACTOR, Failure, start_xvfb

EVENTS = int(os.environ.get("TAVIMORA_SOAK_EVENTS", "2500"))
SEED = int(os.environ.get("TAVIMORA_SOAK_SEED", "20261213"))
SCREENS = ("Form1", "Form2", "Form4")
NO_ANSWER_S = 5.0 * FACTOR
SANITIZER_WORDS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ERROR: UndefinedBehaviorSanitizer")

# What a careless user types, right and wrong, by entry. The distance and the
# square stay where a presentation is quick, so that slowness is not mistaken
# for a hang.
TYPED = {
    ("Form1", "Text1"): ["300", "150", "500", "100", "abc", "", "-5", "0", "3OO", "250.5", "1e3"],
    ("Form1", "Text2"): ["61", "60", "65", "x", "", "0", "-61", "6 1"],
    ("Form1", "Text3"): ["61", "58", "70", "", "y", "0"],
    ("Form2", "Text2"): ["3", "1", "5", "0", "-1", "zz", "", "99999"],
    ("Form2", "Text3"): ["1", "2", "0", "33", "a", "", "-1", "1.5"],
}
KEYS = ["Up", "Down", "Left", "Right", "Prior", "Next", "space", "Return", "KP_8", "KP_6", "KP_2",
        "KP_4", "KP_5", "KP_0", "KP_Enter", "question", "Tab", "period", "Escape", "a", "5"]


def load_places():
    out = subprocess.run([os.environ["TAVIMORA_PLACES_TOOL"]], check=True, capture_output=True).stdout
    return json.loads(out)


class Session:
    """The program in the X server, with an X connection to drive and watch it."""

    def __init__(self, display_name, workdir, log):
        self.display_name = display_name
        self.workdir = workdir
        self.log = log
        self.d = display.Display(display_name)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask) # ping answers
        self.atom = {name: self.d.intern_atom(name) for name in (
            "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING", "_NET_WM_NAME", "UTF8_STRING")}
        self.proc = None
        self.starts = 0
        self.ping_token = 1000

    # The program
    def environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(DISPLAY=self.display_name, LC_ALL="C.UTF-8", HOME=self.workdir,
                   XDG_RUNTIME_DIR=self.workdir, CUPS_SERVER=os.path.join(self.workdir, "no-cups.sock"))
        return env

    def start(self):
        self.log.write("== start %d\n" % self.starts)
        self.log.flush()
        self.proc = subprocess.Popen([os.path.abspath(os.environ["TAVIMORA_BIN"])], env=self.environment(),
                                     stdout=self.log, stderr=self.log, cwd=self.workdir)
        self.starts += 1
        deadline = time.monotonic() + 20 * FACTOR
        while time.monotonic() < deadline:
            if self.find("Form1"):
                return
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise Failure("the program did not show Form1")

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    # Windows
    def name(self, window):
        prop = window.get_full_property(self.atom["_NET_WM_NAME"], self.atom["UTF8_STRING"])
        if prop is None:
            return window.get_wm_name() or ""
        value = prop.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def windows(self):
        """The program's mapped top-level windows, bottom to top: (name, window, rect)."""
        found = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return found
        for w in children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state != X.IsViewable or attrs.override_redirect:
                    continue
                geometry = w.get_geometry()
                origin = self.root.translate_coords(w, 0, 0)
                found.append((self.name(w), w, (origin.x, origin.y, geometry.width, geometry.height)))
            except (error.XError, error.BadWindow):
                continue
        return found

    def find(self, name):
        for n, w, rect in self.windows():
            if n == name:
                return w, rect
        return None

    # Input
    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))

    def click(self, x, y, times=1):
        self.move(x, y)
        for _ in range(times):
            xtest.fake_input(self.d, X.ButtonPress, 1)
            xtest.fake_input(self.d, X.ButtonRelease, 1)

    def keycode(self, name):
        return self.d.keysym_to_keycode(XK.string_to_keysym(name))

    def key(self, name, modifiers=()):
        shifted = name == "question"
        codes = [self.keycode(m) for m in modifiers] + ([self.keycode("Shift_L")] if shifted else [])
        key = self.keycode("slash" if shifted else name)
        if not key:
            return
        for code in codes:
            xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyPress, key)
        xtest.fake_input(self.d, X.KeyRelease, key)
        for code in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, code)

    def type(self, text):
        names = {"-": "minus", ".": "period", " ": "space"}
        for ch in text:
            self.key(names.get(ch, ch))

    def close_box(self, window):
        event = protocol.event.ClientMessage(window=window, client_type=self.atom["WM_PROTOCOLS"],
                                             data=(32, [self.atom["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)

    def flush(self):
        self.d.sync()

    def ping(self):
        """True when the program answers a window manager's ping within the limit."""
        found = self.find("Form1")
        if not found:
            return True # nothing to ask: ended, or on its way out
        window = found[0]
        self.ping_token += 1
        event = protocol.event.ClientMessage(window=window, client_type=self.atom["WM_PROTOCOLS"],
                                             data=(32, [self.atom["_NET_WM_PING"], self.ping_token,
                                                        window.id, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.d.flush()
        deadline = time.monotonic() + NO_ANSWER_S
        while time.monotonic() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if (e.type == X.ClientMessage and e.client_type == self.atom["WM_PROTOCOLS"]
                        and e.data[1][0] == self.atom["_NET_WM_PING"] and e.data[1][1] == self.ping_token):
                    return True
            if not self.running():
                return True
            select.select([self.d.fileno()], [], [], 0.05)
        return False


def inside(rng, rect, control):
    x, y, _, _ = rect
    margin = 2
    return (x + control["x"] + rng.uniform(margin, max(margin, control["width"] - margin)),
            y + control["y"] + rng.uniform(margin, max(margin, control["height"] - margin)))


class Soak:
    def __init__(self, session, places, rng):
        self.s = session
        self.places = places
        self.rng = rng
        self.done = collections.deque(maxlen=30)
        self.counts = collections.Counter()

    def note(self, what):
        self.done.append(what)
        self.counts[what.split(" ")[0]] += 1

    def button(self, screen):
        buttons = [c for c in self.places[screen] if c["kind"] == "button"]
        while True:
            control = self.rng.choice(buttons)
            # The end buttons restart the program: press them now and then, not often.
            if control["name"] != "Command3" or self.rng.random() < 0.1:
                return control

    def one_input(self, screen, rect):
        """A click or a key, sent without waiting."""
        if self.rng.random() < 0.6:
            control = self.button(screen)
            self.s.click(*inside(self.rng, rect, control))
            self.note("click %s.%s" % (screen, control["name"]))
        else:
            key = self.rng.choice(KEYS)
            self.s.key(key)
            self.note("key %s on %s" % (key, screen))

    def act(self, screen, window, rect):
        rng = self.rng
        kind = rng.choices(["click", "input", "double", "type", "burst", "close", "anywhere", "blocked"],
                           [40, 22, 6, 10, 9, 2, 4, 3])[0]
        if kind == "click":
            control = self.button(screen)
            self.s.click(*inside(rng, rect, control))
            self.note("click %s.%s" % (screen, control["name"]))
        elif kind == "input":
            self.one_input(screen, rect)
        elif kind == "double":
            control = self.button(screen)
            self.s.click(*inside(rng, rect, control), times=2)
            self.note("double %s.%s" % (screen, control["name"]))
        elif kind == "type":
            boxes = [c for c in self.places[screen] if (screen, c["name"]) in TYPED] or \
                    [c for c in self.places[screen] if c["kind"] == "text"]
            control = rng.choice(boxes)
            text = rng.choice(TYPED.get((screen, control["name"]), ["1"]))
            self.s.click(*inside(rng, rect, control))
            self.s.key("a", ("Control_L",))
            self.s.type(text)
            self.note("type %s.%s %r" % (screen, control["name"], text))
        elif kind == "burst":
            for _ in range(rng.randint(3, 10)):
                self.one_input(screen, rect)
            self.note("burst on %s" % screen)
        elif kind == "close":
            self.s.close_box(window)
            self.note("close %s" % screen)
        elif kind == "anywhere":
            x, y, w, h = rect
            self.s.click(x + rng.uniform(0, w), y + rng.uniform(0, h))
            self.note("anywhere %s" % screen)
        elif kind == "blocked":
            found = self.s.find("Form1")
            if found:
                control = self.button("Form1")
                self.s.click(*inside(rng, found[1], control))
                self.note("click Form1.%s (maybe blocked)" % control["name"])

    def dismiss(self, name, window, rect):
        """A message box or the save dialog: answered, cancelled or closed."""
        x, y, w, h = rect
        choice = self.rng.choices(["Return", "Escape", "close"], [3, 4, 1])[0]
        if choice == "close":
            self.s.close_box(window)
        else:
            self.s.click(x + w / 2, y + 8) # gives the box the keyboard, away from its buttons
            self.s.key(choice)
        self.note("dialog %r %s" % (name, choice))

    def step(self):
        shown = self.s.windows()
        dialogs = [(n, w, r) for n, w, r in shown if n not in SCREENS]
        if dialogs:
            self.dismiss(*dialogs[-1])
            return
        screens = [(n, w, r) for n, w, r in shown if n in SCREENS]
        if not screens:
            return # between two screens, or on its way out
        self.act(*screens[-1])


def check_exit(session, soak, log_path):
    code = session.proc.returncode
    text = open(log_path, encoding="utf-8", errors="replace").read()
    if code != 0 or any(word in text for word in SANITIZER_WORDS):
        raise Failure("the program ended abnormally (status %s)" % code)
    soak.note("ended normally")


def finish(session, soak):
    """Ends the program as a user does, and expects status 0."""
    deadline = time.monotonic() + 20 * FACTOR
    while session.running() and time.monotonic() < deadline:
        shown = session.windows()
        dialogs = [(n, w, r) for n, w, r in shown if n not in SCREENS]
        screens = [(n, w, r) for n, w, r in shown if n in SCREENS]
        if dialogs:
            name, window, _ = dialogs[-1]
            session.close_box(window)
        elif screens:
            name, _, rect = screens[-1]
            end = next(c for c in soak.places[name] if c["name"] == "Command3")
            session.click(*inside(soak.rng, rect, end))
        session.flush()
        time.sleep(0.3)
    if session.running():
        raise Failure("the program did not end on ＥＮＤ")


def main():
    print("soak: seed %d, %d actions (TAVIMORA_SOAK_SEED, TAVIMORA_SOAK_EVENTS)" % (SEED, EVENTS), flush=True)
    rng = random.Random(SEED)
    places = load_places()
    workdir = tempfile.mkdtemp(prefix="tavimora-soak.")
    log_path = os.path.join(workdir, "program.log")
    xvfb, display_name = start_xvfb()
    log = open(log_path, "a")
    session = None
    try:
        session = Session(display_name, workdir, log)
        soak = Soak(session, places, rng)
        return run(session, soak, log, log_path, workdir)
    finally:
        if session and session.running():
            session.proc.kill()
            session.proc.wait()
        log.close()
        xvfb.terminate()
        xvfb.wait()


def run(session, soak, log, log_path, workdir):
    rng = soak.rng
    began = time.monotonic()
    try:
        session.start()
        for n in range(EVENTS):
            if not session.running():
                check_exit(session, soak, log_path)
                session.start()
            soak.step()
            session.flush()
            time.sleep(rng.uniform(0, 0.02))
            if n % 25 == 24 and not session.ping():
                raise Failure("the program stopped answering for %.0f s after action %d" % (NO_ANSWER_S, n + 1))
        if session.running() and not session.ping():
            raise Failure("the program stopped answering at the end")
        finish(session, soak)
        check_exit(session, soak, log_path)
    except Failure as failure:
        print("soak: FAILED with seed %d: %s" % (SEED, failure))
        print("soak: the last actions:\n  " + "\n  ".join(soak.done))
        log.flush()
        print("soak: the program's output (last 60 lines):")
        print("".join(open(log_path, encoding="utf-8", errors="replace").readlines()[-60:]))
        return 1
    print("soak: %d actions in %.0f s, %d starts of the program; %s" % (
        EVENTS, time.monotonic() - began, session.starts,
        ", ".join("%s %d" % kv for kv in sorted(soak.counts.items()))))
    shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
