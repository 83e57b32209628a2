#include "platform/messaging/store/message_history_db.h"

#include "platform/messaging/store/answer_counts.h"
#include "platform/sqlite/sql_statement.h"

#include <QHash>

#include <string>
#include <unordered_set>
#include <utility>

namespace {

// A reader that finds the store locked tries again at the next check instead of waiting.
constexpr int kBusyWaitMs = 20;

// What a delivery report that came in leaves in the detail of a sent recipient.
const Text kDeliveredDetail = QStringLiteral("delivered");

// ShownStateOf in SQL, so that counting takes no text out of the store; `delivered` tells a
// sent recipient's delivery report.
std::string StateCase(const std::string& delivered) {
    return "CASE status WHEN 'handed' THEN 1 WHEN 'cancelling' THEN 1"
           " WHEN 'sent' THEN (CASE WHEN " +
           delivered +
           " THEN 3 ELSE 2 END)"
           " WHEN 'failed' THEN 4 WHEN 'cancelled' THEN 4 WHEN 'unconfirmed' THEN 5"
           " WHEN 'duplicate' THEN 6 WHEN 'opted-out' THEN 7 ELSE 0 END";
}
const std::string kStateCase = StateCase("substr(detail, 1, 9) = 'delivered'");
// The same over the counts a store of version 6 keeps.
const std::string kKeptStateCase = StateCase("delivered");
constexpr int kKeptCounts = CMessagesDb::kKeptCountsVersion;

// Reads that see one state of the store; ended when it goes, after its statements.
class CReadSnapshot {
public:
    explicit CReadSnapshot(CSqlConnection& db) : m_db(db), m_begun(SUCCEEDED(db.Exec("BEGIN"))) {}
    ~CReadSnapshot() {
        if (m_begun)
            m_db.Exec("COMMIT");
    }
    CReadSnapshot(const CReadSnapshot&) = delete;
    CReadSnapshot& operator=(const CReadSnapshot&) = delete;

private:
    CSqlConnection& m_db;
    bool m_begun;
};

// Two plain walks, newest first, are far cheaper than one that counts as it joins.
std::string MessagesSql(bool oneMessage, int version) {
    return std::string("SELECT m.id, m.submitted_at, p.value, q.value, m.moved_at, ") +
           (version >= 5 ? "m.send_at" : "NULL") +
           " FROM messages m"
           " LEFT JOIN message_props p ON p.message_id = m.id AND p.tag = ?1"
           " LEFT JOIN message_props q ON q.message_id = m.id AND q.tag = ?2"
           " WHERE m.submitted = 1" +
           (oneMessage ? " AND m.id = ?3" : "") + " ORDER BY m.id DESC";
}

// One row per message of the page with its recipients counted per state and its replies;
// whatever else is counted per message comes in as further columns of the same grouped query.
// A store of version 6 keeps these counts, an older one is counted.
std::string PageSql(int version) {
    const bool kept = version >= kKeptCounts;
    std::string sql = std::string("SELECT m.id, m.submitted_at, p.value, q.value, m.moved_at, ") +
                      (version >= 5 ? "m.send_at" : "NULL");
    for (int state = 0; state < kShownStates; ++state)
        sql += kept ? ", sum(CASE WHEN " + kKeptStateCase + " = " + std::to_string(state) +
                          " THEN r.n END)"
                    : ", count(CASE WHEN " + kStateCase + " = " + std::to_string(state) +
                          " THEN 1 END)";
    sql += kept           ? ", (SELECT n FROM reply_counts WHERE message_id = m.id)"
           : version >= 3 ? ", (SELECT count(*) FROM replies WHERE message_id = m.id)"
                          : ", 0";
    sql += std::string(" FROM (SELECT id, submitted_at, moved_at, ") +
           (version >= 5 ? "send_at" : "NULL AS send_at") +
           " FROM messages WHERE submitted = 1"
           " ORDER BY id DESC LIMIT ?3 OFFSET ?4) m"
           " LEFT JOIN message_props p ON p.message_id = m.id AND p.tag = ?1"
           " LEFT JOIN message_props q ON q.message_id = m.id AND q.tag = ?2" +
           (kept ? " LEFT JOIN recipient_counts r ON r.message_id = m.id"
                 : " LEFT JOIN recipients r ON r.message_id = m.id") +
           " GROUP BY m.id ORDER BY m.id DESC";
    return sql;
}
constexpr int kPageStateColumn = 6;
constexpr int kPageRepliesColumn = kPageStateColumn + kShownStates;

std::string StatesSql(bool oneMessage) {
    return "SELECT message_id, " + kStateCase + " FROM recipients" +
           (oneMessage ? " WHERE message_id = ?1" : "") + " ORDER BY message_id DESC";
}

// A message's text and time never change once it is queued: what was read once is kept
// instead of being read again at every look.
MessageSummary SummaryOf(const CSqlStatement& st,
                         std::unordered_map<std::int64_t, CMessageHistoryDb::Texts>* seen) {
    MessageSummary summary;
    summary.id = st.ColumnInt(0);
    const auto known = seen->find(summary.id);
    if (known != seen->end()) {
        summary.submittedAt = known->second.submittedAt;
        summary.text = known->second.text;
    } else {
        summary.submittedAt = st.ColumnText(1);
        summary.text = st.ColumnText(2);
        seen->emplace(summary.id, CMessageHistoryDb::Texts{summary.submittedAt, summary.text});
    }
    summary.deliveryReport = st.ColumnInt(3) != 0;
    summary.movedAt = st.ColumnText(4);
    summary.sendAt = st.ColumnInt(5);
    return summary;
}

void BindSummaryTags(CSqlStatement& st) {
    st.BindInt(1, std::int64_t{PR_SUBJECT_W});
    st.BindInt(2, std::int64_t{PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED});
}

// Adds the recipients' states to the messages, both newest first.
HRESULT CountStates(CSqlStatement& st, std::vector<MessageSummary>* messages) {
    auto message = messages->begin();
    HRESULT hr;
    while ((hr = st.Step()) == S_OK) {
        const std::int64_t id = st.ColumnInt(0);
        while (message != messages->end() && message->id > id)
            ++message;
        if (message == messages->end())
            break;
        if (message->id != id)
            continue; // a recipient of a message that is not listed
        const std::int64_t state = st.ColumnInt(1);
        if (state >= 0 && state < kShownStates)
            ++message->counts[state];
    }
    return FAILED(hr) ? hr : S_OK;
}

} // namespace

