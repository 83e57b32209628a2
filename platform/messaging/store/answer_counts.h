#pragma once

#include "platform/messaging/store/answer_word.h"
#include "platform/sqlite/sql_statement.h"

#include <cstdint>
#include <vector>

// The words of each recipient's latest reply, counted per message as replies are stored, so
// that a message's tally reads a few rows however many recipients answered. Part of the
// transaction that stores the reply.
class CAnswerCounts {
public:
    explicit CAnswerCounts(CSqlConnection& db);

    // A reply just stored for that recipient: counted when it is now the recipient's latest,
    // in place of the one it follows.
    HRESULT Add(std::int64_t replyId, std::int64_t messageId, int position, std::int64_t receivedAt,
                const Text& text);
    // Counts every message afresh from the replies stored.
    HRESULT Rebuild();
    // The words of the latest replies to a message; only words with answers.
    static HRESULT Read(CSqlConnection& db, std::int64_t messageId,
                        std::vector<AnswerCount>* counts);

private:
    HRESULT Bump(std::int64_t messageId, const Text& word, int by);

    CSqlConnection& m_db;
    CSqlStatement m_before;
    CSqlStatement m_bump;
};
