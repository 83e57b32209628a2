#include "tests/history/history_fixture.h"

#include "history/history_dlg.h"
#include "history/outbox_path.h"
#include "platform/messaging/store/sqlite_messaging.h"
#include "platform/ui/dialog.h"
#include "resources/ids.h"
#include "send/outbox_queue.h"
#include "send/outbox_writer.h"
#include "send/recipient_list.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/screen_script.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void HistoryTest::SetUp() {
    CDeviceTest::SetUp();
    WriteMessagingStandIn(AppDir());
    SetQueueToOutbox(&QueueAndStartMessaging);
}

void HistoryTest::TearDown() {
    SetQueueToOutbox({});
    m_store.Db().Close();
    CDeviceTest::TearDown();
}

std::int64_t HistoryTest::Queue(const Text& text, const Recipients& recipients, bool report,
                                std::int64_t sendAt) {
    RecipientList list;
    EXPECT_EQ(list.Reserve(static_cast<std::uint32_t>(recipients.size())), S_OK);
    for (const auto& [name, number] : recipients)
        EXPECT_EQ(list.AddRecipient(name, number), S_OK);
    EXPECT_EQ(SendSmsToOutbox(list, text, report, sendAt), S_OK);
    const std::vector<MessageRecord> all = Messages();
    return all.empty() ? 0 : all.back().id;
}

void HistoryTest::Move(std::int64_t id, int position, const Text& status, const Text& detail,
                       int attempts) {
    if (!m_store.Db().IsOpen()) {
        ASSERT_EQ(m_store.Open(StorePath()), S_OK);
    }
    std::vector<RecipientRecord> recipients;
    ASSERT_EQ(m_store.Recipients(id, &recipients), S_OK);
    for (RecipientRecord& r : recipients) {
        if (r.position != position)
            continue;
        r.status = status;
        r.detail = detail;
        r.attempts = attempts;
        r.ref = status == RecipientStatus::Handed ? QStringLiteral("ref-%1").arg(position) : Text();
        ASSERT_EQ(m_store.UpdateRecipients(id, {r}), S_OK);
        return;
    }
    FAIL() << "no recipient at " << position;
}

void HistoryTest::MoveToSent(std::int64_t id) {
    if (!m_store.Db().IsOpen()) {
        ASSERT_EQ(m_store.Open(StorePath()), S_OK);
    }
    ASSERT_EQ(m_store.MoveToFolder(id, kSentFolder), S_OK);
}

std::vector<MessageRecord> HistoryTest::Messages() {
    std::vector<MessageRecord> all;
    if (!m_store.Db().IsOpen()) {
        EXPECT_EQ(m_store.Open(StorePath()), S_OK);
    }
    EXPECT_EQ(m_store.Messages(Text(), &all), S_OK);
    return all;
}

std::vector<RecipientRecord> HistoryTest::RecipientsOf(std::int64_t id) {
    std::vector<RecipientRecord> recipients;
    if (!m_store.Db().IsOpen()) {
        EXPECT_EQ(m_store.Open(StorePath()), S_OK);
    }
    EXPECT_EQ(m_store.Recipients(id, &recipients), S_OK);
    return recipients;
}

void HistoryTest::RunHistory(const std::function<void(CDialog*, CListView*)>& act) {
    CHistoryDlg history;
    bool ran = false;
    CScreenScript script(30000);
    script.When(IDD_HISTORY, [&](CDialog* screen) {
        ran = true;
        CListView* list = Rows(screen);
        ASSERT_NE(list, nullptr);
        act(screen, list);
        if (!screen->IsEnded())
            Device().PressX();
    });
    history.DoModal(nullptr);
    EXPECT_TRUE(ran) << "the History screen never came up";
}

bool HistoryTest::WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

CListView* HistoryTest::Rows(CDialog* screen) {
    return screen->ListView(IDC_LIST);
}
