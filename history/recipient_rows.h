#pragma once

#include "history/history_text.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/ui/list_rows.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

// Each recipient's replies by its position: where they stand in the replies, newest first.
using RepliesByPosition = std::unordered_map<int, std::vector<std::size_t>>;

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
    // The replies to the message, newest first, and where each position's start in them; kept
    // by the screen, read when a page is put into words. Refresh after they changed.
    void SetReplies(const std::vector<ReplyRecord>* replies, const RepliesByPosition* byPosition) {
        m_replies = replies;
        m_byPosition = byPosition;
    }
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
    std::vector<Row> PageOf(std::vector<HistoryRecipient> recipients) const;

    static constexpr int kPageRows = 64;
    static constexpr std::size_t kPagesKept = 32;

    CMessageHistoryDb& m_db;
    const std::int64_t& m_messageId;
    int m_count = 0;
    std::map<int, std::vector<Row>> m_pages;
    const std::vector<ReplyRecord>* m_replies = nullptr;
    const RepliesByPosition* m_byPosition = nullptr;
};
