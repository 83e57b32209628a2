#include "platform/messaging/sms/phone_number.h"

#include <algorithm>

Text NormalizedNumber(const Text& number) {
    Text out;
    out.reserve(number.size());
    for (const QChar c : number) {
        if (c.isSpace() || c == u'-' || c == u'.' || c == u'(' || c == u')' || c == u'[' ||
            c == u']')
            continue;
        out.append(c);
    }
    return out;
}

bool IsDialableNumber(const Text& normalized) {
    const qsizetype start = normalized.startsWith(u'+') ? 1 : 0;
    const qsizetype digits = normalized.size() - start;
    if (digits < 1 || digits > 20)
        return false;
    for (qsizetype i = start; i < normalized.size(); ++i)
        if (normalized[i] < u'0' || normalized[i] > u'9')
            return false;
    return true;
}

bool SameNumber(const Text& a, const Text& b) {
    const Text x = NormalizedNumber(a);
    const Text y = NormalizedNumber(b);
    const qsizetype tail = std::min<qsizetype>({8, x.size(), y.size()});
    return tail > 0 && x.right(tail) == y.right(tail);
}
