#pragma once

#include "history/history_text.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/ui/list_rows.h"

#include <QDateTime>

#include <cstdint>
#include <map>
#include <vector>

// The History's rows as its list asks for them: the messages of the store newest first, read
// a page at a time when a row of the page is first shown, and kept until the store changes.
class CHistoryRows : public IListRows {
public:
    explicit CHistoryRows(CMessageHistoryDb& db) : m_db(db) {}

    // Reads the count and the first page afresh and forgets the other pages: the store may
    // have changed. What could not be read leaves the rows as they were.
    HRESULT Refresh();
    int Count() const { return m_count; }
    // The message of the row, or null when it cannot be read.
    const MessageSummary* Message(int row);
    std::int64_t MessageId(int row);

    Text RowText(int row, int column) override;
    // A message that did not reach every recipient is marked: image 1.
    int RowImage(int row) override;
    std::intptr_t RowData(int row) override { return static_cast<std::intptr_t>(MessageId(row)); }
    Text RowAccessibleName(int row) override;

private:
    struct Row {
        MessageSummary message;
        MessageRowTexts texts;
    };
    const Row* RowAt(int row);
    std::vector<Row> PageOf(std::vector<MessageSummary> messages) const;

    static constexpr int kPageRows = 64;
    static constexpr std::size_t kPagesKept = 32;

    CMessageHistoryDb& m_db;
    int m_count = 0;
    QDateTime m_now;
    std::map<int, std::vector<Row>> m_pages;
};
