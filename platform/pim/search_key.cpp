/*
 * Builds the strings by which names and phone numbers are compared, and picks the label for a
 * number's types. The functions keep no state and depend only on their argument, so both sides of
 * a comparison must pass through the same one. PhoneMatchKey builds on PhoneDigits and falls back
 * to SearchKey.
 */
#include "platform/pim/search_key.h"

namespace {

// Letters that carry their mark in the letter itself and so keep it after decomposition.
const char16_t* Replacement(char16_t c) {
    // Only lower-case letters are listed, so the caller has to fold case first. Null means the
    // character is kept as it is.
    switch (c) {
    case u'ø':
        return u"o";
    case u'đ':
    case u'ð':
        return u"d";
    case u'ł':
        return u"l";
    case u'ħ':
        return u"h";
    case u'ŧ':
        return u"t";
    case u'ı':
        return u"i";
    case u'æ':
        return u"ae";
    case u'œ':
        return u"oe";
    case u'þ':
        return u"th";
    case u'ß':
        return u"ss";
    default:
        return nullptr;
    }
}

} // namespace

Text SearchKey(const Text& text) {
    // Decomposition splits an accented letter into base and mark, which lets the loop drop the
    // mark: "É" becomes "e".
    const Text folded = text.normalized(Text::NormalizationForm_KD).toCaseFolded();
    Text key;
    key.reserve(folded.size());
    bool space = false;
    for (const QChar c : folded) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
            cat == QChar::Mark_Enclosing)
            continue;
        if (c.isSpace()) {
            // A space is only noted here and written before the next kept character, so none leads
            // or trails: "  Ana   Li " gives "ana li".
            space = !key.isEmpty();
            continue;
        }
        if (space) {
            key += u' ';
            space = false;
        }
        if (const char16_t* r = Replacement(c.unicode()))
            key += Text::fromUtf16(r);
        else
            key += c;
    }
    return key;
}

Text PhoneDigits(const Text& number) {
    Text digits;
    digits.reserve(number.size());
    for (const QChar c : number) {
        const int d = c.digitValue();
        // The category test drops characters such as superscript two, which have a digit value but
        // are no decimal digits.
        if (d >= 0 && d <= 9 && c.category() == QChar::Number_DecimalDigit)
            digits += QChar(u'0' + d);
    }
    return digits;
}

Text PhoneMatchKey(const Text& number) {
    const Text trimmed = number.trimmed();
    const Text digits = PhoneDigits(trimmed);
    if (digits.isEmpty())
        return SearchKey(trimmed);
    // "+1 555-0100" gives "+15550100" and "1 555 0100" gives "15550100", so the two count as
    // different.
    return trimmed.startsWith(u'+') ? u'+' + digits : digits;
}

Text PhoneLabel(const QStringList& types) {
    auto has = [&](const char* t) { return types.contains(QLatin1String(t)); };
    // The order decides when several types are present: "home" with "cell" is Mobile, and "work"
    // with "fax" is Work fax. Matching is case-sensitive, so types must be lower case.
    if (has("cell") || has("mobile"))
        return QStringLiteral("Mobile");
    if (has("fax"))
        return has("home")   ? QStringLiteral("Home fax")
               : has("work") ? QStringLiteral("Work fax")
                             : QStringLiteral("Fax");
    if (has("pager"))
        return QStringLiteral("Pager");
    if (has("home"))
        return QStringLiteral("Home");
    if (has("work"))
        return QStringLiteral("Work");
    if (has("main"))
        return QStringLiteral("Main");
    if (has("car"))
        return QStringLiteral("Car");
    return QStringLiteral("Phone");
}
