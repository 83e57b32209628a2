#include "history/history_dlg.h"

#include "history/history_message_dlg.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "store/drafts_db.h"
#include "tests/history/history_fixture.h"
#include "tests/support/list_rows.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/screen_script.h"
#include "tests/support/store_locker.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QModelIndex>
#include <QToolButton>

#include <functional>

namespace {

const Text kEllipsis = QStringLiteral("\u2026");

QByteArray FileBytes(const Text& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The time of day a message was queued, as the user's locale writes it.
Text QueuedTime(const MessageRecord& message) {
    return QLocale().toString(
        QDateTime::fromString(message.submittedAt, Qt::ISODate).toLocalTime().time(),
        QLocale::ShortFormat);
}

class HistoryScreenTest : public HistoryTest {};

TEST_F(HistoryScreenTest, RowsShowEveryMessageNewestFirstWithItsTextTimeAndRecipients) {
    const std::int64_t first =
        Queue(QStringLiteral("Meeting moved\r\nto 5 pm"),
              {{"Ann", "+4911"}, {"Bob", "+4912"}, {"Cy", "+4913"}, {"Dee", "+4914"}});
    Move(first, 0, RecipientStatus::Sent);
    Move(first, 1, RecipientStatus::Sent, QStringLiteral("delivered"));
    Move(first, 2, RecipientStatus::Failed, QStringLiteral("the number does not exist"), 4);
    Move(first, 3, RecipientStatus::Unconfirmed, QStringLiteral("the modem did not answer"));
    MoveToSent(first);
    const std::int64_t second = Queue(QStringLiteral("Tea?"), {{"Ann", "+4911"}, {"Bob", "+4912"}});
    Move(second, 0, RecipientStatus::Handed);
    const Text longText = Text(1000, QLatin1Char('x'));
    const std::int64_t third = Queue(longText, {{"Ann", "+4911"}, {"Ann again", "+4911"}});
    Move(third, 1, RecipientStatus::Duplicate);
    const std::vector<MessageRecord> stored = Messages();
    ASSERT_EQ(stored.size(), 3u);
    m_store.Db().Close();
    const QByteArray before = FileBytes(StorePath());

    RunHistory([&](CDialog* screen, CListView* list) {
        EXPECT_EQ(screen->WindowText(), QStringLiteral("History"));
        EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDCANCEL);
        CMenuBar* bar = Device().ActiveMenuBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("Open"));
        EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Menu"));

        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(ListRowIds(list), (std::vector<std::int32_t>{static_cast<std::int32_t>(third),
                                                               static_cast<std::int32_t>(second),
                                                               static_cast<std::int32_t>(first)}));
        // Cut on one line, on screen only.
        EXPECT_EQ(ListRows(list, 0),
                  (std::vector<Text>{Text(79, QLatin1Char('x')) + kEllipsis, QStringLiteral("Tea?"),
                                     QStringLiteral("Meeting moved to 5 pm")}));
        EXPECT_EQ(ListRows(list, 1),
                  (std::vector<Text>{QueuedTime(stored[2]), QueuedTime(stored[1]),
                                     QueuedTime(stored[0])}));
        EXPECT_EQ(ListRows(list, 2),
                  (std::vector<Text>{
                      QStringLiteral("1 waiting, 1 twice in the list"), QStringLiteral("2 waiting"),
                      QStringLiteral("1 delivered, 1 sent, 1 failed, 1 unconfirmed")}));
        EXPECT_EQ(list->accessibleName(), QStringLiteral("History"));
        EXPECT_EQ(list->GetItemAccessibleName(1),
                  QStringLiteral("Tea?, queued %1, 2 waiting").arg(QueuedTime(stored[1])));
        // The newest is selected, and the list has the keys.
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRowCount(list), 1);
        EXPECT_TRUE(list->hasFocus());
        Device().SaveScreenshot(QStringLiteral("history"));
    });
    EXPECT_EQ(FileBytes(StorePath()), before) << "showing the history writes nothing";
}

