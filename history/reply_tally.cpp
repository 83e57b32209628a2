#include "history/reply_tally.h"

#include "history/history_text.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr qsizetype kWordLimit = 40;
// How much of the message names a group, before the word.
constexpr qsizetype kGroupTextShown = 16;
const QChar kEllipsis(0x2026);

bool Trimmed(QChar c) {
    return c.isPunct() || c.isSpace();
}

} // namespace

CReplyTallier::CReplyTallier(const Text& messageText) {
    for (const Text& part :
         messageText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const Text word = AnswerWord(part);
        if (!word.isEmpty() && std::find(m_asked.begin(), m_asked.end(), word) == m_asked.end())
            m_asked.push_back(word);
    }
}

ReplyTally CReplyTallier::Tally(const std::vector<Text>& latest, int recipients) const {
    std::unordered_map<Text, int> counts;
    counts.reserve(64);
    for (const Text& reply : latest)
        ++counts[AnswerWord(reply)];
    std::vector<AnswerCount> counted;
    counted.reserve(counts.size());
    for (auto& [word, count] : counts)
        counted.push_back({word, count});
    return Tally(counted, recipients);
}

ReplyTally CReplyTallier::Tally(const std::vector<AnswerCount>& counted, int recipients) const {
    ReplyTally tally;
    int replied = 0;
    for (const AnswerCount& answer : counted)
        replied += answer.count;
    tally.noAnswer = std::max(0, recipients - replied);
    std::vector<AnswerCount> words;
    std::vector<AnswerCount> single;
    for (const auto& [word, count] : counted) {
        if (count <= 0)
            continue;
        const bool asked = std::find(m_asked.begin(), m_asked.end(), word) != m_asked.end();
        if (word.isEmpty())
            tally.other += count;
        else if (asked || count >= 2)
            words.push_back({word, count});
        else
            single.push_back({word, count});
    }
    const auto order = [](const AnswerCount& a, const AnswerCount& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    };
    std::sort(words.begin(), words.end(), order);
    // Words only one gave stand alone while all of them have room; else none is picked out.
    if (words.size() + single.size() <= static_cast<std::size_t>(kMaxWords)) {
        std::sort(single.begin(), single.end(), order);
        words.insert(words.end(), single.begin(), single.end());
    } else {
        tally.other += static_cast<int>(single.size());
    }
    for (std::size_t i = kMaxWords; i < words.size(); ++i)
        tally.other += words[i].count;
    if (words.size() > static_cast<std::size_t>(kMaxWords))
        words.resize(kMaxWords);
    tally.words = std::move(words);
    return tally;
}

Text TallyLine(const ReplyTally& tally) {
    QStringList parts;
    for (const AnswerCount& answer : tally.words)
        parts << FormatText(LoadString(IDS_TALLY_WORD), ScreenLine(answer.word, kWordLimit),
                            answer.count);
    if (tally.other > 0)
        parts << FormatText(LoadString(IDS_TALLY_OTHER), tally.other);
    if (tally.noAnswer > 0 || parts.isEmpty())
        parts << FormatText(LoadString(IDS_TALLY_NO_ANSWER), tally.noAnswer);
    return parts.join(QStringLiteral(" \u00B7 "));
}

Text AnswerGroupName(const Text& messageText, const Text& word, int maxLength) {
    const Text line = ScreenLine(messageText, 400).simplified();
    Text start = line.left(kGroupTextShown);
    if (start.size() < line.size()) {
        // Cut between words where there is one, else within the word.
        const qsizetype space = start.lastIndexOf(QLatin1Char(' '));
        if (space > 0 && line.at(kGroupTextShown) != QLatin1Char(' '))
            start.truncate(space);
        while (!start.isEmpty() && Trimmed(start.back()))
            start.chop(1);
        start += kEllipsis;
    }
    Text name = FormatText(LoadString(IDS_ANSWER_GROUP_NAME), start, word);
    if (name.size() > maxLength) {
        name.truncate(maxLength - 1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
        name += kEllipsis;
    }
    return name;
}
