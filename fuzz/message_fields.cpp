#include "platform/messaging/sms/message_fields.h"
#include "platform/messaging/sms/sms_parts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any text expands without fault, and the rules hold: values without braces leave no
// field behind, a text without markup comes back unchanged, and a field that is reported
// missing is one whose value was empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CMessageFields fields(text);
    const FieldValues full{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A B"),
                           QStringLiteral("+1")};
    const FieldValues empty;
    const Text expanded = fields.Expand(full);
    const Text bare = fields.Expand(empty);
    if (!fields.HasMarkup() && (expanded != text || bare != text))
        std::abort();
    if (!fields.UnknownField().isEmpty() && fields.UnknownField().size() > 40)
        std::abort();
    // Every field has no value in `empty`, and none has a fallback there unless it says so.
    if (!fields.MissingValues(empty).empty() && !fields.HasFields())
        std::abort();
    if (!fields.MissingValues(full).empty())
        std::abort();
    // The counter's path through the SMS rules.
    const SmsParts parts = SmsParts::Of(expanded);
    if (!expanded.isEmpty() && parts.parts.isEmpty())
        std::abort();
    return 0;
}
