#include "platform/messaging/tmail/reply_notice.h"

#include "platform/messaging/tmail/desktop_notifier.h"
#include "platform/os/counted_text.h"
#include "platform/os/named_mutex.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

constexpr qsizetype kTextShown = 28;

bool HistoryOpen() {
    Win32Error error = ERROR_SUCCESS;
    CNamedMutex probe =
        CreateNamedMutex(QString::fromLatin1(CReplyNotice::kHistoryOpenName), &error);
    return probe.IsValid() && error == ERROR_ALREADY_EXISTS;
}

// The start of a message on one line, cut between words.
Text Start(const Text& text) {
    Text line = text.simplified();
    if (line.size() <= kTextShown)
        return line;
    const bool betweenWords = line.at(kTextShown) == QLatin1Char(' ');
    line.truncate(kTextShown);
    const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
    if (!betweenWords && space > 0)
        line.truncate(space);
    while (!line.isEmpty() &&
           (line.back().isPunct() || line.back().isSpace() || line.back().isHighSurrogate()))
        line.chop(1);
    return line + QChar(0x2026);
}

} // namespace

const char* const CReplyNotice::kHistoryOpenName = "Velotext History";

CReplyNotice::CReplyNotice(CMessagesDb& db) : m_db(db) {
    m_db.ReplyCounts(&m_before);
    m_db.UnlinkedReplyCount(&m_unlinkedBefore);
}

Text CReplyNotice::Summary(int count, const Text& messageText) {
    return CountedText("tmail", count, QT_TRANSLATE_NOOP("tmail", "1 reply to '%1'"),
                       QT_TRANSLATE_N_NOOP("tmail", "%n replies to '%1'"))
        .arg(Start(messageText));
}

void CReplyNotice::Tell() {
    std::vector<std::pair<std::int64_t, int>> after;
    std::int64_t unlinked = 0;
    if (FAILED(m_db.ReplyCounts(&after)) || FAILED(m_db.UnlinkedReplyCount(&unlinked)))
        return;
    const std::map<std::int64_t, int> before(m_before.begin(), m_before.end());
    // The newest message that got new replies is the one Show opens.
    std::int64_t newest = 0;
    int newReplies = 0;
    int others = 0;
    for (const auto& [id, count] : after) {
        const auto it = before.find(id);
        const int added = count - (it == before.end() ? 0 : it->second);
        if (added <= 0)
            continue;
        if (newest != 0)
            ++others;
        if (id > newest) {
            newest = id;
            newReplies = added;
        }
    }
    const std::int64_t unlinkedAdded = unlinked - m_unlinkedBefore;
    if ((newest == 0 && unlinkedAdded <= 0) || HistoryOpen())
        return;
    if (newest == 0) {
        CDesktopNotifier::Notify(
            CountedText("tmail", static_cast<int>(unlinkedAdded),
                        QT_TRANSLATE_NOOP("tmail", "1 reply that answers no message"),
                        QT_TRANSLATE_N_NOOP("tmail", "%n replies that answer no message")),
            QCoreApplication::translate(
                "tmail", "See Other Replies in Velotext's History, or tmail --replies 0."));
        return;
    }
    std::vector<MessageRecord> messages;
    Text text;
    if (SUCCEEDED(m_db.Messages(Text(), &messages)))
        for (const MessageRecord& message : messages)
            if (message.id == newest)
                text = message.TextBody();
    Text body = QCoreApplication::translate(
                    "tmail", "See the message in Velotext's History, or tmail --replies %1.")
                    .arg(newest);
    if (others > 0)
        body = QCoreApplication::translate("tmail", "Other messages got replies too. ") + body;
    CDesktopNotifier::Notify(Summary(newReplies, text), body, QStringLiteral("Replies"));
}
