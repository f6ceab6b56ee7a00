"""What the real-window scripts share: the time factor of a slow build, an
Xvfb of their own at 96 dpi, and a D-Bus session of their own beside it."""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

# Time limits stretch by the factor a slow (sanitizer) build sets.
FACTOR = max(1.0, float(os.environ.get("TAVIMORA_TIMEOUT_FACTOR") or 1))


class Failure(Exception):
    pass


def start_xvfb():
    """An Xvfb on a free display number: (process, display name)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
                             "-dpi", "96", "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 10 * FACTOR
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], 0.5)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        raise Failure("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def thread_stacks(pid):
    """Where each thread of a running process is, for a failure's output: gdb's
    backtraces, or why there are none."""
    if not shutil.which("gdb"):
        return "(no gdb to show its threads)"
    try:
        return subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt 25"],
                              capture_output=True, text=True, timeout=60 * FACTOR).stdout
    except subprocess.TimeoutExpired:
        return "(gdb did not answer)"


def start_bus(workdir, display_name):
    """A D-Bus session bus of the test's own; the accessibility bus is started on it when asked for.
    What it starts (the accessibility bus and its registry) sees the test's display and runtime
    folder, never those of whatever runs the tests, and writes its messages to workdir/bus.log."""
    env = dict(os.environ, DISPLAY=display_name, XDG_RUNTIME_DIR=workdir, HOME=workdir)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    with open(os.path.join(workdir, "bus.log"), "w") as log:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=log, cwd=workdir, env=env,
                               start_new_session=True)
    address = bus.stdout.readline().decode().strip()
    if not address:
        raise Failure("dbus-daemon did not start")
    return bus, address


def run_on_desktop(name, body):
    """Runs body(workdir, display name, bus address) on an Xvfb and a D-Bus
    session of its own, both stopped however it ends, the test's environment
    pointed at them. The exit status: on a Failure, the reason and the end of
    the program's output (workdir/program.log) are printed."""
    workdir = tempfile.mkdtemp(prefix="tavimora-%s." % name)
    os.chmod(workdir, 0o700)
    xvfb, display_name = start_xvfb()
    bus = None
    try:
        bus, address = start_bus(workdir, display_name)
        os.environ.update(DISPLAY=display_name, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=workdir)
        body(workdir, display_name, address)
    except Failure as failure:
        print("%s: FAILED: %s" % (name, failure))
        log = os.path.join(workdir, "program.log")
        if os.path.exists(log):
            print("%s: the program's output:" % name)
            print(open(log, encoding="utf-8", errors="replace").read()[-4000:])
        bus_log = os.path.join(workdir, "bus.log")
        if os.path.exists(bus_log) and os.path.getsize(bus_log):
            print("%s: what its D-Bus session said (the accessibility bus and registry among them):" % name)
            print(open(bus_log, encoding="utf-8", errors="replace").read()[-4000:])
        return 1
    finally:
        if bus:
            os.killpg(bus.pid, signal.SIGTERM)  # the accessibility bus and its registry with it
            bus.wait()
        xvfb.terminate()
        xvfb.wait()
    shutil.rmtree(workdir, ignore_errors=True)
    print("%s: passed" % name)
    return 0
