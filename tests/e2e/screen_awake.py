#!/usr/bin/python3
"""The screen stays awake while a mode screen is open. The real program in an
Xvfb whose screen saver starts after 2 s without input (xset s 2 2), on a
D-Bus session of the test's own where a small service stands in for the
desktop's org.freedesktop.ScreenSaver and the portal's Inhibit, recording
every call. The program is driven through AT-SPI, which is no input to the X
server: its idle time runs on as a person watching from afar lets it.

- With a mode screen open and nothing touched for three times the timeout,
  the X server's screen saver stays off; switching screens keeps it so; with
  only the top screen left it comes on.
- One hold a service while a mode screen is open, none more on switching,
  let go when only the top screen is left, and at the end, by ＥＮＤ and by
  the top screen's close box.
- A portal that answers late holds nothing up, and what it grants once the
  screen may sleep again is let go of.
- With neither service on the bus, the program behaves as before.

  screen_awake.py            the test (TAVIMORA_BIN names the program)
  screen_awake.py services LOG [slow]   the stand-in services, recording to LOG
"""
import contextlib
import os
import subprocess
import sys
import time

from xserver import FACTOR, Failure, run_on_desktop, thread_stacks
from screen_reader import Reader, wait_for

SAVER_TIMEOUT = 2  # seconds


def run_services(log_path, slow):
    """org.freedesktop.ScreenSaver and the portal's Inhibit, each call a line of the log;
    with `slow`, the portal answers 3 s late."""
    import dbus
    import dbus.service
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    log = open(log_path, "a", buffering=1, encoding="utf-8")

    class ScreenSaver(dbus.service.Object):
        cookies = 0

        @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="ss", out_signature="u")
        def Inhibit(self, application, reason):
            ScreenSaver.cookies += 1
            log.write("ScreenSaver.Inhibit %s %s %d\n" % (application, reason, ScreenSaver.cookies))
            return ScreenSaver.cookies

        @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="u")
        def UnInhibit(self, cookie):
            log.write("ScreenSaver.UnInhibit %d\n" % cookie)

    class Request(dbus.service.Object):
        @dbus.service.method("org.freedesktop.portal.Request")
        def Close(self):
            log.write("Request.Close %s\n" % self._object_path)
            self.remove_from_connection()

    class Portal(dbus.service.Object):
        requests = 0

        @dbus.service.method("org.freedesktop.portal.Inhibit", in_signature="sua{sv}", out_signature="o",
                             async_callbacks=("answer", "fail"))
        def Inhibit(self, window, flags, options, answer, fail):
            Portal.requests += 1
            path = "/org/freedesktop/portal/desktop/request/1_1/t%d" % Portal.requests
            Request(bus, path)
            log.write("Portal.Inhibit %s %d %s %s\n" % (window.split(":")[0] or "-", flags, options.get("reason"), path))
            GLib.timeout_add(3000 if slow else 0, lambda: answer(dbus.ObjectPath(path)) and False)

    names = [dbus.service.BusName("org.freedesktop.ScreenSaver", bus),
             dbus.service.BusName("org.freedesktop.portal.Desktop", bus)]
    ScreenSaver(bus, "/org/freedesktop/ScreenSaver")
    Portal(bus, "/org/freedesktop/portal/desktop")
    log.write("ready\n")
    GLib.MainLoop().run()
    del names


def saver_on(x):
    return x.screen().root.screensaver_query_info().state == 1


