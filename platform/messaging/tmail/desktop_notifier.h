#pragma once

#include "platform/os/text.h"

#include <chrono>
#include <functional>

// A desktop notification through org.freedesktop.Notifications on the session bus, where a
// session bus with that service is there; elsewhere (a terminal, a service, a test) nothing
// happens. Never waits longer than a few seconds.
class CDesktopNotifier {
public:
    // False when no notification could be shown. `what` is handed to the Show of this one.
    static bool Notify(const Text& summary, const Text& body, const Text& what = Text());

    // From now on, where the service offers actions, notifications carry the action "Show",
    // which calls onShow with the notification's `what` once the user chooses it (while
    // AwaitShow waits).
    static void OfferShow(std::function<void(const Text& what)> onShow);
    // Waits up to `limit` while a notification with "Show" is up, for the user to choose it
    // or close them all; then takes back what is still up, as no one would answer "Show".
    // Returns at once when no such notification was shown.
    static void AwaitShow(std::chrono::milliseconds limit);
};
