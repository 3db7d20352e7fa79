#!/usr/bin/python3
# The X server's own screen saver, for the program test, through libX11 and libXss:
#
#   wakker_x.py zet N     the screen saver comes on after N seconds without input
#   wakker_x.py toestand  prints "aan" while the screen saver is on, "uit" otherwise

import ctypes
import sys


class Info(ctypes.Structure):
    _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong),
                ("event_mask", ctypes.c_ulong)]


x11 = ctypes.CDLL("libX11.so.6")
xss = ctypes.CDLL("libXss.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSetScreenSaver.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Info)]

scherm = x11.XOpenDisplay(None)
if not scherm:
    sys.exit("wakker_x: no X display")
if sys.argv[1:2] == ["zet"]:
    # No cycling, blanking preferred, exposures allowed.
    x11.XSetScreenSaver(scherm, int(sys.argv[2]), 0, 1, 1)
elif sys.argv[1:] == ["toestand"]:
    info = Info()
    if not xss.XScreenSaverQueryInfo(scherm, x11.XDefaultRootWindow(scherm), ctypes.byref(info)):
        sys.exit("wakker_x: the X server has no screen saver extension")
    print("aan" if info.state == 1 else "uit")  # ScreenSaverOn
else:
    sys.exit("usage: wakker_x.py zet N | toestand")
x11.XCloseDisplay(scherm)
