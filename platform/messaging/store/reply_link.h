#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "platform/sqlite/sql_connection.h"
#include "platform/sqlite/sql_statement.h"

#include <cstdint>

// Which Send a reply answers: the most recent message handed or sent to the same number at or
// before the reply came, at most the reply window before it; of two in the same second, the
// later message. A reply from a name or from no number answers none.
class CReplyLink {
public:
    struct Found {
        std::int64_t messageId = 0; // 0 for none
        int position = -1;
    };

    // What two ways of writing one number share (the last eight digits, as SameNumber
    // compares them); empty for anything that is not a phone number.
    static Text NumberKey(const Text& number);

    CReplyLink(CSqlConnection& db, int windowDays);
    HRESULT Find(const Text& sender, std::int64_t receivedAt, Found* found);

private:
    CSqlStatement m_find;
    std::int64_t m_windowSeconds;
};
