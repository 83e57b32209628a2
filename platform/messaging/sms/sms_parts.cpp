#include "platform/messaging/sms/sms_parts.h"

#include "platform/messaging/sms/gsm_alphabet.h"

SmsParts SmsParts::Of(const Text& text) {
    SmsParts out;
    out.unicode = NeedsUnicode(text);
    // Cost of the character at i, and how many UTF-16 units it spans.
    auto cost = [&](qsizetype i, int* span) {
        *span = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
        return out.unicode ? *span : GsmSeptets(text[i]);
    };
    int total = 0;
    for (qsizetype i = 0; i < text.size();) {
        int span = 0;
        total += cost(i, &span);
        i += span;
    }
    if (total <= (out.unicode ? kSingleUnits : kSingleSeptets)) {
        out.parts << text;
        return out;
    }
    const int limit = out.unicode ? kPartUnits : kPartSeptets;
    qsizetype start = 0;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        int span = 0;
        const int c = cost(i, &span);
        if (used + c > limit) {
            out.parts << text.mid(start, i - start);
            start = i;
            used = 0;
        }
        used += c;
        i += span;
    }
    out.parts << text.mid(start);
    return out;
}

Text SmsParts::Header(std::uint8_t reference, int sequence) const {
    return QStringLiteral("050003%1%2%3")
        .arg(reference, 2, 16, QChar(u'0'))
        .arg(parts.size(), 2, 16, QChar(u'0'))
        .arg(sequence, 2, 16, QChar(u'0'))
        .toUpper();
}
