#pragma once

#include "platform/messaging/store/messages_db.h"
#include "tests/support/device_test.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CDialog;
class CListView;

// The History screens on a device of their own: the message store in the device folder,
// written by the real Outbox writer and moved on through the store's own steps the way tmail
// moves it, the composer's way of queueing behind Resend, and a messaging application that
// only notes its starts.
class HistoryTest : public CDeviceTest {
public:
    using Recipients = std::vector<std::pair<Text, Text>>; // name, number

protected:
    void SetUp() override;
    void TearDown() override;

    Text StorePath() const { return DeviceDir() + QStringLiteral("/messages.db"); }
    // Queues one message through the Outbox writer, as a Send does; its id.
    std::int64_t Queue(const Text& text, const Recipients& recipients, bool report = false,
                       std::int64_t sendAt = 0);
    // What tmail writes for the recipient at position: its state, why, how many attempts.
    void Move(std::int64_t id, int position, const Text& status, const Text& detail = Text(),
              int attempts = 1);
    void MoveToSent(std::int64_t id);
    std::vector<MessageRecord> Messages();
    std::vector<RecipientRecord> RecipientsOf(std::int64_t id);

    // Opens the History screen and lets `act` work on it; X ends it unless act did.
    void RunHistory(const std::function<void(CDialog*, CListView*)>& act);
    // Lets events run until `done` holds, for up to a few seconds; whether it came.
    bool WaitFor(const std::function<bool()>& done, int ms = 5000);
    static CListView* Rows(CDialog* screen);

    // tmail's own connection to the store.
    CMessagesDb m_store;
};
