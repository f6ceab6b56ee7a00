#!/usr/bin/python3
"""Messages a window manager sends a window.

  wm_message.py close ID   asks the window to close, as a close box does (WM_DELETE_WINDOW)
  wm_message.py ping ID    pings it (_NET_WM_PING) and waits for the answer, which a
                           program sends from its event loop once it has handled what
                           came before; exit status 0 once answered, 1 after 20 seconds (stretched by
                           TAVIMORA_TIMEOUT_FACTOR)

With --when-told, it connects and looks up what it needs, prints "ready",
and sends only once a line comes on its input: its test stops the X server
in between, as a busy machine may keep it from reading.
"""
import select
import sys
import time

from Xlib import X, display, protocol

from xserver import FACTOR

when_told = "--when-told" in sys.argv[1:]
args = [arg for arg in sys.argv[1:] if arg != "--when-told"]
d = display.Display()
window = d.create_resource_object("window", int(args[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
if args[0] == "close":
    message = d.intern_atom("WM_DELETE_WINDOW")
else:
    message = d.intern_atom("_NET_WM_PING")
    root = d.screen().root
    # Answers go to the root window, to clients that listen to its structure
    # (Qt) or its substructure (most others).
    root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [message, stamp, window.id, 0, 0]))
if when_told:
    print("ready", flush=True)
    sys.stdin.readline()
window.send_event(event, event_mask=X.NoEventMask)
# A round trip, not a flush: the server has read the message once it has
# answered. A client that flushes and exits at once can have its message and
# its hang-up found together, and the X server then closes it without reading
# the message: the close box is never pressed.
d.sync()
if args[0] == "close":
    sys.exit(0)
until = time.monotonic() + 20 * FACTOR
while time.monotonic() < until:
    while d.pending_events():
        e = d.next_event()
        if e.type == X.ClientMessage and e.client_type == protocols:
            values = e.data[1]
            if values[0] == message and values[1] == stamp:
                sys.exit(0)
    select.select([d], [], [], 0.05)
sys.exit(1)
