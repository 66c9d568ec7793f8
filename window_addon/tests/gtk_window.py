#!/usr/bin/env python3
# A real GTK window for the window-manager matrix: shows one top-level
# window titled by the first argument at X Y (second and third), writes its
# X window id on descriptor 3 once it is shown, and runs until it is killed.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

window = Gtk.Window(title=sys.argv[1])
window.set_default_size(240, 140)
window.move(int(sys.argv[2]), int(sys.argv[3]))
window.add(Gtk.Label(label=sys.argv[1]))
window.connect("destroy", Gtk.main_quit)


def report(*_):
    os.write(3, f"{window.get_window().get_xid()}\n".encode())
    return False


window.connect("map-event", report)
window.show_all()
Gtk.main()
