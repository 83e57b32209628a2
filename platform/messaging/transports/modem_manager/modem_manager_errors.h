#pragma once

#include "platform/messaging/transports/sms_transport.h"

#include <QDBusError>

// What an error reply of ModemManager, or a missing reply, means for the SMS it was about.
namespace ModemManagerErrors {
// Send: no reply means the SMS may have left; an error reply means it did not.
HandResult::Outcome OfSend(const QDBusError& error);
// Create and the other calls before Send: nothing has left yet.
HandResult::Outcome OfCreate(const QDBusError& error);
// "name: message", as the user sees it.
Text Describe(const QDBusError& error);
} // namespace ModemManagerErrors
