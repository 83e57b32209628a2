#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "shell/outbox_recipient.h"

#include <functional>
#include <vector>

// How the History screens queue a message: the program puts the composer's own way behind
// it (the Outbox writer, then the messaging application is started), so that a message sent
// again goes exactly as a Send does.
using QueueToOutbox = std::function<HRESULT(const std::vector<OutboxRecipient>& recipients,
                                            const Text& text, bool deliveryReport)>;
void SetQueueToOutbox(QueueToOutbox queue);
// E_UNEXPECTED while none is set: nothing is queued.
HRESULT QueueThroughOutbox(const std::vector<OutboxRecipient>& recipients, const Text& text,
                           bool deliveryReport);