TEST_F(HistoryScreenTest, AnEarlierDayShowsTheDate) {
    const std::int64_t id = Queue(QStringLiteral("old"), {{"Ann", "+4911"}});
    ASSERT_EQ(m_store.Open(StorePath()), S_OK);
    ASSERT_EQ(m_store.Db().Exec("UPDATE messages SET submitted_at = '2026-03-04T10:20:30Z'"), S_OK);
    m_store.Db().Close();
    const QDateTime when = QDateTime::fromString("2026-03-04T10:20:30Z", Qt::ISODate).toLocalTime();
    RunHistory([&](CDialog*, CListView* list) {
        ASSERT_EQ(ListRowIds(list), std::vector<std::int32_t>{static_cast<std::int32_t>(id)});
        EXPECT_EQ(list->GetItemText(0, 1), QLocale().toString(when.date(), QLocale::ShortFormat));
    });
}

TEST_F(HistoryScreenTest, WithoutAStoreALineSaysNothingWasSentAndTheFirstMessageComesLive) {
    ASSERT_FALSE(QFile::exists(StorePath()));
    CMessageBoxAnswers none({});
    RunHistory([&](CDialog*, CListView* list) {
        const Text empty = QStringLiteral("Nothing was sent yet.");
        EXPECT_EQ(ListRows(list), std::vector<Text>{empty});
        EXPECT_EQ(list->GetItemAccessibleName(0), empty);
        // The line is read whole, not cut at the first column.
        EXPECT_GE(list->visualRect(list->model()->index(0, 0)).width(),
                  list->fontMetrics().horizontalAdvance(empty));
        // Nothing to open, send again, copy or delete.
        Device().PressEnter(list);
        Device().PressSoftKey(0);
        EXPECT_FALSE(QFile::exists(StorePath())) << "the history made the store";

        const std::int64_t id = Queue(QStringLiteral("first"), {{"Ann", "+4911"}});
        ASSERT_TRUE(WaitFor([&] {
            return list->GetItemCount() == 1 && list->GetItemData(0) == id;
        })) << ListRows(list).front().toStdString();
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("first"));
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("1 waiting"));
        EXPECT_EQ(list->columnSpan(0, 0), 1) << "its columns show";
        // It is selected as the newest, so that Enter opens it.
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) { Device().PressX(); });
        Device().PressKeyboardKey(Qt::Key_Return);
        EXPECT_TRUE(script.Done());
    });
}

TEST_F(HistoryScreenTest, StatesChangeOnScreenAsTmailRecordsThem) {
    const std::int64_t older = Queue(QStringLiteral("older"), {{"Zed", "+4919"}});
    const std::int64_t id = Queue(QStringLiteral("live"), {{"Ann", "+4911"}, {"Bob", "+4912"}});
    RunHistory([&](CDialog*, CListView* list) {
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("2 waiting"));
        // The user moves to the older message; changes keep the selection where it is.
        Device().PressKey(list, Qt::Key_Down);
        ASSERT_EQ(list->GetSelectedIndex(), 1);
        Move(id, 0, RecipientStatus::Handed);
        Move(id, 1, RecipientStatus::Handed);
        Move(id, 0, RecipientStatus::Sent);
        Move(id, 1, RecipientStatus::Failed, QStringLiteral("rejected by the network"));
        MoveToSent(id);
        EXPECT_TRUE(WaitFor([&] { return list->GetItemText(0, 2) == "1 sent, 1 failed"; }))
            << list->GetItemText(0, 2).toStdString();
        EXPECT_EQ(list->GetSelectedIndex(), 1);
        EXPECT_EQ(list->GetItemData(1), older);

        // A message queued meanwhile comes in on top.
        const std::int64_t newer = Queue(QStringLiteral("newer"), {{"Cy", "+4913"}});
        EXPECT_TRUE(WaitFor([&] { return list->GetItemCount() == 3; }));
        EXPECT_EQ(ListRowIds(list), (std::vector<std::int32_t>{static_cast<std::int32_t>(newer),
                                                               static_cast<std::int32_t>(id),
                                                               static_cast<std::int32_t>(older)}));
        EXPECT_EQ(list->GetItemData(list->GetSelectedIndex()), older);
    });
}

