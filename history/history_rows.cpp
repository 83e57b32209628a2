#include "history/history_rows.h"

#include <utility>

HRESULT CHistoryRows::Refresh() {
    int count = 0;
    HRESULT hr = m_db.MessageCount(&count);
    std::vector<MessageSummary> first;
    if (SUCCEEDED(hr) && count > 0)
        hr = m_db.MessagePage(0, kPageRows, &first);
    if (FAILED(hr))
        return hr;
    m_now = QDateTime::currentDateTime();
    m_pages.clear();
    m_count = count;
    if (count > 0)
        m_pages.emplace(0, PageOf(std::move(first)));
    return S_OK;
}

std::vector<CHistoryRows::Row> CHistoryRows::PageOf(std::vector<MessageSummary> messages) const {
    std::vector<Row> rows;
    rows.reserve(messages.size());
    for (MessageSummary& message : messages) {
        MessageRowTexts texts = MessageRow(message, m_now);
        rows.push_back({std::move(message), std::move(texts)});
    }
    return rows;
}

const CHistoryRows::Row* CHistoryRows::RowAt(int row) {
    if (row < 0 || row >= m_count)
        return nullptr;
    const int page = row / kPageRows;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        std::vector<MessageSummary> messages;
        if (FAILED(m_db.MessagePage(page * kPageRows, kPageRows, &messages))) {
            // Read again at the next look; the row stays blank until then.
            m_db.MarkStale();
            return nullptr;
        }
        // Scrolling through all of a large history keeps only the pages last shown.
        if (m_pages.size() >= kPagesKept)
            m_pages.clear();
        found = m_pages.emplace(page, PageOf(std::move(messages))).first;
    }
    const std::size_t at = static_cast<std::size_t>(row % kPageRows);
    return at < found->second.size() ? &found->second[at] : nullptr;
}

const MessageSummary* CHistoryRows::Message(int row) {
    const Row* found = RowAt(row);
    return found ? &found->message : nullptr;
}

std::int64_t CHistoryRows::MessageId(int row) {
    const Row* found = RowAt(row);
    return found ? found->message.id : 0;
}

Text CHistoryRows::RowText(int row, int column) {
    const Row* found = RowAt(row);
    return found && column >= 0 && column < 3 ? found->texts.columns[column] : Text();
}

int CHistoryRows::RowImage(int row) {
    const Row* found = RowAt(row);
    return found && found->message.Count(ShownState::Failed) > 0 ? 1 : 0;
}

Text CHistoryRows::RowAccessibleName(int row) {
    const Row* found = RowAt(row);
    return found ? found->texts.accessibleName : Text();
}
