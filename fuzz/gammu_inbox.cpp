// What may stand in the SMS daemon's inbox: names of any shape and file contents of any bytes.
// The first byte picks the part; the name parser and the text decoder must never read past
// what they were given, and a decoded text holds no NUL and no lone surrogate.
#include "platform/messaging/transports/gammu_spool/gammu_inbox_file.h"
#include "platform/messaging/transports/gammu_spool/gammu_inbox_name.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    if (data[0] & 1) {
        GammuInboxName name;
        if (GammuInboxName::Parse(QString::fromUtf8(rest), &name) &&
            (name.part < 0 || name.serial < 0 || name.serial > 99 || name.extension.isEmpty()))
            std::abort();
        return 0;
    }
    const Text text = CGammuInboxFile::Decode(rest);
    const bool unicode = rest.startsWith("\xFE\xFF");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (unicode && text[i].unicode() == 0)
            std::abort();
        if (text[i].isHighSurrogate() && unicode) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                std::abort();
            ++i;
        } else if (text[i].isLowSurrogate() && unicode) {
            std::abort();
        }
    }
    return 0;
}