def stays_off(x, seconds):
    """The screen saver stays off all this while (one look every 0.1 s)."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if saver_on(x):
            return False
        time.sleep(0.1)
    return True


class Run:
    """One run of the program on the test's X server and bus."""

    def __init__(self, workdir, display_name, address, pyatspi):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(DISPLAY=display_name, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=workdir, HOME=workdir,
                   LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   CUPS_SERVER=os.path.join(workdir, "no-cups.sock"))
        self.env = env
        self.log = open(os.path.join(workdir, "program.log"), "a")
        self.program = subprocess.Popen([os.path.abspath(os.environ["TAVIMORA_BIN"])], env=env, cwd=workdir,
                                        stdout=self.log, stderr=self.log)
        self.reader = Reader(pyatspi, self.program)

    def open(self, screen):
        # A person's click would end the screen saver that the last pause began.
        subprocess.run(["xset", "s", "reset"], env=self.env, check=True)
        top = wait_for("Form1", lambda: self.reader.window("Form1"))
        self.reader.press(top, "Ⅰ マニュアルモードへ " if screen == "Form2" else "Ⅱ 視力測定モードへ ")
        return wait_for(screen, lambda: self.reader.window(screen))

    def ended(self, how):
        try:
            self.program.wait(timeout=20 * FACTOR)
        except subprocess.TimeoutExpired:
            print(thread_stacks(self.program.pid), flush=True)
            raise Failure("the program did not end by " + how) from None
        if self.program.returncode != 0:
            raise Failure("the program ended by %s with status %d" % (how, self.program.returncode))

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        """However the block ends, the program does not outlive it."""
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()


def close_box(display_name, title):
    """WM_DELETE_WINDOW to the program's window of this title, as a close box sends it."""
    env = dict(os.environ, DISPLAY=display_name)
    found = subprocess.run(["xdotool", "search", "--name", "^%s$" % title], capture_output=True, text=True,
                           env=env).stdout.split()
    if not found:
        raise Failure("no window " + title)
    subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "wm_message.py"),
                    "close", found[0]], env=env, check=True)


def calls(log_path, kind):
    with open(log_path, encoding="utf-8") as log:
        return [line.split() for line in log if line.startswith(kind)]


def expect_calls(log_path, counts):
    """Waits until the log holds these counts of calls, then checks that no more came."""
    def held():
        return all(len(calls(log_path, kind)) >= n for kind, n in counts.items())
    wait_for("calls %s" % counts, held)
    found = {kind: len(calls(log_path, kind)) for kind in counts}
    if found != counts:
        raise Failure("calls %s, not %s" % (found, counts))


@contextlib.contextmanager
def stand_in_services(workdir, address, slow=False):
    """The stand-in services on the bus while the block runs; it gets the log of their calls."""
    log_path = os.path.join(workdir, "services%s.log" % ("-slow" if slow else ""))
    open(log_path, "w").close()
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
    services = subprocess.Popen([sys.executable, os.path.abspath(__file__), "services", log_path] +
                                (["slow"] if slow else []), env=env)
    try:
        wait_for("the stand-in services", lambda: calls(log_path, "ready"))
        yield log_path
    finally:
        services.kill()  # their names leave the bus with them
        services.wait()


