#pragma once

#include "history/history_text.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/ui/list_rows.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The rows of a message's recipients as its list asks for them: read a page at a time when
// a row of the page is first shown and put into words then, so that a message to thousands
// opens as fast as one to a few.
class CRecipientRows : public IListRows {
public:
    CRecipientRows(CMessageHistoryDb& db, const std::int64_t& messageId)
        : m_db(db), m_messageId(messageId) {}

    // Reads the count and the first page afresh and forgets the other pages. What could not
    // be read leaves the rows as they were.
    HRESULT Refresh();
    // No rows: the message is gone.
    void Clear();
    int Count() const { return m_count; }
    // The recipient of the row, or null when it cannot be read.
    const HistoryRecipient* Recipient(int row);

    Text RowText(int row, int column) override;
    std::intptr_t RowData(int row) override;
    Text RowAccessibleName(int row) override;

private:
    struct Row {
        HistoryRecipient recipient;
        MessageRowTexts texts;
    };
    const Row* RowAt(int row);
    // The rows of those recipients, each with its latest reply.
    HRESULT PageOf(std::vector<HistoryRecipient> recipients, std::vector<Row>* rows) const;

    static constexpr int kPageRows = 64;
    static constexpr std::size_t kPagesKept = 32;

    CMessageHistoryDb& m_db;
    const std::int64_t& m_messageId;
    int m_count = 0;
    std::map<int, std::vector<Row>> m_pages;
};
