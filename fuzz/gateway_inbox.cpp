#include "platform/messaging/transports/android_gateway/gateway_inbox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any answer is either no list (with the reason) or entries each read or skipped with a line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    GatewayInboxPage page;
    Text error;
    if (!GatewayInboxPage::Parse(body, &page, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (page.replies.size() + page.skipped.size() > static_cast<std::size_t>(page.entries))
        std::abort();
    for (const IncomingSms& in : page.replies)
        if (in.key.isEmpty() || in.sender.size() > 64 || in.receivedAt < page.oldest ||
            in.receivedAt > page.newest)
            std::abort();
    return 0;
}
