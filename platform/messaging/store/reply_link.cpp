#include "platform/messaging/store/reply_link.h"

#include "platform/messaging/sms/phone_number.h"

#include <algorithm>

Text CReplyLink::NumberKey(const Text& number) {
    const Text normalized = NormalizedNumber(number);
    if (!IsDialableNumber(normalized))
        return Text();
    const Text digits = normalized.startsWith(u'+') ? normalized.mid(1) : normalized;
    return digits.right(std::min<qsizetype>(8, digits.size()));
}

CReplyLink::CReplyLink(CSqlConnection& db, int windowDays)
    : m_find(db, "SELECT r.message_id, r.position FROM recipients r"
                 " JOIN messages m ON m.id = r.message_id"
                 " WHERE r.number_key = ?1 AND r.handed_at BETWEEN ?2 AND ?3 AND m.submitted = 1"
                 " AND r.status IN ('handed', 'sent', 'unconfirmed')"
                 " ORDER BY r.handed_at DESC, r.message_id DESC LIMIT 1"),
      m_windowSeconds(std::int64_t{std::max(0, windowDays)} * 86400) {}

HRESULT CReplyLink::Find(const Text& sender, std::int64_t receivedAt, Found* found) {
    *found = {};
    const Text key = NumberKey(sender);
    if (key.isEmpty())
        return S_OK;
    m_find.Reset();
    m_find.BindText(1, key);
    m_find.BindInt(2, receivedAt - m_windowSeconds);
    m_find.BindInt(3, receivedAt);
    const HRESULT hr = m_find.Step();
    if (hr == S_OK)
        *found = {m_find.ColumnInt(0), static_cast<int>(m_find.ColumnInt(1))};
    m_find.Reset();
    return FAILED(hr) ? hr : S_OK;
}
