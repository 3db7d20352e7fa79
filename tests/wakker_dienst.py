#!/usr/bin/python3
# A stand-in for the desktop's screen saver service on the session bus: it owns
# org.freedesktop.ScreenSaver, answers Inhibit with a fresh cookie and UnInhibit, and logs
# every call as one line in LOG before it answers:
#
#   Inhibit PATH COOKIE APP REASON
#   UnInhibit PATH COOKIE
#
# It prints "gereed" once the name is its own. Another stand-in may take the name over
# (as a restarted desktop service does); this one then answers on, by its unique name.
#
#   wakker_dienst.py LOG [--pad PATH]... [--traag SECONDS] [--eerste COOKIE] [--vervang]
#
# --pad serves only the paths given (default: /org/freedesktop/ScreenSaver); --traag
# answers Inhibit only after that many seconds; --eerste is the first cookie it gives
# (default 4711); --vervang takes the name from a stand-in that has it.
#
# SIGTERM ends it once the answers it has given have left, never between a call's line in
# LOG and its answer (one that --traag still holds back is not given). A test that waits
# for the line and then restarts the service means a service that answered; killed in
# that gap, it would leave the call unanswered, which is another case.

import argparse
import signal
import sys

from gi.repository import Gio, GLib

INTERFACE = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Inhibit">
      <arg type="s" name="application_name" direction="in"/>
      <arg type="s" name="reason_for_inhibit" direction="in"/>
      <arg type="u" name="cookie" direction="out"/>
    </method>
    <method name="UnInhibit">
      <arg type="u" name="cookie" direction="in"/>
    </method>
  </interface>
</node>""").interfaces[0]

opties = argparse.ArgumentParser()
opties.add_argument("log")
opties.add_argument("--pad", action="append")
opties.add_argument("--traag", type=float, default=0)
opties.add_argument("--eerste", type=int, default=4711)
opties.add_argument("--vervang", action="store_true")
args = opties.parse_args()

log = open(args.log, "a", buffering=1)
volgende = [args.eerste]
gehad = [False]
bus = [None]


def oproep(verbinding, afzender, pad, interface, methode, waarden, aanroep):
    if methode == "Inhibit":
        app, reden = waarden.unpack()
        cookie = volgende[0]
        volgende[0] += 1
        log.write(f"Inhibit {pad} {cookie} {app} {reden}\n")
        antwoord = GLib.Variant("(u)", (cookie,))
        if args.traag > 0:
            GLib.timeout_add(int(args.traag * 1000),
                             lambda: aanroep.return_value(antwoord) and False)
        else:
            aanroep.return_value(antwoord)
    else:
        (cookie,) = waarden.unpack()
        log.write(f"UnInhibit {pad} {cookie}\n")
        aanroep.return_value(None)


def verbonden(verbinding, naam):
    bus[0] = verbinding
    for pad in args.pad or ["/org/freedesktop/ScreenSaver"]:
        verbinding.register_object(pad, INTERFACE, oproep, None, None)


def gekregen(verbinding, naam):
    gehad[0] = True
    print("gereed", flush=True)


def verloren(verbinding, naam):
    if not gehad[0]:
        sys.exit("wakker_dienst: the name org.freedesktop.ScreenSaver is not to be had")


vlaggen = Gio.BusNameOwnerFlags.DO_NOT_QUEUE | Gio.BusNameOwnerFlags.ALLOW_REPLACEMENT
if args.vervang:
    vlaggen |= Gio.BusNameOwnerFlags.REPLACE
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.ScreenSaver", vlaggen, verbonden,
                 gekregen, verloren)
lus = GLib.MainLoop()


# Runs in the main loop, so never in the middle of a call; the answers given so far are
# queued for the bus and must be written out before the process goes.
def einde():
    if bus[0] is not None:
        bus[0].flush_sync(None)
    lus.quit()
    return GLib.SOURCE_REMOVE


GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, einde)
lus.run()
