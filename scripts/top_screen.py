"""Waits on an X display until the top screen (the window named Form1) shows,
and says after how many seconds; with --expect, until its pixels are those of
a picture (docs/form1.png: the design's fonts and layout, pixel for pixel).

    top_screen.py --display :N --since EPOCH_SECONDS --timeout S [--expect PNG] [--save PNG]

Exit status 0 once shown (and matching), 1 at the deadline. Used by
scripts/fresh-machine.sh; needs python3-xlib."""
import argparse
import struct
import sys
import time
import zlib

from Xlib import X, display, error


def read_png(path):
    """An 8-bit RGB or RGBA PNG, not interlaced, as Qt writes it: (width, height, rows of RGB bytes)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + near) & 0xFF
        previous = row
        if step == 4:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[0::4], row[1::4], row[2::4]
            row = rgb
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def find_window(root, title):
    """The viewable window named title, as (x, y, width, height) on the root; None when there is none."""
    stack = [root]
    while stack:
        window = stack.pop()
        try:
            if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
                geometry = window.get_geometry()
                origin = window.translate_coords(root, 0, 0)
                return -origin.x, -origin.y, geometry.width, geometry.height
            stack.extend(window.query_tree().children)
        except error.XError:
            continue  # a window that went away meanwhile
    return None


def grab(root, x, y, width, height):
    """The screen's pixels in that rectangle, as rows of RGB bytes (the root shows what a person sees)."""
    image = root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data if isinstance(image.data, bytes) else image.data.encode("latin-1")
    stride = len(data) // height
    rows = []
    for row in range(height):
        line = data[row * stride:row * stride + width * 4]  # BGRX
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(rgb))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", required=True)
    parser.add_argument("--since", type=float, required=True, help="when the command started (seconds since the epoch)")
    parser.add_argument("--timeout", type=float, required=True)
    parser.add_argument("--expect")
    parser.add_argument("--save")
    args = parser.parse_args()
    deadline = time.monotonic() + args.timeout
    expected = read_png(args.expect) if args.expect else None
    screen = display.Display(args.display)
    root = screen.screen().root
    shown_after, rows, place = None, None, None
    while time.monotonic() < deadline:
        place = find_window(root, "Form1")
        if place:
            if shown_after is None:
                shown_after = time.time() - args.since
                print("top screen shown %.0f s after the command" % shown_after, flush=True)
            rows = grab(root, *place)
            if expected is None or (expected[:2] == place[2:] and expected[2] == rows):
                break
        time.sleep(0.2)
    else:
        if rows and args.save:
            write_png(args.save, place[2], place[3], rows)
        if shown_after is None:
            print("no top screen within %.0f s" % args.timeout)
        elif expected[:2] != place[2:]:
            print("the top screen is %dx%d, the picture %dx%d" % (place[2], place[3], *expected[:2]))
        else:
            differ = sum(a != b for got, want in zip(rows, expected[2]) for a, b in zip(got, want)) // 3
            print("the top screen differs from %s in about %d pixels (saved: %s)" % (args.expect, differ, args.save))
        return 1
    if args.save:
        write_png(args.save, place[2], place[3], rows)
    if expected:
        print("top screen pixel for pixel as %s" % args.expect)
    return 0


if __name__ == "__main__":
    sys.exit(main())
