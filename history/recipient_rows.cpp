#include "history/recipient_rows.h"

#include <QDateTime>

#include <unordered_map>
#include <utility>

HRESULT CRecipientRows::Refresh() {
    int count = 0;
    HRESULT hr = m_db.RecipientCount(m_messageId, &count);
    std::vector<HistoryRecipient> first;
    if (SUCCEEDED(hr) && count > 0)
        hr = m_db.RecipientPage(m_messageId, 0, kPageRows, &first);
    std::vector<Row> rows;
    if (SUCCEEDED(hr))
        hr = PageOf(std::move(first), &rows);
    if (FAILED(hr))
        return hr;
    m_pages.clear();
    m_count = count;
    if (count > 0)
        m_pages.emplace(0, std::move(rows));
    return S_OK;
}

void CRecipientRows::Clear() {
    m_pages.clear();
    m_count = 0;
}

HRESULT CRecipientRows::PageOf(std::vector<HistoryRecipient> recipients,
                               std::vector<Row>* rows) const {
    rows->clear();
    // The page's replies only: each recipient shows its latest.
    std::vector<ReplyRecord> replies;
    if (!recipients.empty()) {
        const HRESULT hr = m_db.RepliesAt(m_messageId, recipients.front().record.position,
                                          recipients.back().record.position, &replies);
        if (FAILED(hr))
            return hr;
    }
    std::unordered_map<int, const ReplyRecord*> latest;
    for (const ReplyRecord& reply : replies)
        latest.emplace(reply.position, &reply);
    rows->reserve(recipients.size());
    const QDateTime now = QDateTime::currentDateTime();
    for (HistoryRecipient& recipient : recipients) {
        const auto found = latest.find(recipient.record.position);
        MessageRowTexts texts =
            RecipientRow(recipient, found == latest.end() ? nullptr : found->second, now);
        rows->push_back({std::move(recipient), std::move(texts)});
    }
    return S_OK;
}

const CRecipientRows::Row* CRecipientRows::RowAt(int row) {
    if (row < 0 || row >= m_count)
        return nullptr;
    const int page = row / kPageRows;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        std::vector<HistoryRecipient> recipients;
        std::vector<Row> rows;
        if (FAILED(m_db.RecipientPage(m_messageId, page * kPageRows, kPageRows, &recipients)) ||
            FAILED(PageOf(std::move(recipients), &rows))) {
            // Read again at the next look; the row stays blank until then.
            m_db.MarkStale();
            return nullptr;
        }
        if (m_pages.size() >= kPagesKept)
            m_pages.clear();
        found = m_pages.emplace(page, std::move(rows)).first;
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
