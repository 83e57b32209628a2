#include "platform/messaging/store/answer_word.h"

#include "platform/messaging/store/stop_words.h"

#include <algorithm>

namespace {

constexpr qsizetype kWordLimit = 40;

bool Trimmed(QChar c) {
    return c.isPunct() || c.isSpace();
}

// The first stretch of text between spaces that keeps something once punctuation is gone.
Text FirstWord(const Text& text) {
    qsizetype i = 0;
    const qsizetype n = std::min<qsizetype>(text.size(), 400);
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        qsizetype end = i;
        while (end < n && !text.at(end).isSpace())
            ++end;
        qsizetype first = i;
        qsizetype last = end;
        while (first < last && Trimmed(text.at(first)))
            ++first;
        while (last > first && Trimmed(text.at(last - 1)))
            --last;
        if (last > first)
            return text.mid(first, std::min(last - first, kWordLimit));
        i = end;
    }
    return Text();
}

} // namespace

Text AnswerWord(const Text& reply) {
    const Text word = FirstWord(reply);
    return word.isEmpty() ? word : CStopWords::Folded(word);
}