ShownState ShownStateOf(const Text& status, const Text& detail) {
    if (status == RecipientStatus::Handed || status == RecipientStatus::Cancelling)
        return ShownState::Handed;
    if (status == RecipientStatus::Sent)
        return detail.startsWith(kDeliveredDetail) ? ShownState::Delivered : ShownState::Sent;
    if (status == RecipientStatus::Failed || status == RecipientStatus::Cancelled)
        return ShownState::Failed;
    if (status == RecipientStatus::Unconfirmed)
        return ShownState::Unconfirmed;
    if (status == RecipientStatus::Duplicate)
        return ShownState::Duplicate;
    if (status == RecipientStatus::OptedOut)
        return ShownState::OptedOut;
    // Queued, a hand-off under way, and whatever a newer tmail may write: not sent.
    return ShownState::Queued;
}

int MessageSummary::Recipients() const {
    int total = 0;
    for (int count : counts)
        total += count;
    return total;
}

bool MessageSummary::StillSending() const {
    return Count(ShownState::Queued) > 0 || Count(ShownState::Handed) > 0;
}

HRESULT CMessageHistoryDb::Open(const Text& path) {
    Close();
    m_path = path;
    HRESULT hr = m_db.OpenReadOnly(path, kBusyWaitMs);
    if (FAILED(hr))
        return hr;
    hr = DataVersion(&m_dataVersion);
    if (FAILED(hr)) {
        m_db.Db().Close();
        return hr;
    }
    m_open = true;
    return S_OK;
}

void CMessageHistoryDb::Close() {
    m_db.Db().Close();
    m_seen.clear();
    m_open = false;
    m_stale = false;
    m_dataVersion = -1;
}

