#include "history/recipient_rows.h"

#include <QDateTime>

#include <utility>

HRESULT CRecipientRows::Refresh() {
    int count = 0;
    HRESULT hr = m_db.RecipientCount(m_messageId, &count);
    std::vector<HistoryRecipient> first;
    if (SUCCEEDED(hr) && count > 0)
        hr = m_db.RecipientPage(m_messageId, 0, kPageRows, &first);
    if (FAILED(hr))
        return hr;
    m_pages.clear();
    m_count = count;
    if (count > 0)
        m_pages.emplace(0, PageOf(std::move(first)));
    return S_OK;
}

void CRecipientRows::Clear() {
    m_pages.clear();
    m_count = 0;
}

std::vector<CRecipientRows::Row>
CRecipientRows::PageOf(std::vector<HistoryRecipient> recipients) const {
    std::vector<Row> rows;
    rows.reserve(recipients.size());
    const QDateTime now = QDateTime::currentDateTime();
    for (HistoryRecipient& recipient : recipients) {
        const ReplyRecord* latest = nullptr;
        if (m_replies && m_byPosition) {
            const auto found = m_byPosition->find(recipient.record.position);
            if (found != m_byPosition->end() && !found->second.empty())
                latest = &(*m_replies)[found->second.front()];
        }
        MessageRowTexts texts = RecipientRow(recipient, latest, now);
        rows.push_back({std::move(recipient), std::move(texts)});
    }
    return rows;
}

const CRecipientRows::Row* CRecipientRows::RowAt(int row) {
    if (row < 0 || row >= m_count)
        return nullptr;
    const int page = row / kPageRows;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        std::vector<HistoryRecipient> recipients;
        if (FAILED(m_db.RecipientPage(m_messageId, page * kPageRows, kPageRows, &recipients))) {
            // Read again at the next look; the row stays blank until then.
            m_db.MarkStale();
            return nullptr;
        }
        if (m_pages.size() >= kPagesKept)
            m_pages.clear();
        found = m_pages.emplace(page, PageOf(std::move(recipients))).first;
    }
    const std::size_t at = static_cast<std::size_t>(row % kPageRows);
    return at < found->second.size() ? &found->second[at] : nullptr;
}

const HistoryRecipient* CRecipientRows::Recipient(int row) {
    const Row* found = RowAt(row);
    return found ? &found->recipient : nullptr;
}

Text CRecipientRows::RowText(int row, int column) {
    const Row* found = RowAt(row);
    return found && column >= 0 && column < 4 ? found->texts.columns[column] : Text();
}

std::intptr_t CRecipientRows::RowData(int row) {
    const Row* found = RowAt(row);
    return found ? found->recipient.record.position : 0;
}

Text CRecipientRows::RowAccessibleName(int row) {
    const Row* found = RowAt(row);
    return found ? found->texts.accessibleName : Text();
}
