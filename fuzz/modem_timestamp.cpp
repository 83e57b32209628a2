#include "platform/messaging/transports/iso_time.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any text either is no time, or a time whose UTC form reads back as the same second.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = Text::fromUtf8(reinterpret_cast<const char*>(data),
                                     static_cast<qsizetype>(size));
    std::int64_t seconds = 0;
    if (!ParseIsoTime(text, &seconds))
        return 0;
    // Four-digit years with offsets up to 18 hours.
    if (seconds < -62167284800 || seconds > 253402365600)
        std::abort();
    std::int64_t back = 0;
    if (seconds >= 0 && seconds < 253402300800 &&
        (!ParseIsoTime(IsoTimeUtc(seconds), &back) || back != seconds))
        std::abort();
    return 0;
}
