#pragma once

#include "platform/messaging/store/messages_db.h"

#include <cstdint>
#include <utility>
#include <vector>

// Tells the desktop of the replies a run stored, unless a History screen of Velotext is open
// and shows them: "3 replies to 'Practice moves to Thursday…'", with Show opening that
// message in Velotext.
class CReplyNotice {
public:
    // What the store held before the run read replies.
    explicit CReplyNotice(CMessagesDb& db);
    // After the read: tells what came since.
    void Tell();

    // The name Velotext holds while a History screen is open.
    static const char* const kHistoryOpenName;
    // The summary for `count` new replies to a message of that text.
    static Text Summary(int count, const Text& messageText);

private:
    CMessagesDb& m_db;
    std::vector<std::pair<std::int64_t, int>> m_before;
    std::int64_t m_unlinkedBefore = 0;
};