HRESULT CMessageHistoryDb::Messages(std::vector<MessageSummary>* messages) {
    messages->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // One snapshot for both walks, so that the counts belong to the messages listed.
    const CReadSnapshot snapshot(m_db.Db());
    CSqlStatement st(m_db.Db(), MessagesSql(false, m_db.Version()));
    BindSummaryTags(st);
    HRESULT hr;
    while ((hr = st.Step()) == S_OK)
        messages->push_back(SummaryOf(st, &m_seen));
    if (SUCCEEDED(hr)) {
        CSqlStatement states(m_db.Db(), StatesSql(false));
        hr = CountStates(states, messages);
    }
    if (FAILED(hr))
        messages->clear();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessageHistoryDb::MessageCount(int* count) {
    *count = 0;
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    CSqlStatement st(m_db.Db(), m_db.Version() >= kKeptCounts
                                    ? "SELECT n FROM kept_counts WHERE name = 'listed'"
                                    : "SELECT count(*) FROM messages WHERE submitted = 1");
    const HRESULT hr = st.Step();
    if (hr != S_OK)
        return FAILED(hr) ? hr : E_UNEXPECTED;
    *count = static_cast<int>(st.ColumnInt(0));
    return S_OK;
}

HRESULT CMessageHistoryDb::MessagePage(int offset, int limit,
                                       std::vector<MessageSummary>* messages) {
    messages->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    CSqlStatement st(m_db.Db(), PageSql(m_db.Version()));
    BindSummaryTags(st);
    st.BindInt(3, std::int64_t{limit});
    st.BindInt(4, std::int64_t{offset});
    HRESULT hr;
    while ((hr = st.Step()) == S_OK) {
        MessageSummary summary = SummaryOf(st, &m_seen);
        for (int state = 0; state < kShownStates; ++state)
            summary.counts[state] = static_cast<int>(st.ColumnInt(kPageStateColumn + state));
        summary.replies = static_cast<int>(st.ColumnInt(kPageRepliesColumn));
        messages->push_back(std::move(summary));
    }
    if (FAILED(hr))
        messages->clear();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessageHistoryDb::MessageRow(std::int64_t id, int* row) {
    *row = -1;
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const CReadSnapshot snapshot(m_db.Db());
    CSqlStatement listed(m_db.Db(), "SELECT 1 FROM messages WHERE id = ?1 AND submitted = 1");
    listed.BindInt(1, id);
    HRESULT hr = listed.Step();
    if (FAILED(hr))
        return hr;
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    CSqlStatement newer(m_db.Db(), "SELECT count(*) FROM messages WHERE submitted = 1 AND id > ?1");
    newer.BindInt(1, id);
    hr = newer.Step();
    if (hr != S_OK)
        return FAILED(hr) ? hr : E_UNEXPECTED;
    *row = static_cast<int>(newer.ColumnInt(0));
    return S_OK;
}

HRESULT CMessageHistoryDb::Message(std::int64_t id, MessageSummary* message) {
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const CReadSnapshot snapshot(m_db.Db());
    std::vector<MessageSummary> one(1);
    HRESULT hr = MessageHeader(id, &one.front());
    if (FAILED(hr))
        return hr;
    if (m_db.Version() >= kKeptCounts) {
        CSqlStatement kept(m_db.Db(), "SELECT " + kKeptStateCase +
                                          ", n FROM recipient_counts WHERE message_id = ?1");
        kept.BindInt(1, id);
        while ((hr = kept.Step()) == S_OK)
            if (const std::int64_t state = kept.ColumnInt(0); state >= 0 && state < kShownStates)
                one.front().counts[state] += static_cast<int>(kept.ColumnInt(1));
    } else {
        CSqlStatement states(m_db.Db(), StatesSql(true));
        states.BindInt(1, id);
        hr = CountStates(states, &one);
    }
    if (FAILED(hr))
        return hr;
    *message = one.front();
    return S_OK;
}

HRESULT CMessageHistoryDb::Recipients(std::int64_t messageId,
                                      std::vector<HistoryRecipient>* recipients) {
    return RecipientPage(messageId, 0, -1, recipients);
}

HRESULT CMessageHistoryDb::MessageHeader(std::int64_t id, MessageSummary* message) {
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    CSqlStatement st(m_db.Db(), MessagesSql(true, m_db.Version()));
    BindSummaryTags(st);
    st.BindInt(3, id);
    const HRESULT hr = st.Step();
    if (FAILED(hr))
        return hr;
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    *message = SummaryOf(st, &m_seen);
    return S_OK;
}

HRESULT CMessageHistoryDb::RecipientCount(std::int64_t messageId, int* count) {
    *count = 0;
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return m_db.RecipientCount(messageId, count);
}

HRESULT CMessageHistoryDb::RecipientPage(std::int64_t messageId, int offset, int limit,
                                         std::vector<HistoryRecipient>* recipients) {
    recipients->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    std::vector<RecipientRecord> records;
    const HRESULT hr = m_db.Recipients(messageId, offset, limit, &records);
    if (FAILED(hr))
        return hr;
    recipients->reserve(records.size());
    for (RecipientRecord& record : records)
        recipients->push_back({std::move(record)});
    return S_OK;
}

HRESULT CMessageHistoryDb::Replies(std::int64_t messageId, std::vector<ReplyRecord>* replies) {
    replies->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return m_db.Replies(messageId, replies);
}

HRESULT CMessageHistoryDb::RepliesAt(std::int64_t messageId, int firstPosition, int lastPosition,
                                     std::vector<ReplyRecord>* replies) {
    replies->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return m_db.RepliesAt(messageId, firstPosition, lastPosition, replies);
}

HRESULT CMessageHistoryDb::AnswerCounts(std::int64_t messageId, std::vector<AnswerCount>* counts) {
    counts->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (m_db.Version() >= kKeptCounts)
        return CAnswerCounts::Read(m_db.Db(), messageId, counts);
    // An older store keeps no counts: its replies are counted, the latest of each recipient.
    std::vector<ReplyRecord> replies;
    const HRESULT hr = m_db.Replies(messageId, &replies);
    if (FAILED(hr))
        return hr;
    std::unordered_set<int> seen;
    std::unordered_map<Text, int> words;
    for (const ReplyRecord& reply : replies)
        if (reply.position >= 0 && seen.insert(reply.position).second)
            ++words[AnswerWord(reply.text)];
    for (const auto& [word, count] : words)
        counts->push_back({word, count});
    return S_OK;
}

HRESULT CMessageHistoryDb::OptedOut(std::vector<OptOutRecord>* numbers) {
    numbers->clear();
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return m_db.OptedOut(numbers);
}

HRESULT CMessageHistoryDb::LatestRepliedMessage(std::int64_t* messageId) {
    *messageId = 0;
    if (!m_open)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (m_db.Version() < 3)
        return S_OK; // no replies before
    // In the order the replies are shown, newest first.
    CSqlStatement st(m_db.Db(), "SELECT message_id FROM replies WHERE message_id IS NOT NULL"
                                " ORDER BY received_at DESC, id DESC LIMIT 1");
    const HRESULT hr = st.Step();
    if (hr == S_OK)
        *messageId = st.ColumnInt(0);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessageHistoryDb::Changed(bool* changed) {
    *changed = false;
    if (!m_open) {
        if (m_path.isEmpty())
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        const HRESULT hr = Open(m_path);
        *changed = SUCCEEDED(hr);
        return hr;
    }
    std::int64_t version = 0;
    const HRESULT hr = DataVersion(&version);
    if (FAILED(hr))
        return hr;
    *changed = m_stale || version != m_dataVersion;
    m_stale = false;
    m_dataVersion = version;
    return S_OK;
}

HRESULT CMessageHistoryDb::DataVersion(std::int64_t* version) {
    // Counts the commits of other connections; asking takes no lock that a writer waits for.
    CSqlStatement st(m_db.Db(), "PRAGMA data_version");
    const HRESULT hr = st.Step();
    if (hr != S_OK)
        return FAILED(hr) ? hr : E_UNEXPECTED;
    *version = st.ColumnInt(0);
    return S_OK;
}
