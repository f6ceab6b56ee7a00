#!/usr/bin/python3
"""The close message of wm_message.py reaches its window however busy the X
server is. Twenty times: the sender is ready, the server is stopped (SIGSTOP),
the sender sends, and only once it has exited or waits for the server is the
server let go on; the window must get the message each time.

A sender that flushes and exits at once loses it: the server finds the
message and the hang-up together and closes the client without reading it.
"""
import os
import signal
import subprocess
import sys
import time

from Xlib import X, display

from xserver import FACTOR, Failure, start_xvfb

SENDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wm_message.py")
ROUNDS = 20


def waiting_or_gone(process):
    """Whether the sender has exited, or sleeps (waiting for the stopped server's reply)."""
    if process.poll() is not None:
        return True
    try:
        with open("/proc/%d/stat" % process.pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "S"
    except FileNotFoundError:
        return True


def wait_until(what, condition, seconds=10):
    deadline = time.monotonic() + seconds * FACTOR
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.01)
    raise Failure("waited in vain for " + what)


def one_round(xvfb, display_name, d, window, delete):
    sender = subprocess.Popen(["/usr/bin/python3", SENDER, "close", str(window.id), "--when-told"],
                              env=dict(os.environ, DISPLAY=display_name), stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        if sender.stdout.readline().strip() != "ready":
            raise Failure("the sender did not get ready")
        os.kill(xvfb.pid, signal.SIGSTOP)
        try:
            sender.stdin.write("go\n")
            sender.stdin.flush()
            wait_until("the sender to send", lambda: waiting_or_gone(sender))
        finally:
            os.kill(xvfb.pid, signal.SIGCONT)
        got = False
        deadline = time.monotonic() + 10 * FACTOR
        while not got and time.monotonic() < deadline:
            while d.pending_events() and not got:
                event = d.next_event()
                got = event.type == X.ClientMessage and event.data[1][0] == delete
            if not got:
                time.sleep(0.01)
        sender.wait(timeout=10 * FACTOR)
        return got
    finally:
        if sender.poll() is None:
            sender.kill()
            sender.wait()


def main():
    xvfb, display_name = start_xvfb()
    try:
        d = display.Display(display_name)
        window = d.screen().root.create_window(0, 0, 64, 64, 0, X.CopyFromParent)
        delete = d.intern_atom("WM_DELETE_WINDOW")
        window.set_wm_protocols([delete])
        window.map()
        d.sync()
        for sent in range(ROUNDS):
            if not one_round(xvfb, display_name, d, window, delete):
                raise Failure("close message %d of %d was lost" % (sent + 1, ROUNDS))
        print("wm_message_kept: %d of %d close messages reached the window" % (ROUNDS, ROUNDS), flush=True)
    except Failure as failure:
        print("wm_message_kept: FAILED: %s" % failure)
        return 1
    finally:
        os.kill(xvfb.pid, signal.SIGCONT)
        xvfb.terminate()
        xvfb.wait()
    print("wm_message_kept: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
