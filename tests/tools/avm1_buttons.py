#!/usr/bin/env python3
"""Writes a Flash 8 movie (ActionScript 2) of three buttons in a row above a
white panel; releasing a button (a click, or Enter or Space while it has the
keyboard focus) paints the panel red, green or blue, and counts on the strip
at the panel's left: its shade steps by 0x202020 a release. Haxe makes only
ActionScript 3 movies, whose buttons the emulator does not press from the
keyboard, so this one is written tag by tag.

    avm1_buttons.py OUT.swf
"""
import struct
import sys

TWIPS = 20
WIDTH, HEIGHT = 721, 609
BUTTON_W, BUTTON_H = 120, 80
BUTTON_XS = [80, 300, 520]
BUTTON_Y = 120
PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 60, 360, 600, 200
PANEL_COLOURS = [0xFFFFFF, 0xD02020, 0x20A040, 0x2040D0]  # the panel's frames, one a button
COUNTER_X, COUNTER_W = 10, 40
COUNTER_COLOURS = [0x202020 * n for n in range(8)]  # the strip's frames, one a count


class Bits:
    """Bit fields, most significant bit first, as SWF records pack them."""

    def __init__(self):
        self.bits = []

    def unsigned(self, value, count):
        self.bits += [(value >> i) & 1 for i in reversed(range(count))]

    def signed(self, value, count):
        self.unsigned(value & ((1 << count) - 1), count)

    def data(self):
        bits = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def signed_size(*values):
    return max(v.bit_length() + 1 if v >= 0 else (~v).bit_length() + 1 for v in values)


def rect(x0, y0, x1, y1):
    size = signed_size(x0, y0, x1, y1)
    bits = Bits()
    bits.unsigned(size, 5)
    for v in (x0, x1, y0, y1):
        bits.signed(v, size)
    return bits.data()


def matrix(x=0, y=0):
    bits = Bits()
    bits.unsigned(0, 1)  # no scale
    bits.unsigned(0, 1)  # no rotation
    size = signed_size(x, y) if (x or y) else 0
    bits.unsigned(size, 5)
    if size:
        bits.signed(x, size)
        bits.signed(y, size)
    return bits.data()


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | 0x3F, len(body)) + body


def rgb(colour):
    return bytes([colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF])


def define_rectangle(shape_id, w, h, colour):
    """DefineShape: a w x h rectangle of one colour, its corner at the origin."""
    w, h = w * TWIPS, h * TWIPS
    body = struct.pack("<H", shape_id) + rect(0, 0, w, h)
    body += bytes([1, 0x00]) + rgb(colour)  # one solid fill
    body += bytes([0])  # no line style
    bits = Bits()
    bits.unsigned(1, 4)  # fill style index bits
    bits.unsigned(0, 4)  # line style index bits
    bits.unsigned(0b00101, 6)  # style change: fill style 1, move to
    bits.unsigned(1, 5)
    bits.signed(0, 1)
    bits.signed(0, 1)
    bits.unsigned(1, 1)
    for dx, dy in ((w, 0), (0, h), (-w, 0), (0, -h)):
        size = max(signed_size(dx, dy), 2)
        bits.unsigned(0b11, 2)  # a straight edge
        bits.unsigned(size - 2, 4)
        bits.unsigned(0, 1)  # along one axis
        bits.unsigned(1 if dy else 0, 1)
        bits.signed(dy or dx, size)
    bits.unsigned(0, 6)  # end of shape
    return tag(2, body + bits.data())


def place(depth, character, x=0, y=0, name=None, replace=False):
    """PlaceObject2: character at depth, moved by (x, y) pixels, named."""
    flags = 0x02 | 0x04 | (0x20 if name else 0) | (0x01 if replace else 0)
    body = struct.pack("<BHH", flags, depth, character) + matrix(x * TWIPS, y * TWIPS)
    if name:
        body += name.encode() + b"\0"
    return tag(26, body)


def show_frame():
    return tag(1)


def action(code, data=b""):
    return bytes([code]) + (struct.pack("<H", len(data)) + data if code >= 0x80 else b"")


def paint_panel(frame):
    """Actions: the panel goes to its frame (0-based) and stays there."""
    return (action(0x8B, b"panel\0") + action(0x81, struct.pack("<H", frame)) + action(0x07) +
            action(0x8B, b"\0"))


def count():
    """Actions: the counter goes on to its next frame."""
    return action(0x8B, b"counter\0") + action(0x04) + action(0x8B, b"\0")


def define_button(button_id, shape_id, frame):
    """DefineButton2: the shape in all four states; its release paints the panel and counts."""
    record = bytes([0x0F]) + struct.pack("<HH", shape_id, 1) + matrix() + bytes([0x00])
    characters = record + bytes([0])
    release = struct.pack("<HH", 0, 0x0008) + paint_panel(frame) + count() + bytes([0])
    body = struct.pack("<HB", button_id, 0) + struct.pack("<H", 2 + len(characters)) + characters + release
    return tag(34, body)


def define_frames(sprite_id, first_shape, count):
    """DefineSprite: one frame a shape, stopped on the first."""
    frames = b""
    for i in range(count):
        frames += place(1, first_shape + i, replace=i > 0)
        if i == 0:
            frames += tag(12, action(0x07) + bytes([0]))  # stop
        frames += show_frame()
    frames += tag(0)
    return tag(39, struct.pack("<HH", sprite_id, count) + frames)


def colour_strip(first_shape, sprite, colours, width, depth, x, name):
    """A named sprite of one rectangle a frame, one frame a colour."""
    tags = b""
    for i, colour in enumerate(colours):
        tags += define_rectangle(first_shape + i, width, PANEL_H, colour)
    tags += define_frames(sprite, first_shape, len(colours))
    return tags + place(depth, sprite, x, PANEL_Y, name=name)


def movie():
    tags = tag(69, struct.pack("<I", 0))  # ActionScript 1 and 2, no network
    tags += tag(9, rgb(0x808080))
    button_shape = 1
    tags += define_rectangle(button_shape, BUTTON_W, BUTTON_H, 0x303030)
    tags += colour_strip(2, 10, PANEL_COLOURS, PANEL_W, 1, PANEL_X, "panel")
    tags += colour_strip(30, 40, COUNTER_COLOURS, COUNTER_W, 5, COUNTER_X, "counter")
    for i, x in enumerate(BUTTON_XS):
        tags += define_button(20 + i, button_shape, i + 1)
        tags += place(2 + i, 20 + i, x, BUTTON_Y)
    tags += show_frame() + tag(0)
    header = rect(0, 0, WIDTH * TWIPS, HEIGHT * TWIPS) + struct.pack("<HH", 30 << 8, 1)
    body = header + tags
    return b"FWS" + bytes([8]) + struct.pack("<I", 8 + len(body)) + body


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(movie())
