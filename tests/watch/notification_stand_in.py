"""A stand-in for the desktop's notification service, for the notifier's tests.

Owns org.freedesktop.Notifications on the session bus and writes a line for each Notify call to
the record file (tab-separated: id, app name, icon, summary, body, actions joined by ',', hint
names joined by ','; a tab, newline or backslash inside a field written as \\t, \\n, \\\\). The
test's own interface, example.NotificationStandIn, emits ActionInvoked or NotificationClosed on
request, as a user clicking or closing the notification would. Writes "ready" to the ready file
once it owns the name. Usage: /usr/bin/python3 notification_stand_in.py RECORD READY
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
TEST_INTERFACE = "example.NotificationStandIn"


def field(value):
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


class StandIn(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, PATH)
        self.record = record
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        fields = [self.last_id, app, icon, summary, body, ",".join(actions), ",".join(hints.keys())]
        with open(self.record, "a", encoding="utf-8") as out:
            out.write("\t".join(field(f) for f in fields) + "\n")
        return self.last_id

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body", "body-markup"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["notification-stand-in", "example", "1", "1.2"]

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, id):
        self.NotificationClosed(id, 3)

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, id, action):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, id, reason):
        pass

    @dbus.service.method(TEST_INTERFACE, in_signature="us", out_signature="")
    def Invoke(self, id, action):
        self.ActionInvoked(id, action)

    @dbus.service.method(TEST_INTERFACE, in_signature="u", out_signature="")
    def Dismiss(self, id):
        self.NotificationClosed(id, 2)


def main():
    record, ready = sys.argv[1], sys.argv[2]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    stand_in = StandIn(bus, record)
    with open(ready, "w") as out:
        out.write("ready\n")
    GLib.MainLoop().run()
    del name, stand_in


if __name__ == "__main__":
    main()
