#include "platform/messaging/transports/gammu_spool/gammu_inbox_file.h"

Text CGammuInboxFile::Decode(const QByteArray& content) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.constData());
    const qsizetype size = content.size();
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        Text text;
        text.reserve((size - 2) / 2);
        for (qsizetype i = 2; i + 1 < size; i += 2) {
            const char16_t unit = static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        // A surrogate without its other half is no character.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
        return text;
    }
    const qsizetype nul = content.indexOf('\0');
    return Text::fromUtf8(nul < 0 ? content : content.left(nul));
}
