#include "platform/messaging/sms/gsm_alphabet.h"

namespace {

const char16_t kBasic[] = u"@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
                          u"¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà";
const char16_t kExtension[] = u"\f^{}\\[~]|€";

bool In(const char16_t* set, char16_t c) {
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

} // namespace

int GsmSeptets(QChar c) {
    if (In(kBasic, c.unicode()))
        return 1;
    return In(kExtension, c.unicode()) ? 2 : 0;
}

bool NeedsUnicode(const Text& text) {
    for (const QChar c : text)
        if (GsmSeptets(c) == 0)
            return true;
    return false;
}
