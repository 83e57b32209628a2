#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "shell/outbox_recipient.h"

#include <vector>

// Starts the messaging application, which transmits what waits in the Outbox; whether it
// started is not the caller's concern, as the messages wait there for its next start.
void StartMessagingApplication();

// One message to all recipients through the Outbox writer, as Send queues it, and the
// messaging application started after it was queued; the writer's result.
HRESULT QueueAndStartMessaging(const std::vector<OutboxRecipient>& recipients, const Text& text,
                               bool deliveryReport);
