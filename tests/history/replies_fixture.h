#pragma once

#include "platform/pim/contacts_db.h"
#include "store/contact_ref.h"
#include "tests/history/history_fixture.h"
#include "tests/support/reply_spool.h"

#include <memory>

// The History screens over a message store that the real tmail fills: messages handed into a
// gammu-smsd spool and replies placed in its inbox, read by tmail --receive as the app runs it.
class RepliesTest : public HistoryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues the message as a Send does and lets tmail hand it on.
    std::int64_t Send(const Text& text, const Recipients& recipients);
    // Replies from these numbers as they come in, then tmail --receive.
    void Replies(const std::vector<std::pair<Text, Text>>& fromAndText);
    // A contact with one number; the reference to it.
    ContactRef AddContact(const Text& name, const Text& number);
    std::vector<OptOutRecord> OptedOut();

    std::unique_ptr<CReplySpool> m_spool;
    CContactsDb m_contacts;
};