TEST_F(HistoryScreenTest, ALockedStoreLeavesTheScreenUsableAndItCatchesUp) {
    const std::int64_t id = Queue(QStringLiteral("before"), {{"Ann", "+4911"}});
    m_store.Db().Close();
    CMessageBoxAnswers none({});
    {
        // A writer holding the store does not hold up reading it.
        CStoreLocker writing(StorePath(), 0);
        RunHistory([&](CDialog*, CListView* list) {
            EXPECT_EQ(ListRowIds(list), std::vector<std::int32_t>{static_cast<std::int32_t>(id)});
        });
    }
    CStoreLocker locker(StorePath(), 0, true);
    RunHistory([&](CDialog*, CListView* list) {
        // Nothing can be read yet, and nothing is said: it comes right by itself.
        EXPECT_EQ(ListRows(list), std::vector<Text>{QStringLiteral("Nothing was sent yet.")});
        Device().PressSoftKey(0);
        Device().PressKey(list, Qt::Key_Down);
        locker.Release();
        EXPECT_TRUE(
            WaitFor([&] { return list->GetItemCount() == 1 && list->GetItemData(0) == id; }));
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("before"));
        Move(id, 0, RecipientStatus::Sent);
        EXPECT_TRUE(WaitFor([&] { return list->GetItemText(0, 2) == "1 sent"; }));
    });
}

TEST_F(HistoryScreenTest, ADamagedOrNewerStoreIsSaidAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void()> make;
        Text said;
    };
    const Case cases[] = {
        {"damaged",
         [&] {
             QFile file(StorePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(8192, '\x5a'));
         },
         QStringLiteral("The history cannot be shown: the message store is damaged.")},
        {"newer",
         [&] {
             Queue(QStringLiteral("kept"), {{"Ann", "+4911"}});
             ASSERT_EQ(m_store.Open(StorePath()), S_OK);
             ASSERT_EQ(m_store.Db().Exec("UPDATE meta SET value = 99 WHERE key = 'schema_version'"),
                       S_OK);
             m_store.Db().Close();
         },
         QStringLiteral("The history cannot be shown: the message store was written by a newer "
                        "version; it is left as it is.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(StorePath() + suffix);
        c.make();
        const QByteArray before = FileBytes(StorePath());
        CMessageBoxAnswers answers({IDOK});
        RunHistory([&](CDialog*, CListView* list) {
            EXPECT_EQ(ListRows(list), std::vector<Text>{QStringLiteral("Nothing was sent yet.")});
            Device().ChoosePopupItem(1, ID_DELETE);
            Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        });
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text, c.said);
        EXPECT_EQ(FileBytes(StorePath()), before);
    }
}

TEST_F(HistoryScreenTest, TextsAndNamesWithControlsAreShownSafely) {
    const Text text = QStringLiteral("a\x1b[31mb\tc\u202Eevil\x07\nend");
    const Text name = QStringLiteral("<b>N\u202Eame\x1b</b>") + Text(1000, QLatin1Char('n'));
    const std::int64_t id = Queue(text, {{name, "+4911"}, {Text(), "+4912\x01"}});
    Move(id, 0, RecipientStatus::Failed, QStringLiteral("said:\x1b[2J") + Text(1000, 'r'));
    RunHistory([&](CDialog*, CListView* list) {
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("a\uFFFD[31mb cevil\uFFFD end"));
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog* message) {
            CListView* rows = Rows(message);
            ASSERT_EQ(rows->GetItemCount(), 2);
            EXPECT_EQ(rows->GetItemText(0, 0),
                      QStringLiteral("<b>Name\uFFFD</b>") + Text(47, 'n') + kEllipsis);
            // No name: the number stands for it.
            EXPECT_EQ(rows->GetItemText(1, 0), QStringLiteral("+4912\uFFFD"));
            EXPECT_EQ(rows->GetItemText(1, 1), QStringLiteral("+4912\uFFFD"));
            Device().PressEnter(rows);
        });
        script.When(IDD_RECIPIENT_DETAILS, [&](CDialog* details) {
            const Text shown = details->Static(IDC_DETAILS)->PlainText();
            EXPECT_FALSE(shown.contains(QChar(0x1b)));
            EXPECT_FALSE(shown.contains(QChar(0x202E)));
            EXPECT_TRUE(shown.contains(QStringLiteral("Reason: said:\uFFFD[2J")))
                << shown.toStdString();
            EXPECT_LT(shown.size(), 1000);
            Device().PressOk();
        });
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) { Device().PressX(); });
        Device().PressEnter(list);
        EXPECT_TRUE(script.Done());
    });
    // The store keeps everything as it was given.
    EXPECT_EQ(Messages().back().TextBody(), text);
    EXPECT_EQ(RecipientsOf(id)[0].displayName, name);
}

