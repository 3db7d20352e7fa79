#!/usr/bin/python3
"""A stand-in for a screen reader, as far as the program it reads can tell: it finds the
accessibility bus through the session bus, asks the registry for the events a screen
reader listens to, and takes every signal that comes. Nothing is asked back.

  schermlezer.py            prints "klaar" once listening; SIGUSR1 starts the count
                            again, SIGUSR2 prints how many events of each kind came
                            since, one line each; SIGTERM or SIGINT ends it

Needs Python's GObject introspection (Debian's python3-gi) and a session bus on which the
accessibility bus can be started (at-spi2-core).
"""

import collections
import signal
import sys

from gi.repository import Gio, GLib

# The events a screen reader asks for: every change of text, name, state or children,
# the caret and selection, values, focus and the windows.
EVENTS = [
    'object:text-changed', 'object:property-change', 'object:state-changed',
    'object:children-changed', 'object:text-caret-moved', 'object:text-selection-changed',
    'object:value-changed', 'object:selection-changed', 'object:active-descendant-changed',
    'object:bounds-changed', 'object:visible-data-changed', 'focus:', 'window:',
]


def main():
    sessie = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    adres = sessie.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress',
                             None, GLib.VariantType('(s)'), Gio.DBusCallFlags.NONE, 20000,
                             None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        adres,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    # The registry's RegisterEvent has taken more arguments over the years.
    xml = bus.call_sync('org.a11y.atspi.Registry', '/org/a11y/atspi/registry',
                        'org.freedesktop.DBus.Introspectable', 'Introspect', None,
                        GLib.VariantType('(s)'), Gio.DBusCallFlags.NONE, 20000,
                        None).unpack()[0]
    info = Gio.DBusNodeInfo.new_for_xml(xml).lookup_interface('org.a11y.atspi.Registry')
    soort = ''.join(a.signature for a in info.lookup_method('RegisterEvent').in_args)
    geteld = collections.Counter()

    def ontvangen(_bus, _afzender, _pad, interface, naam, param):
        detail = param.unpack()[0] if param and param.n_children() else ''
        geteld[f'{interface.rsplit(".", 1)[-1]}:{naam}:{detail}'] += 1

    bus.signal_subscribe(None, None, None, None, None, Gio.DBusSignalFlags.NONE, ontvangen)
    for ev in EVENTS:
        waarden = {'s': (ev,), 'sas': (ev, []), 'sass': (ev, [], '')}[soort]
        bus.call_sync('org.a11y.atspi.Registry', '/org/a11y/atspi/registry',
                      'org.a11y.atspi.Registry', 'RegisterEvent',
                      GLib.Variant(f'({soort})', waarden), None, Gio.DBusCallFlags.NONE,
                      20000, None)
    lus = GLib.MainLoop()

    def opnieuw():
        geteld.clear()
        return GLib.SOURCE_CONTINUE

    def tel():
        print(f'{sum(geteld.values())} events', flush=True)
        for soort_, n in sorted(geteld.items()):
            print(f'{n} {soort_}', flush=True)
        return GLib.SOURCE_CONTINUE

    for s in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, s, lus.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, opnieuw)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, tel)
    print('klaar', flush=True)
    lus.run()


if __name__ == '__main__':
    sys.exit(main())
