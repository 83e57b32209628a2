#include "platform/messaging/store/stop_words.h"

#include <array>

namespace {

// Not user-visible strings: what people send back.
constexpr std::array kOptOut = {u"STOP", u"STOPALL", u"UNSUBSCRIBE", u"CANCEL", u"END",
                                u"QUIT", u"STOPP",   u"ARRET",       u"BAJA"};
constexpr std::array kOptIn = {u"START", u"UNSTOP"};

} // namespace

Text CStopWords::Folded(const Text& text) {
    // Decomposed, the accents are marks of their own and drop out.
    const Text decomposed = text.trimmed().normalized(QString::NormalizationForm_KD);
    Text out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing || category == QChar::Other_Format)
            continue;
        out.append(c);
    }
    return out.toUpper();
}

CStopWords::Ask CStopWords::Classify(const Text& reply) {
    if (reply.size() > 32)
        return Ask::None;
    const Text word = Folded(reply);
    for (const char16_t* stop : kOptOut)
        if (word == QStringView(stop))
            return Ask::OptOut;
    for (const char16_t* start : kOptIn)
        if (word == QStringView(start))
            return Ask::OptIn;
    return Ask::None;
}
