#pragma once

#include "platform/messaging/store/message_session.h"
#include "send/recipient_list.h"

#include <cstdint>

// The longest text one message carries, in UTF-16 units.
inline constexpr qsizetype kMaxSmsText = 1024;

// Writes one SMS to all recipients of the list into the store named "SMS" and submits it
// to its Outbox. Transmitting is left to the messaging application, which hands nothing of
// it before sendAt (seconds since the epoch, UTC) when that is given.
HRESULT SendSmsToOutbox(const RecipientList& recipients, const Text& text, bool deliveryReport,
                        std::int64_t sendAt = 0);

// The same through a given messaging subsystem.
HRESULT SendSmsToOutbox(IMessaging& messaging, const RecipientList& recipients, const Text& text,
                        bool deliveryReport, std::int64_t sendAt = 0);