TEST_F(HistoryScreenTest, LongHistoriesAndLongMessagesShowEveryRowAndKeepTheSelectionLive) {
    // More rows than the screens read at a time.
    constexpr int kMessages = 150;
    std::vector<std::int64_t> ids;
    for (int i = 0; i < kMessages; ++i)
        ids.push_back(Queue(QStringLiteral("m%1").arg(i), {{"Ann", "+4911"}, {"Bob", "+4912"}}));
    Recipients many;
    for (int r = 0; r < kMessages; ++r)
        many.emplace_back(QStringLiteral("R%1").arg(r), QStringLiteral("+49%1").arg(1000 + r));
    const std::int64_t large = Queue(QStringLiteral("to many"), many);
    Move(ids[0], 1, RecipientStatus::Failed, QStringLiteral("no network"));
    RunHistory([&](CDialog*, CListView* list) {
        ASSERT_EQ(list->GetItemCount(), kMessages + 1);
        std::vector<std::int32_t> expected{static_cast<std::int32_t>(large)};
        for (int i = kMessages - 1; i >= 0; --i)
            expected.push_back(static_cast<std::int32_t>(ids[static_cast<std::size_t>(i)]));
        EXPECT_EQ(ListRowIds(list), expected);
        EXPECT_EQ(list->GetItemText(kMessages, 0), QStringLiteral("m0"));
        EXPECT_EQ(list->GetItemText(kMessages, 2), QStringLiteral("1 failed, 1 waiting"));
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("150 waiting"));
        // The oldest is selected, far down; a new message on top and a change to the
        // selected one keep it selected.
        Device().PressKey(list, Qt::Key_End);
        ASSERT_EQ(list->GetItemData(list->GetSelectedIndex()), ids[0]);
        const std::int64_t newer = Queue(QStringLiteral("newer"), {{"Cy", "+4913"}});
        Move(ids[0], 0, RecipientStatus::Sent);
        ASSERT_TRUE(WaitFor([&] {
            return list->GetItemCount() == kMessages + 2 &&
                   list->GetItemText(kMessages + 1, 2) == QStringLiteral("1 sent, 1 failed");
        }));
        EXPECT_EQ(list->GetItemData(0), newer);
        EXPECT_EQ(list->GetSelectedIndex(), kMessages + 1);
        EXPECT_EQ(list->GetItemData(list->GetSelectedIndex()), ids[0]);

        // The message to many: every recipient, and a state change far down comes live.
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog* screen) {
            CListView* rows = Rows(screen);
            ASSERT_EQ(rows->GetItemCount(), kMessages);
            EXPECT_EQ(rows->GetItemText(kMessages - 1, 0), QStringLiteral("R149"));
            EXPECT_EQ(rows->GetItemText(100, 1), QStringLiteral("+491100"));
            Device().PressKey(rows, Qt::Key_End);
            Move(large, kMessages - 1, RecipientStatus::Sent);
            EXPECT_TRUE(WaitFor([&] { return rows->GetItemText(kMessages - 1, 2) == "Sent"; }));
            EXPECT_EQ(rows->GetSelectedIndex(), kMessages - 1);
            EXPECT_EQ(rows->GetItemAccessibleName(kMessages - 1),
                      QStringLiteral("R149, +491149, Sent"));
            Device().PressX();
        });
        SelectListRow(list, 1);
        Device().PressEnter(list);
        EXPECT_TRUE(script.Done());
    });
}

} // namespace
