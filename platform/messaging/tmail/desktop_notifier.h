#pragma once

#include "platform/os/text.h"

// A desktop notification through org.freedesktop.Notifications on the session bus, where a
// session bus with that service is there; elsewhere (a terminal, a service, a test) nothing
// happens. Never waits longer than a few seconds.
class CDesktopNotifier {
public:
    // False when no notification could be shown.
    static bool Notify(const Text& summary, const Text& body);
};
