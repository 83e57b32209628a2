#include "platform/messaging/tmail/reply_reader.h"

#include <QDateTime>

namespace {

// A source that says "more" this often in one run leaves the rest to the next.
constexpr int kMostPages = 1000;

Text CursorName(const ReplyChannel& channel) {
    return channel.transport + u'|' + channel.scope;
}

} // namespace

CReplyReader::CReplyReader(CMessagesDb& db, ReplyChannel& channel, int windowDays)
    : m_db(db), m_channel(channel), m_windowDays(windowDays) {}

HRESULT CReplyReader::ReadOnce(ReplyBatch* batch, Text* detail) {
    ReplyRead read;
    HRESULT hr = m_db.ReplyCursor(CursorName(m_channel), &read.cursor);
    if (FAILED(hr)) {
        *detail =
            QStringLiteral("cannot read the message store: %1").arg(CMessagesDb::Describe(hr));
        return hr;
    }
    read.since = QDateTime::currentSecsSinceEpoch() - std::int64_t{m_windowDays} * 86400;
    std::vector<std::pair<Text, std::int64_t>> handed;
    if (m_channel.source->WantsSentNumbers() && SUCCEEDED(m_db.HandedNumbers(read.since, &handed)))
        for (auto& [number, at] : handed)
            read.sentNumbers.push_back({number, at});
    return m_channel.source->Read(read, batch, detail);
}

CReplyReader::Tally CReplyReader::ReadAll() {
    Tally tally;
    if (!m_channel.source)
        return tally;
    for (int page = 0; page < kMostPages; ++page) {
        ReplyBatch batch;
        Text detail;
        if (FAILED(ReadOnce(&batch, &detail))) {
            tally.failure = detail;
            return tally;
        }
        tally.skipped += QStringList(batch.skipped.begin(), batch.skipped.end());
        std::vector<ReplyRecord> replies;
        replies.reserve(batch.replies.size());
        for (IncomingSms& sms : batch.replies) {
            ReplyRecord r;
            r.sender = std::move(sms.sender);
            r.text = std::move(sms.text);
            r.receivedAt = sms.receivedAt;
            r.key = std::move(sms.key);
            r.transport = m_channel.transport;
            replies.push_back(std::move(r));
        }
        CMessagesDb::RepliesStored stored;
        const HRESULT hr = m_db.StoreReplies(CursorName(m_channel), std::move(replies),
                                             batch.cursor, m_windowDays, &stored);
        if (FAILED(hr)) {
            tally.failure = QStringLiteral("cannot keep replies in the message store: %1")
                                .arg(CMessagesDb::Describe(hr));
            return tally;
        }
        tally.read += stored.added;
        tally.linked += stored.linked;
        tally.optedOut += stored.optedOut;
        tally.optedIn += stored.optedIn;
        if (!batch.more)
            break;
    }
    return tally;
}

CReplyReader::Tally CReplyReader::Peek(std::vector<IncomingSms>* waiting) {
    Tally tally;
    waiting->clear();
    if (!m_channel.source)
        return tally;
    ReplyBatch batch;
    Text detail;
    if (FAILED(ReadOnce(&batch, &detail))) {
        tally.failure = detail;
        return tally;
    }
    tally.skipped = QStringList(batch.skipped.begin(), batch.skipped.end());
    *waiting = std::move(batch.replies);
    tally.read = static_cast<int>(waiting->size());
    return tally;
}
