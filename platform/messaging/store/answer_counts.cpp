#include "platform/messaging/store/answer_counts.h"

#include <map>
#include <utility>

CAnswerCounts::CAnswerCounts(CSqlConnection& db)
    : m_db(db),
      // The recipient's latest reply but the one given, in the order the screens take them.
      m_before(db, "SELECT text, received_at FROM replies WHERE message_id = ?1"
                   " AND position = ?2 AND id <> ?3 ORDER BY received_at DESC, id DESC LIMIT 1"),
      m_bump(db, "INSERT INTO answer_counts(message_id, word, n) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT(message_id, word) DO UPDATE SET n = n + ?3") {}

HRESULT CAnswerCounts::Bump(std::int64_t messageId, const Text& word, int by) {
    if (FAILED(m_bump.Prepared()))
        return m_bump.Prepared();
    m_bump.BindInt(1, messageId);
    m_bump.BindText(2, word);
    m_bump.BindInt(3, by);
    return m_bump.Run();
}

HRESULT CAnswerCounts::Add(std::int64_t replyId, std::int64_t messageId, int position,
                           std::int64_t receivedAt, const Text& text) {
    if (position < 0)
        return S_OK; // answers the Send, but no one recipient of it
    if (FAILED(m_before.Prepared()))
        return m_before.Prepared();
    m_before.BindInt(1, messageId);
    m_before.BindInt(2, std::int64_t{position});
    m_before.BindInt(3, replyId);
    HRESULT hr = m_before.Step();
    const bool hadOne = hr == S_OK;
    // A reply read late that is older than one kept changes nothing: the newer one counts.
    const bool later = !hadOne || m_before.ColumnInt(1) <= receivedAt;
    const Text before = hadOne ? AnswerWord(m_before.ColumnText(0)) : Text();
    m_before.Reset();
    if (FAILED(hr) || !later)
        return FAILED(hr) ? hr : S_OK;
    if (hadOne && FAILED(hr = Bump(messageId, before, -1)))
        return hr;
    return Bump(messageId, AnswerWord(text), 1);
}

HRESULT CAnswerCounts::Rebuild() {
    HRESULT hr = m_db.Exec("DELETE FROM answer_counts");
    if (FAILED(hr))
        return hr;
    CSqlStatement latest(m_db, "SELECT message_id, text FROM (SELECT message_id, text,"
                               " row_number() OVER (PARTITION BY message_id, position"
                               " ORDER BY received_at DESC, id DESC) AS nth FROM replies"
                               " WHERE message_id IS NOT NULL AND position >= 0) WHERE nth = 1");
    std::map<std::pair<std::int64_t, Text>, int> counts;
    while ((hr = latest.Step()) == S_OK)
        ++counts[{latest.ColumnInt(0), AnswerWord(latest.ColumnText(1))}];
    if (FAILED(hr))
        return hr;
    for (const auto& [key, count] : counts)
        if (FAILED(hr = Bump(key.first, key.second, count)))
            return hr;
    return S_OK;
}

HRESULT CAnswerCounts::Read(CSqlConnection& db, std::int64_t messageId,
                            std::vector<AnswerCount>* counts) {
    counts->clear();
    CSqlStatement st(db, "SELECT word, n FROM answer_counts WHERE message_id = ?1 AND n > 0");
    st.BindInt(1, messageId);
    HRESULT hr;
    while ((hr = st.Step()) == S_OK)
        counts->push_back({st.ColumnText(0), static_cast<int>(st.ColumnInt(1))});
    if (FAILED(hr))
        counts->clear();
    return FAILED(hr) ? hr : S_OK;
}
