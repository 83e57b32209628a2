#include "platform/os/shown_text.h"

#include <algorithm>

namespace {

bool TurnsDirection(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

} // namespace

Text ShownText(const Text& text, qsizetype maxLength) {
    Text out;
    out.reserve(std::min(text.size(), maxLength) + 8);
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (shown >= maxLength) {
            out += QChar(0x2026);
            break;
        }
        const char16_t c = text[i].unicode();
        ++shown;
        switch (c) {
        case u'\n':
            out += QStringLiteral("\\n");
            continue;
        case u'\r':
            out += QStringLiteral("\\r");
            continue;
        case u'\t':
            out += QStringLiteral("\\t");
            continue;
        case u'\0':
            out += QStringLiteral("\\0");
            continue;
        case u'\\':
            out += QStringLiteral("\\\\");
            continue;
        default:
            break;
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QChar(u'0'));
        else if (TurnsDirection(c) || c == 0x2028 || c == 0x2029)
            out += QStringLiteral("\\u%1").arg(c, 4, 16, QChar(u'0'));
        else
            out += text[i];
    }
    return out;
}
