#!/usr/bin/python3
"""What a screen reader hears: the real program in an Xvfb of its own, read
through AT-SPI, the accessibility bus that Orca and other screen readers use,
on a D-Bus session of the test's own.

A person using a screen reader fills in the top screen, opens the measurement,
answers, hears the result, goes to the manual mode and ends the program, all
through AT-SPI. On every screen no text box and no button may be nameless.

  TAVIMORA_BIN   the program
"""
import os
import subprocess
import sys
import time

from xserver import FACTOR, Failure, run_on_desktop, thread_stacks



def wait_for(what, condition, seconds=20):
    deadline = time.monotonic() + seconds * FACTOR
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    raise Failure("waited in vain for " + what)


class Reader:
    """The AT-SPI client: finds the program's windows and reads and presses their controls."""

    def __init__(self, pyatspi, program):
        self.atspi = pyatspi
        self.program = program

    def application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.program.pid:
                # Read afresh each time: a reader that keeps what it read must
                # ask the program for change events, as Orca does.
                app.set_cache_mask(self.atspi.Atspi.Cache.NONE)
                return app
        return None

    def window(self, title):
        """The program's window of this title while it shows, or None."""
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            frame = app.getChildAtIndex(i)
            if frame is not None and frame.name == title and self.showing(frame):
                return frame
        return None

    def seen(self):
        """What the registry lists, for a failure's message."""
        try:
            desktop = self.atspi.Registry.getDesktop(0)
            apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
            return "the registry lists %s; the program is %d" % (
                [(app.name, app.get_process_id()) for app in apps if app is not None], self.program.pid)
        except Exception as error:  # what the reader met is the message
            return "the registry could not be read: %s" % error

    def showing(self, accessible):
        return accessible.getState().contains(self.atspi.STATE_SHOWING)

    def named_roles(self):
        """The roles that must have a name: text boxes and buttons. Roles are
        compared as AT-SPI's numbers: their names vary with the version
        (at-spi2-core 2.46 says "push button", 2.56 "button")."""
        return (self.atspi.ROLE_TEXT, self.atspi.ROLE_PUSH_BUTTON)

    def controls(self, window):
        """Every descendant of the window: (role, name, accessible)."""
        found = []
        stack = [window]
        while stack:
            node = stack.pop()
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is not None:
                    found.append((child.getRole(), child.name, child))
                    stack.append(child)
        return found

    def nameless(self, window):
        return ["%s #%d" % (accessible.getRoleName(), n) for n, (role, name, accessible) in enumerate(self.controls(window))
                if role in self.named_roles() and not name.strip()]

    def named(self, window, role, name):
        """The control of this role whose name reads as `name`. A caption's
        spaces at either end are not read, and toolkits differ on whether
        they keep them in the name (Qt 6.4 does, 6.8 does not)."""
        for r, n, accessible in self.controls(window):
            if r == role and n.strip() == name.strip():
                return accessible
        raise Failure("no %s named %r on %s" % (self.atspi.Atspi.Role(role).value_nick, name, window.name))

    def press(self, window, name):
        self.named(window, self.atspi.ROLE_PUSH_BUTTON, name).queryAction().doAction(0)

    def type_into(self, window, name, text):
        self.named(window, self.atspi.ROLE_TEXT, name).queryEditableText().setTextContents(text)


def check_names(reader, title, expected_texts):
    try:
        window = wait_for(title, lambda: reader.window(title))
    except Failure as failure:
        raise Failure("%s (%s)" % (failure, reader.seen())) from None
    missing = reader.nameless(window)
    if missing:
        raise Failure("%s: nameless controls: %s" % (title, ", ".join(missing)))
    names = {(role, name) for role, name, _ in reader.controls(window)}
    for text in expected_texts:
        if (reader.atspi.ROLE_TEXT, text) not in names:
            raise Failure("%s: no text box named %r (names: %s)" % (title, text, sorted(n for _, n in names)))
    print("screen_reader: %s: %d text boxes and buttons, all named" % (
        title, sum(role in reader.named_roles() for role, _ in names)), flush=True)
    return window


def result_sentence(reader, window):
    for role, name, accessible in reader.controls(window):
        # Shown first, then read: the name read with the list may be older than the showing.
        if role == reader.atspi.ROLE_LABEL and name.startswith("あなたの視力は") and reader.showing(accessible):
            return accessible.name
    return None


def answer_until_result(reader, form4):
    """Presses "？" until the result is read on Form4: two wrong answers in a
    row end the measurement. A press made while the last answer is still
    waiting to be counted counts nothing. The result sentence."""
    deadline = time.monotonic() + 20 * FACTOR
    sentence = None
    while sentence is None and time.monotonic() < deadline:
        reader.press(form4, "？")
        pressed = time.monotonic()
        while sentence is None and time.monotonic() < pressed + 0.5 * FACTOR:
            time.sleep(0.05)
            sentence = result_sentence(reader, form4)
    if sentence is None:
        raise Failure("no result sentence was read on Form4")
    return sentence


def walk_through(reader):
    top = check_names(reader, "Form1", ["① ＴＶ画面までの距離の入力", "たて", "よこ"])
    reader.type_into(top, "① ＴＶ画面までの距離の入力", "250")
    reader.press(top, "Ⅱ 視力測定モードへ ")
    form4 = check_names(reader, "Form4", [])

    sentence = answer_until_result(reader, form4)
    expected = "あなたの視力は 測定距離 250 ｃｍ で logMAR 1.0超 です 小数視力 0.1未満"
    if sentence != expected:
        raise Failure("the result reads %r, not %r" % (sentence, expected))
    print("screen_reader: Form4: the result reads %r" % sentence, flush=True)
    check_names(reader, "Form4", ["測定距離"])

    reader.press(form4, "トップ画面へ")
    wait_for("Form4 to close", lambda: reader.window("Form4") is None)
    top = wait_for("Form1", lambda: reader.window("Form1"))
    reader.press(top, "Ⅰ マニュアルモードへ ")
    form2 = check_names(reader, "Form2", ["これは測定距離", "提示回数　　　　　　　　回", "提示間隔　　　　　　　　秒"])
    end_by(reader, form2, "END")


def end_by(reader, window, button):
    """Presses the button that ends the program, which must end with status 0."""
    reader.press(window, button)
    try:
        reader.program.wait(timeout=20 * FACTOR)
    except subprocess.TimeoutExpired:
        print(thread_stacks(reader.program.pid), flush=True)
        raise Failure("the program did not end on %s" % button) from None
    if reader.program.returncode != 0:
        raise Failure("the program ended with status %d" % reader.program.returncode)


def run_program(workdir, display_name, address, walk):
    """The program on the test's display and D-Bus session, with the desktop's
    language unset and no printer, walked through by walk(reader)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "LC_", "LANGUAGE"))}
    env.update(DISPLAY=display_name, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=workdir,
               HOME=workdir, LANG="C.UTF-8", LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               CUPS_SERVER=os.path.join(workdir, "no-cups.sock"))
    import pyatspi  # reads the session bus's address when imported
    program = None
    try:
        with open(os.path.join(workdir, "program.log"), "w") as log:
            program = subprocess.Popen([os.path.abspath(os.environ["TAVIMORA_BIN"])], env=env, cwd=workdir,
                                       stdout=log, stderr=log)
        walk(Reader(pyatspi, program))
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()


def walk_through_program(workdir, display_name, address):
    run_program(workdir, display_name, address, walk_through)


def main():
    return run_on_desktop("screen_reader", walk_through_program)


if __name__ == "__main__":
    sys.exit(main())
