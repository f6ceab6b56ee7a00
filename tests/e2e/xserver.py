"""What the real-window scripts share: the time factor of a slow build, and an
Xvfb of their own at 96 dpi."""
import os
import select
import subprocess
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
