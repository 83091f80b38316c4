#!/usr/bin/env python3
"""Clicks the left button where the pointer is and prints the milliseconds
from the click to the first sample louder than 100 written to AUDIO (16-bit
samples, as a recorder of the speaker writes them) after byte OFFSET.

The click is sent through the XTEST extension and synced with the X server,
so the time starts when the server has the button press, not when a
helper process happens to exit. AUDIO is looked at every 2 ms for TIMEOUT
seconds (10 unless given); nothing heard by then: exit status 1.

Usage: click_to_sound.py AUDIO OFFSET [TIMEOUT]
"""
import ctypes
import sys
import time


def click():
    x11 = ctypes.CDLL("libX11.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("click_to_sound: no X display")
    xtest.XTestFakeButtonEvent(display, 1, 1, 0)
    x11.XSync(display, 0)
    clicked = time.monotonic()
    xtest.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    return clicked


def main():
    path, offset = sys.argv[1], int(sys.argv[2]) // 2 * 2
    timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    with open(path, "rb") as audio:
        audio.seek(offset)
        clicked = click()
        pending = b""
        while time.monotonic() < clicked + timeout:
            pending += audio.read()
            whole = len(pending) // 2 * 2
            if any(abs(v) > 100 for v in memoryview(pending[:whole]).cast("h")):
                print("%.0f" % ((time.monotonic() - clicked) * 1000))
                return 0
            pending = pending[whole:]
            time.sleep(0.002)
    return 1


if __name__ == "__main__":
    sys.exit(main())
