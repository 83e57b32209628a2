#include "send/outbox_queue.h"

#include "platform/os/shell_execute.h"
#include "send/outbox_writer.h"
#include "send/recipient_list.h"

#include <cstdint>

void StartMessagingApplication() {
    ShellExecuteInfo info;
    info.verb = QStringLiteral("Open");
    info.file = QStringLiteral("tmail.exe");
    ShellExecuteEx(info);
}

HRESULT QueueAndStartMessaging(const std::vector<OutboxRecipient>& recipients, const Text& text,
                               bool deliveryReport) {
    RecipientList list;
    HRESULT hr = list.Reserve(static_cast<std::uint32_t>(recipients.size()));
    for (const OutboxRecipient& r : recipients) {
        if (FAILED(hr))
            break;
        hr = list.AddRecipient(r.name, r.number, r.text ? &*r.text : nullptr);
    }
    // All of them or none: a part of the recipients is not what was asked for.
    if (SUCCEEDED(hr))
        hr = SendSmsToOutbox(list, text, deliveryReport);
    list.Clear();
    if (SUCCEEDED(hr))
        StartMessagingApplication();
    return hr;
}
