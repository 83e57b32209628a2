#include "history/outbox_path.h"

namespace {

QueueToOutbox& Queue() {
    static QueueToOutbox queue;
    return queue;
}

} // namespace

void SetQueueToOutbox(QueueToOutbox queue) {
    Queue() = std::move(queue);
}

HRESULT QueueThroughOutbox(const std::vector<OutboxRecipient>& recipients, const Text& text,
                           bool deliveryReport) {
    const QueueToOutbox queue = Queue();
    return queue ? queue(recipients, text, deliveryReport) : E_UNEXPECTED;
}