def with_services(workdir, display_name, address, x, pyatspi):
    with stand_in_services(workdir, address) as log_path:
        with Run(workdir, display_name, address, pyatspi) as run:
            form2 = run.open("Form2")
            expect_calls(log_path, {"ScreenSaver.Inhibit": 1, "Portal.Inhibit": 1, "ScreenSaver.UnInhibit": 0,
                                    "Request.Close": 0})
            inhibit = calls(log_path, "ScreenSaver.Inhibit")[0]
            if inhibit[1:3] != ["Tavimora", "視力検査の視標を表示中"]:
                raise Failure("ScreenSaver.Inhibit was asked as %s" % inhibit)
            portal = calls(log_path, "Portal.Inhibit")[0]
            if portal[1:4] != ["x11", "8", "視力検査の視標を表示中"]:
                raise Failure("the portal's Inhibit was asked as %s" % portal)
            if not stays_off(x, 3 * SAVER_TIMEOUT):
                raise Failure("the screen saver came on over Form2")
            run.reader.press(form2, "Ⅱ 視力測定モードへ")
            form4 = wait_for("Form4", lambda: run.reader.window("Form4"))
            if not stays_off(x, 3 * SAVER_TIMEOUT):
                raise Failure("the screen saver came on over Form4")
            expect_calls(log_path, {"ScreenSaver.Inhibit": 1, "Portal.Inhibit": 1, "ScreenSaver.UnInhibit": 0,
                                    "Request.Close": 0})
            run.reader.press(form4, "トップ画面へ")
            expect_calls(log_path, {"ScreenSaver.UnInhibit": 1, "Request.Close": 1})
            if calls(log_path, "ScreenSaver.UnInhibit")[0][1] != "1" or \
                    calls(log_path, "Request.Close")[0][1] != portal[4]:
                raise Failure("what was let go is not what was held: %s" % open(log_path).read())
            wait_for("the screen saver with only the top screen left", lambda: saver_on(x), 4 * SAVER_TIMEOUT)
            print("screen_awake: held over Form2 and Form4, once; let go on the top screen", flush=True)

            run.open("Form2")
            expect_calls(log_path, {"ScreenSaver.Inhibit": 2, "Portal.Inhibit": 2})
            run.reader.press(run.reader.window("Form2"), "END")
            run.ended("END")
            expect_calls(log_path, {"ScreenSaver.UnInhibit": 2, "Request.Close": 2})

        with Run(workdir, display_name, address, pyatspi) as run:
            run.open("Form4")
            expect_calls(log_path, {"ScreenSaver.Inhibit": 3, "Portal.Inhibit": 3})
            close_box(display_name, "Form4")
            expect_calls(log_path, {"ScreenSaver.UnInhibit": 3, "Request.Close": 3})
            wait_for("Form1", lambda: run.reader.window("Form1"))
            close_box(display_name, "Form1")
            run.ended("the top screen's close box")
            expect_calls(log_path, {"ScreenSaver.Inhibit": 3, "Portal.Inhibit": 3, "ScreenSaver.UnInhibit": 3,
                                    "Request.Close": 3})
            print("screen_awake: let go at the end and by the close box", flush=True)


def slow_portal(workdir, display_name, address, x, pyatspi):
    """A portal that answers late: the screens go on meanwhile, and a hold
    answered after it is no longer wanted is let go of."""
    with stand_in_services(workdir, address, slow=True) as log_path:
        with Run(workdir, display_name, address, pyatspi) as run:
            form2 = run.open("Form2")
            expect_calls(log_path, {"Portal.Inhibit": 1, "Request.Close": 0})
            asked = time.monotonic()
            run.reader.press(form2, "トップ画面へ")
            wait_for("Form1 alone", lambda: run.reader.window("Form2") is None and run.reader.window("Form1"))
            if time.monotonic() - asked > 2.5 * FACTOR:
                raise Failure("the screens waited for the portal's answer")
            expect_calls(log_path, {"ScreenSaver.UnInhibit": 1, "Request.Close": 1})
            run.reader.press(run.reader.window("Form1"), "ＥＮＤ")
            run.ended("END")
            print("screen_awake: a late answer held nothing up, and was let go", flush=True)


def without_services(workdir, display_name, address, x, pyatspi):
    with Run(workdir, display_name, address, pyatspi) as run:
        form2 = run.open("Form2")
        if not stays_off(x, 3 * SAVER_TIMEOUT):
            raise Failure("the screen saver came on over Form2 with no services on the bus")
        run.reader.press(form2, "トップ画面へ")
        wait_for("the screen saver with only the top screen left", lambda: saver_on(x), 4 * SAVER_TIMEOUT)
        run.open("Form4")
        run.reader.press(run.reader.window("Form4"), "ＥＮＤ")
        run.ended("END")
        print("screen_awake: without the services, as before", flush=True)


def run_all(workdir, display_name, address):
    from Xlib import display
    x = display.Display(display_name)
    subprocess.run(["xset", "s", str(SAVER_TIMEOUT), str(SAVER_TIMEOUT)],
                   env=dict(os.environ, DISPLAY=display_name), check=True)
    import pyatspi  # reads the session bus's address when imported
    with_services(workdir, display_name, address, x, pyatspi)
    slow_portal(workdir, display_name, address, x, pyatspi)
    without_services(workdir, display_name, address, x, pyatspi)


def main():
    if sys.argv[1:2] == ["services"]:
        run_services(sys.argv[2], sys.argv[3:4] == ["slow"])
        return 0
    return run_on_desktop("screen_awake", run_all)


if __name__ == "__main__":
    sys.exit(main())
