#!/usr/bin/python3
"""Sets the colour profile of the X server's first RandR output, as a
calibration tool sets a monitor's own: the output property _ICC_PROFILE
(CARDINAL, 8-bit items), from a file; with no file, deletes it.

  output_profile.py [FILE]    on the display in DISPLAY
"""
import sys

from Xlib import X, Xatom, display
from Xlib.ext import randr  # noqa: F401  (adds the RandR requests to the display)

d = display.Display()
output = d.screen().root.xrandr_get_screen_resources().outputs[0]
profile = d.intern_atom("_ICC_PROFILE")
if len(sys.argv) > 1:
    with open(sys.argv[1], "rb") as f:
        d.xrandr_change_output_property(output, profile, Xatom.CARDINAL, X.PropModeReplace, (8, f.read()))
else:
    d.xrandr_delete_output_property(output, profile)
d.sync()
