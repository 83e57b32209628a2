#include "contacts/contact_access.h"
#include "platform/messaging/store/msg_types.h"
#include "platform/os/file_faults.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame_pacer.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/send_status_dlg.h"
#include "shell/application.h"
#include "shell/home_entry.h"
#include "shell/screen_frame.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/qt_print.h"
#include "tests/support/screen_script.h"
#include "tests/support/small_disk.h"
#include "tests/support/store_locker.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

// Statuses of the three fixture recipients after a complete walk. Done says only that the row was
// processed: the tests with a locked or full message store expect it too, although nothing is
// queued there.
const QStringList kDone3 = {"Done", "Done", "Done"};

// A missing property is recorded as a failure but does not stop the test, so the result can be
// null and callers have to check it before reading a value.
const StoredProp* PropOf(const MessageRecord& message, PropTag tag) {
    const StoredProp* prop = message.Prop(tag);
    EXPECT_NE(prop, nullptr) << std::hex << tag;
    return prop;
}

// Where the device driver puts its screenshots; for pictures taken while the program is
// busy and no events may run.
QString ScreenshotPath(const QString& name) {
    QString dir = qEnvironmentVariable("VELOTEXT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/screenshots");
    // QPixmap's save does not create folders, so the folder has to exist before the path is handed
    // out.
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Calls back before each paint of the watched widget.
class CPaintRecorder : public QObject {
public:
    // The parent owns the recorder. The callback usually captures locals of the test by reference,
    // so the filter is removed before those go out of scope.
    CPaintRecorder(QObject* parent, std::function<void()> onPaint)
        : QObject(parent), m_onPaint(std::move(onPaint)) {}
    // A filter runs before the widget handles the event, so the callback sees the state that is
    // about to be drawn. Returning false lets the paint go on as usual.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

// The clock of the Send's repaints: each reading is `step` nanoseconds after the last.
class CFakeFrameClock {
public:
    // The first reading is one step, the second two steps, and so on, so time moves only when the
    // pacer looks at the clock. The installed function keeps a pointer to this object.
    explicit CFakeFrameClock(std::int64_t step) {
        CFramePacer::SetClockForTesting([this, step] { return m_now += step; });
    }
    // The pacer must not keep a function that points to a destroyed object, so the test clock is
    // taken out here.
    ~CFakeFrameClock() { CFramePacer::SetClockForTesting({}); }
    // A copy would have its own m_now while the pacer still advanced the first one, and whichever
    // was destroyed first would remove the clock for both.
    CFakeFrameClock(const CFakeFrameClock&) = delete;
    CFakeFrameClock& operator=(const CFakeFrameClock&) = delete;

private:
    std::int64_t m_now = 0;
};

// Notes every result screen that comes up, and closes it.
class CResultWatcher : public QObject {
public:
    CResultWatcher() {
        // A zero interval fires whenever the event loop has nothing else to do, including the
        // nested loop of a modal screen. An unexpected result screen is therefore closed instead
        // of blocking the test.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            CDialog* active = CDeviceWindow::Instance().ActiveScreen();
            // Only the result screen's template is touched; the composer and message boxes are
            // left to the scripts that drive them.
            if (active && active->IsWindow() && active->TemplateId() == IDD_SEND_INFO) {
                ++m_shown;
                active->EndDialog(IDOK);
            }
        });
        m_timer.start();
    }
    int Shown() const { return m_shown; }

private:
    QTimer m_timer;
    int m_shown = 0;
};

// Each test starts with three contacts, all of them recipients, and a stored message of "Meeting
// moved to 8". The contact references are kept so that a test can delete one of them while the
// composer is open.
class SendTest : public ComposerTest {
protected:
    void SetUp() override {
        ComposerTest::SetUp();
        m_ada = AddContact("Ada Byron", "+15550001");
        m_bob = AddContact("Bob Stone", "+15550002");
        m_cid = AddContact("Cid Moss", "+15550003");
        // Added out of name order: the walk goes in the list's order.
        AddMember(1, m_cid);
        AddMember(1, m_ada);
        AddMember(1, m_bob);
        StoreMessage("Meeting moved to 8");
    }

    // Presses Send on the open composer; the result screen, when it comes, is checked and
    // closed by onResult.
    void PressSend(const std::function<void(CDialog*)>& onResult = {}) {
        // The script has to be in place before the key is pressed, because the result screen comes
        // up while the key press is still being handled. Without onResult nothing is scripted and
        // the caller must expect no result screen, or watch for one itself.
        CScreenScript result;
        bool shown = false;
        if (onResult)
            result.When(IDD_SEND_INFO, [&](CDialog* screen) {
                shown = true;
                onResult(screen);
            });
        // The check below relies on this call returning only after the whole send, result screen
        // included, has run.
        Device().PressSoftKey(1);
        if (onResult) {
            EXPECT_TRUE(shown) << "no result screen";
        }
    }

    // Presses Send, answers the question with No and expects the message box that says
    // nothing was sent, with the composer still up below it. Ends the composer with X.
    int SendExpectingRefusal(const Text& reason, QStringList* statuses,
                             const std::function<void(CDialog*)>& before = {}) {
        // Declared before the composer runs so that it covers the whole showing, including the
        // time after the refusal box has been closed.
        CResultWatcher watcher;
        // The first answer is for the delivery question, the second for the box that gives the
        // reason.
        CMessageBoxAnswers answers({IDNO, IDOK});
        const int code = RunComposer([&](CDialog* composer) {
            if (before)
                before(composer);
            // No result handler is given: if a result screen came up all the same, the watcher
            // would close and count it, and the check after the composer would fail.
            PressSend();
            *statuses = Rows(composer, true);
            EXPECT_EQ(Device().Active(), composer) << "the composer closed";
            EXPECT_FALSE(SendEnabled());
            // Send stays off for this showing, whatever is typed.
            Device().Type(MessageField(composer), "?");
            EXPECT_FALSE(SendEnabled());
            // Takes the "?" out again, so the text left when the composer closes is the one the
            // caller set up and later compares with StoredMessage().
            Device().PressKey(MessageField(composer), Qt::Key_Backspace);
            Device().PressX();
        });
        EXPECT_EQ(watcher.Shown(), 0) << "a result screen was shown";
        EXPECT_EQ(answers.Asked().size(), 2u);
        // The second box may be missing if Send went through or stopped early, so the count is
        // checked before indexing. ASSERT cannot be used for this because it needs a function
        // returning void.
        if (answers.Asked().size() == 2u) {
            EXPECT_EQ(answers.Asked()[1].caption, "Velotext");
            EXPECT_EQ(answers.Asked()[1].text, reason);
            EXPECT_EQ(answers.Asked()[1].flags, 0x30u);
        }
        // The code the composer ended with, so that callers can check that a refused send does not
        // count as IDOK.
        return code;
    }

    ContactRef m_ada;
    ContactRef m_bob;
    ContactRef m_cid;
};

// Cancel has to leave before anything is stored: the field reads "Meeting moved to 8!" while the
// store still holds the text without the "!". Send stays enabled, unlike after a refusal, so the
// user can try again.
TEST_F(SendTest, CancelOnTheQuestionChangesNothing) {
    CMessageBoxAnswers answers({IDCANCEL});
    const int code = RunComposer([&](CDialog* composer) {
        Device().Type(MessageField(composer), "!");
        PressSend();
        EXPECT_EQ(Device().Active(), composer);
        EXPECT_EQ(Rows(composer, true), (QStringList{"", "", ""}));
        EXPECT_TRUE(SendEnabled());
        EXPECT_EQ(StoredMessage(), "Meeting moved to 8") << "nothing stored yet";
        Device().PressX();
    });
    EXPECT_EQ(code, IDCANCEL);
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].caption, "Velotext");
    EXPECT_EQ(answers.Asked()[0].text,
              "Do you want to receive delivery notification?\r\n\r\nNote: Delivery "
              "notification is 1 SMS per recepient.");
    EXPECT_EQ(answers.Asked()[0].flags, 0x233u);
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(MessagingStarts(0), 0);
}

TEST_F(SendTest, TheAnswerSetsBothDeliveryFlags) {
    // Both passes use the same store, so the second message joins the first and back() is the one
    // just sent. The final count of two shows that each answer queued exactly one message.
    for (const auto& [answer, wanted] : {std::pair{IDNO, false}, std::pair{IDYES, true}}) {
        CMessageBoxAnswers answers({answer});
        RunComposer([&](CDialog*) { PressSend([&](CDialog*) { Device().PressOk(); }); });
        const std::vector<MessageRecord> outbox = Outbox();
        ASSERT_FALSE(outbox.empty());
        const MessageRecord& message = outbox.back();
        EXPECT_EQ(message.DeliveryReport(), wanted);
        for (PropTag tag :
             {PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED, PR_PROOF_OF_DELIVERY_REQUESTED}) {
            const StoredProp* p = PropOf(message, tag);
            // A missing property gives -1, which matches neither expected value, so it fails the
            // check instead of passing as "not requested".
            EXPECT_EQ(p ? p->number : -1, wanted ? 1 : 0);
        }
    }
    EXPECT_EQ(Outbox().size(), 2u);
}

TEST_F(SendTest, ThreeRecipientsGetOneMessageThenTheResultAndTheHomeScreen) {
    // Tapping the first home row then opens a real composer owned by the home screen, so the test
    // covers the way in and back. The opener is cleared after the run so that it does not outlast
    // this test.
    SetHomeEntryOpener(0, [](CDialog* owner) {
        CSendStatusDlg composer;
        composer.DoModal(owner);
    });
    CMessageBoxAnswers answers({IDNO});
    // Each row takes a display frame, as on a slow device.
    CFakeFrameClock clock(CFramePacer().FrameNanoseconds());
    // What the list showed each time it was painted during the walk.
    std::vector<QStringList> painted;
    // Set at the first sight of the second row in "Sending...", so the screenshot is taken once.
    // It is checked at the end as well, since the handler's own checks would silently be skipped
    // if that state never came.
    bool walking = false;
    CScreenScript home;
    // The scripts are nested as the screens are: each handler runs while its screen is up and
    // opens the next one from inside.
    home.When(IDD_VELOTEXT_DIALOG, [&](CDialog* homeScreen) {
        CScreenScript composerScript;
        composerScript.When(IDD_SEND_STATUS, [&](CDialog* composer) {
            CListView* list = RecipientRows(composer);
            EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone", "Cid Moss"}));
            // Moves the caret behind the stored text, so that what is typed is appended to it.
            Device().PressKey(MessageField(composer), Qt::Key_End, Qt::ControlModifier);
            Device().Type(MessageField(composer), ", see you");
            // The screen as the user sees it while the second row is being sent.
            QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                             [&] {
                                 // Column 1 holds the status. The current row changes as the walk
                                 // moves on, which gives a moment inside the walk to grab the
                                 // screen without running events.
                                 if (!walking && list->GetItemText(1, 1) == "Sending...") {
                                     walking = true;
                                     EXPECT_TRUE(CDeviceWindow::Instance().Grab().save(
                                         ScreenshotPath("composer-sending")));
                                 }
                             });
            auto* recorder =
                new CPaintRecorder(list, [&] { painted.push_back(Rows(composer, true)); });
            // Item views draw their rows in the viewport, so a filter on the list itself would
            // miss these paints.
            list->viewport()->installEventFilter(recorder);
            PressSend([&](CDialog* result) {
                EXPECT_EQ(result->WindowText(), "Send Successful");
                EXPECT_EQ(dynamic_cast<CScreenFrame*>(result)->Flags(), 0x0Du);
                EXPECT_EQ(result->Owner(), composer);
                ASSERT_NE(result->MenuBar(), nullptr);
                EXPECT_EQ(result->MenuBar()->ButtonCount(), 0);
                EXPECT_EQ(result->MenuBar()->SipButton(), nullptr);
                CStatic* info = result->Static(IDC_SEND_INFO);
                ASSERT_NE(info, nullptr);
                EXPECT_TRUE(info->WindowText().startsWith("The SMS was successfully added"));
                // The composer waits below, with its statuses and Send disabled.
                EXPECT_TRUE(composer->IsWindow());
                EXPECT_EQ(Rows(composer, true), kDone3);
                EXPECT_FALSE(composer->MenuBar()->Button(ID_SEND)->isEnabled());
                Device().SaveScreenshot("send-successful");
                EXPECT_TRUE(composer->Window()->grab().save(ScreenshotPath("composer-after-send")));
                Device().PressOk();
            });
            list->viewport()->removeEventFilter(recorder);
        });
        // Returns once the composer has ended, so the home screen has to be the active one again
        // right after it.
        Device().TapRow(homeScreen->ListView(IDC_LIST), 0);
        EXPECT_EQ(Device().Active(), homeScreen) << "the composer ended";
        Device().PressX();
    });
    RunHomeScreen(QString());
    SetHomeEntryOpener(0, {});

    EXPECT_TRUE(walking);
    // "Sending..." was on screen for each row in turn, the rows above already done.
    // Painted once as each row started and once at the end, each row's result shown as the
    // next one started.
    const std::vector<QStringList> walk = {{"Sending...", "", ""},
                                           {"Done", "Sending...", ""},
                                           {"Done", "Done", "Sending..."},
                                           {"Done", "Done", "Done"}};
    // The screenshot paints once more; what the user sees is what changes.
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    // Looks for the four states as an unbroken run. Paints before the walk, with blank statuses,
    // may come ahead of it, but an extra state between two rows would fail the test.
    EXPECT_NE(std::search(painted.begin(), painted.end(), walk.begin(), walk.end()), painted.end());

    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].TextBody(), "Meeting moved to 8, see you");
    EXPECT_EQ(outbox[0].storeName, "SMS");
    const StoredProp* type = PropOf(outbox[0], PR_MESSAGE_CLASS_W);
    EXPECT_EQ(type ? type->text : Text(), "IPM.SMStext");
    const std::vector<RecipientRecord> to = RecipientsOf(outbox[0]);
    ASSERT_EQ(to.size(), 3u);
    const std::vector<std::pair<Text, Text>> expected = {
        {"Ada Byron", "+15550001"}, {"Bob Stone", "+15550002"}, {"Cid Moss", "+15550003"}};
    // The recipients have to come in list order, not in the order Cid, Ada, Bob in which the
    // fixture added them. The size was asserted above, which keeps expected[i] in range.
    for (std::size_t i = 0; i < to.size(); ++i) {
        EXPECT_EQ(to[i].type, MAPI_TO);
        EXPECT_EQ(to[i].addrType, "SMS");
        EXPECT_EQ(to[i].displayName, expected[i].first);
        EXPECT_EQ(to[i].address, expected[i].second);
    }
    EXPECT_EQ(MessagingStarts(1), 1);

    // The next opening shows the same message and recipients, without statuses.
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(MessageField(composer)->WindowText(), "Meeting moved to 8, see you");
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone", "Cid Moss"}));
        EXPECT_EQ(Rows(composer, true), (QStringList{"", "", ""}));
        EXPECT_TRUE(SendEnabled());
        Device().PressX();
    });
}

// From the home screen to the result and back, with no pointer: the soft keys by F1, F2
// and F10, the message box by Tab and Enter.
TEST_F(SendTest, AWholeSendByKeyboardAlone) {
    SetHomeEntryOpener(0, [](CDialog* owner) {
        CSendStatusDlg composer;
        composer.DoModal(owner);
    });
    bool resultShown = false;
    bool draftsShown = false;
    Text question;
    CScreenScript home;
    home.When(IDD_VELOTEXT_DIALOG, [&](CDialog* homeScreen) {
        CScreenScript composerScript;
        composerScript.When(IDD_SEND_STATUS, [&](CDialog* composer) {
            // The composer opens with the focus on its recipient list, so one Tab is needed before
            // typing reaches the message field.
            EXPECT_EQ(Device().KeyboardTarget(), RecipientRows(composer));
            Device().PressKeyboardKey(Qt::Key_Tab);
            EXPECT_EQ(Device().KeyboardTarget(), MessageField(composer)->Input());
            Device().PressKeyboardKey(Qt::Key_End, Qt::ControlModifier);
            Device().TypeOnKeyboard(" sharp");

            // The menu is the left key here; F10 opens it, and its first item opens the
            // drafts, which Escape leaves again.
            CScreenScript drafts;
            // Scripted before the menu is opened, because choosing the item shows the drafts at
            // once and they have to be left again from within that call.
            drafts.When(IDD_DRAFTS, [&](CDialog*) {
                draftsShown = true;
                Device().PressKeyboardKey(Qt::Key_Escape);
            });
            Device().PressKeyboardKey(Qt::Key_F10);
            QMenu* menu = composer->MenuBar()->Popup(0);
            ASSERT_TRUE(menu->isVisible());
            Device().PressKeyboardKey(Qt::Key_F10);
            EXPECT_FALSE(menu->isVisible()) << "F10 closes the menu again";
            // The Menu key is tried as a second way to open the same menu, after F10 has both
            // opened and closed it.
            Device().PressKeyboardKey(Qt::Key_Menu);
            ASSERT_TRUE(menu->isVisible());
            Device().PressKeyboardKey(Qt::Key_Down);
            Device().PressKeyboardKey(Qt::Key_Return);
            EXPECT_TRUE(draftsShown);
            EXPECT_EQ(Device().Active(), composer);

            CScreenScript sending;
            // The message box answers to template id 0. It is driven by real keys here instead of
            // CMessageBoxAnswers, so focus and default button are tested too.
            sending.When(0, [&](CDialog* box) {
                // The caption is kept only if the box has a Yes button. Another box, such as a
                // refusal, would leave the text empty and fail the comparison at the end.
                question = box->GetDlgItem(IDYES) ? box->WindowText() : Text();
                // From the default Cancel round to No.
                Device().PressKeyboardKey(Qt::Key_Tab);
                Device().PressKeyboardKey(Qt::Key_Tab);
                EXPECT_EQ(Device().KeyboardTarget(), box->GetDlgItem(IDNO));
                Device().PressKeyboardKey(Qt::Key_Return);
            });
            sending.When(IDD_SEND_INFO, [&](CDialog*) {
                resultShown = true;
                Device().PressKeyboardKey(Qt::Key_Return);
            });
            Device().PressKeyboardKey(Qt::Key_F2);
            EXPECT_TRUE(sending.Done());
        });
        // The keys below go to whatever has the focus. Without it on the list, no entry would be
        // opened and the failure would be hard to place.
        ASSERT_EQ(Device().KeyboardTarget(), homeScreen->ListView(IDC_LIST));
        // Puts the cursor on the first row, the entry whose opener was set above, before Return
        // opens it.
        Device().PressKeyboardKey(Qt::Key_Home);
        Device().PressKeyboardKey(Qt::Key_Return);
        EXPECT_TRUE(composerScript.Done());
        EXPECT_EQ(Device().Active(), homeScreen) << "the composer ended";
        Device().PressKeyboardKey(Qt::Key_Escape);
    });
    RunHomeScreen(QString());
    SetHomeEntryOpener(0, {});

    EXPECT_TRUE(resultShown);
    EXPECT_EQ(question, "Velotext");
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].TextBody(), "Meeting moved to 8 sharp");
    EXPECT_FALSE(outbox[0].DeliveryReport());
    EXPECT_EQ(RecipientsOf(outbox[0]).size(), 3u);
    EXPECT_EQ(MessagingStarts(1), 1);
}

// Rows done faster than the display shows them are painted once per frame: here a frame
// passes every third row.
TEST_F(SendTest, AFastWalkPaintsOncePerDisplayFrame) {
    // Three more rows make six, so that a paint every third row gives one at row 1, one at row 4
    // and a last one at the end.
    AddMember(1, AddContact("Dan Reed", "+15550004"));
    AddMember(1, AddContact("Eve Marsh", "+15550005"));
    AddMember(1, AddContact("Fay Lund", "+15550006"));
    // The added 1 makes up for integer division. If a frame were 100 ns, three steps of 33 would
    // give 99 and miss the frame, while three of 34 give 102 and pass it; two steps, 68, stay
    // inside it.
    CFakeFrameClock clock(CFramePacer().FrameNanoseconds() / 3 + 1);
    CMessageBoxAnswers answers({IDNO});
    std::vector<QStringList> painted;
    bool sending = false;
    RunComposer([&](CDialog* composer) {
        CListView* list = RecipientRows(composer);
        ASSERT_EQ(list->GetItemCount(), 6);
        auto* recorder = new CPaintRecorder(list, [&] {
            if (sending)
                painted.push_back(Rows(composer, true));
        });
        list->viewport()->installEventFilter(recorder);
        // From here until the result screen comes up, paints are recorded. The comparison below is
        // exact, so even a repaint with blank statuses in between would fail it.
        sending = true;
        PressSend([&](CDialog*) {
            sending = false;
            Device().PressOk();
        });
        list->viewport()->removeEventFilter(recorder);
    });
    // What is painted again unchanged (the screen below the result) is no new frame.
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    // Rows 2 and 3 finish within the first frame, so their "Sending..." never shows; they appear
    // as Done together with row 1 when row 4 starts.
    const std::vector<QStringList> frames = {
        {"Sending...", "", "", "", "", ""},
        {"Done", "Done", "Done", "Sending...", "", ""},
        {"Done", "Done", "Done", "Done", "Done", "Done"},
    };
    EXPECT_EQ(painted, frames);
    ASSERT_EQ(Outbox().size(), 1u);
    EXPECT_EQ(RecipientsOf(Outbox()[0]).size(), 6u);
}

TEST_F(SendTest, AContactDeletedOnTheDeviceFailsAloneAndLeavesOnTheNextOpening) {
    CMessageBoxAnswers answers({IDYES});
    const int code = RunComposer([&](CDialog* composer) {
        // The list is already loaded at this point, so Bob's row is still there when the walk
        // reaches it and finds no contact.
        DeleteContact(m_bob);
        PressSend([&](CDialog*) {
            EXPECT_EQ(Rows(composer, true), (QStringList{"Done", "Failed", "Done"}));
            Device().PressOk();
        });
    });
    // One failed row does not make the send a refusal: the message still goes to the other two,
    // and the composer ends with IDOK.
    EXPECT_EQ(code, IDOK);
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    const std::vector<RecipientRecord> to = RecipientsOf(outbox[0]);
    ASSERT_EQ(to.size(), 2u);
    EXPECT_EQ(to[0].displayName, "Ada Byron");
    EXPECT_EQ(to[1].displayName, "Cid Moss");
    EXPECT_EQ(Members().size(), 3u) << "the record stays until the list is loaded again";
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Cid Moss"}));
        Device().PressX();
    });
    // The reopened composer dropped the record of the deleted contact when it loaded the list.
    EXPECT_EQ(Members().size(), 2u);
}

TEST_F(SendTest, WithoutAnSmsStoreTheRowsShowTheirStatusAndNothingFollows) {
    std::vector<StoreRecord> stores;
    ASSERT_EQ(m_messages.Stores(&stores), S_OK);
    ASSERT_FALSE(stores.empty());
    // No store named "SMS" is left under the first entry, while the message database itself stays
    // readable. Send gets through its rows and then has nowhere to put the message.
    ASSERT_EQ(m_messages.RenameStore(stores[0].entryId, "MMS"), S_OK);
    QStringList statuses;
    EXPECT_EQ(
        SendExpectingRefusal("Nothing was sent: the message store cannot be used.", &statuses),
        IDCANCEL);
    EXPECT_EQ(statuses, kDone3);
    std::vector<MessageRecord> all;
    ASSERT_EQ(m_messages.Messages(Text(), &all), S_OK);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(MessagingStarts(0), 0);
    // A refused send leaves no trace in the next showing: same text, same recipients, blank
    // statuses.
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(MessageField(composer)->WindowText(), "Meeting moved to 8");
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone", "Cid Moss"}));
        EXPECT_EQ(Rows(composer, true), (QStringList{"", "", ""}));
        Device().PressX();
    });
}

TEST_F(SendTest, WithTheContactServiceDownEveryRowFailsAndNothingIsSubmitted) {
    // The fixture's own connection is closed before the file is replaced underneath it. The 4096
    // bytes of 'x' have no SQLite header, so no later open can read contacts from them.
    m_contacts.Close();
    {
        QFile damaged(DeviceDir() + "/contacts.db");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
    }
    QStringList statuses;
    EXPECT_EQ(SendExpectingRefusal(
                  "Nothing was sent: no recipient could be read from the contacts.", &statuses),
              IDCANCEL);
    EXPECT_EQ(statuses, (QStringList{"Failed", "Failed", "Failed"}));
    EXPECT_TRUE(Outbox().empty());
    // A contact that cannot be read is not taken for a deleted one: all three member records
    // survive.
    EXPECT_EQ(Members().size(), 3u);
    EXPECT_EQ(MessagingStarts(0), 0);
}

TEST_F(SendTest, AStoreLockedForAMomentIsWaitedFor) {
    CMessageBoxAnswers answers({IDNO});
    RunComposer([&](CDialog*) {
        // Created with the composer already open, so that the one second of locking falls on the
        // Send and not on the opening. The constructor has seen the lock, and the send can succeed
        // only by waiting for it to go.
        CStoreLocker locker(MessagesPath(), 1.0);
        ASSERT_TRUE(WriteLocked(MessagesPath()));
        PressSend([&](CDialog*) { Device().PressOk(); });
    });
    EXPECT_EQ(Outbox().size(), 1u);
    EXPECT_EQ(MessagingStarts(1), 1);
}

TEST_F(SendTest, AStoreLockedByAnotherProgramFailsTheSendAndLosesNothing) {
    // With 0 seconds the lock lasts until Release(), longer than Send is prepared to wait.
    CStoreLocker locker(MessagesPath(), 0);
    QStringList statuses;
    EXPECT_EQ(SendExpectingRefusal(
                  "Nothing was sent: another program is using the message store.", &statuses,
                  [&](CDialog* composer) {
                      Device().PressKey(MessageField(composer), Qt::Key_End, Qt::ControlModifier);
                      Device().Type(MessageField(composer), "!");
                  }),
              IDCANCEL);
    EXPECT_EQ(statuses, kDone3);
    locker.Release();
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(MessagingStarts(0), 0);
    // The edited text is kept although the message store was locked, because the draft is stored
    // outside that database.
    EXPECT_EQ(StoredMessage(), "Meeting moved to 8!");
    EXPECT_EQ(Members().size(), 3u);
}

TEST_F(SendTest, WithoutAReadableMessageRecordSendStopsAndTheComposerStays) {
    // The current message cannot be had: the file is not a file any more, or the record
    // of id 1 is gone.
    const auto noFile = [&] {
        // A folder under the file's name cannot be opened as a file, so reading fails, and so does
        // any attempt to write a new one.
        QFile::remove(AppDir() + "/Drafts");
        QDir().mkpath(AppDir() + "/Drafts");
    };
    const auto noRecord = [&] {
        QFile drafts(AppDir() + "/Drafts");
        ASSERT_TRUE(drafts.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Leaves a file that can be read but holds a single record whose first byte is 2, so
        // looking for id 1 finds nothing.
        QByteArray record(2052, '\0');
        record[0] = 2;
        record[4] = 'x';
        drafts.write(record);
    };
    // Two lambdas have different types, so both are wrapped in std::function to share one list.
    for (const auto& breakDrafts :
         {std::function<void()>(noFile), std::function<void()>(noRecord)}) {
        QStringList statuses;
        const int code = SendExpectingRefusal("Nothing was sent: the message could not be stored.",
                                              &statuses, [&](CDialog*) { breakDrafts(); });
        EXPECT_EQ(code, IDCANCEL);
        // Blank statuses show that Send stopped at the message, before the first row was started.
        EXPECT_EQ(statuses, (QStringList{"", "", ""}));
        EXPECT_TRUE(Outbox().empty());
        // The first pass leaves a folder and the second a file, so both kinds of removal are
        // tried; the one that does not apply does nothing.
        QDir(AppDir() + "/Drafts").removeRecursively();
        QFile::remove(AppDir() + "/Drafts");
    }
    EXPECT_EQ(MessagingStarts(0), 0);
}

// The field shows one text and the store still holds another when storing fails (a full
// disk): sending what the store holds would send the previous message.
TEST_F(SendTest, AMessageThatCannotBeStoredIsNotSentAndTheUserIsTold) {
    QStringList statuses;
    // Declared outside the callback so that the write fault, once set, lasts through the Send and
    // the closing of the composer. It is lifted before the results are read.
    std::unique_ptr<CFileFaultScope> fullDisk;
    SendExpectingRefusal(
        "Nothing was sent: the message could not be stored.", &statuses, [&](CDialog* composer) {
            Device().PressKey(MessageField(composer), Qt::Key_End, Qt::ControlModifier);
            Device().Type(MessageField(composer), " sharp");
            fullDisk = std::make_unique<CFileFaultScope>(
                FileFault{FileOp::Write, ERROR_DISK_FULL, 0, 0, -1});
        });
    fullDisk.reset();
    EXPECT_EQ(statuses, (QStringList{"", "", ""}));
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(MessagingStarts(0), 0);
}

TEST_F(SendTest, UnreadableMembersStopTheSendBeforeAnyRow) {
    QStringList statuses;
    SendExpectingRefusal("Nothing was sent: the recipients could not be read.", &statuses,
                         [&](CDialog*) {
                             // The composer has already listed its rows, so this reaches only the
                             // reading of the recipients that Send does for itself. As with the
                             // drafts, a folder in place of the file makes that fail.
                             ASSERT_TRUE(QFile::remove(AppDir() + "/Members"));
                             ASSERT_TRUE(QDir().mkpath(AppDir() + "/Members"));
                         });
    EXPECT_EQ(statuses, (QStringList{"", "", ""}));
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(MessagingStarts(0), 0);
}

// The message store itself cannot take the message: damaged, made by a newer version, or
// on a disk that is full. The composer stays with the text, and nothing is queued.
TEST_F(SendTest, AMessageStoreThatCannotTakeTheMessageKeepsTheComposer) {
    // Each case breaks the store while the composer is open and after the text has been edited;
    // the name appears in the trace of a failed check.
    struct Case {
        const char* name;
        const char* reason;
        std::function<void()> breakStore;
    };
    const Text path = MessagesPath();
    const std::vector<Case> cases = {
        {"damaged", "Nothing was sent: the message store cannot be used.",
         [&] {
             // The fixture's connection is closed first so that it neither holds the file nor
             // writes its own pages back over the damage.
             m_messages.Db().Close();
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Only the first 4096 bytes are overwritten, and the rest stays: the header is gone,
             // but the file is neither empty nor missing.
             file.seek(0);
             file.write(QByteArray(4096, 'x'));
         }},
        {"newer", "Nothing was sent: the message store cannot be used.",
         [&] {
             // The file stays a sound database here and only its schema version is out of range,
             // so it has to be turned down by the version check and not by SQLite.
             m_messages.Db().Close();
             QProcess sqlite;
             sqlite.start(QStringLiteral("sqlite3"),
                          {path, "UPDATE meta SET value = 99 WHERE key = 'schema_version'"});
             ASSERT_TRUE(sqlite.waitForFinished());
             ASSERT_EQ(sqlite.exitCode(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh store. The -wal and -shm files go with the main file,
        // since SQLite could otherwise apply a leftover log to the new database.
        QFile::remove(path);
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        ASSERT_EQ(m_messages.Open(path), S_OK);
        QStringList statuses;
        SendExpectingRefusal(c.reason, &statuses, [&](CDialog* composer) {
            Device().PressKey(MessageField(composer), Qt::Key_End, Qt::ControlModifier);
            Device().Type(MessageField(composer), "!");
            c.breakStore();
        });
        EXPECT_EQ(StoredMessage(), "Meeting moved to 8!");
        // Without this the next case would append to the edited text and store "Meeting moved to
        // 8!!".
        StoreMessage("Meeting moved to 8");
        EXPECT_EQ(MessagingStarts(0), 0);
    }
}

// A full disk under the message store: the device folder is a small file system that
// fills while the composer is open.
TEST_F(SendTest, AFullDiskUnderTheMessageStoreKeepsTheComposer) {
    m_messages.Db().Close();
    m_contacts.Close();
    ResetContactAppForTesting();
    CSmallDisk disk(DeviceDir());
    if (!disk.IsMounted())
        GTEST_SKIP() << CSmallDisk::kWhyNot;
    ASSERT_EQ(m_contacts.Open(), S_OK);
    ASSERT_EQ(m_messages.Open(MessagesPath()), S_OK);

    QStringList statuses;
    SendExpectingRefusal("Nothing was sent: the disk is full.", &statuses,
                         [&](CDialog*) { disk.Fill(); });
    EXPECT_EQ(statuses, kDone3);
    disk.Free();
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(MessagingStarts(0), 0);
    m_messages.Db().Close();
    m_contacts.Close();
    ResetContactAppForTesting();
}

// Dead keys and compose sequences reach the field as input-method commits; at the limit
// the commit is cut, and what goes out is exactly the text on screen.
TEST_F(SendTest, AnInputMethodCommitAtTheLimitQueuesExactlyWhatIsShown) {
    CMessageBoxAnswers answers({IDNO});
    Text shown;
    RunComposer([&](CDialog* composer) {
        CEdit* field = MessageField(composer);
        Device().ChoosePopupItem(0, ID_CLEAR_MESSAGE);
        // The field holds 1023 characters, so this paste leaves room for two.
        Device().Paste(field, Text(1021, QLatin1Char('a')));
        // Two accents made with a dead key each, then a compose sequence.
        Device().Compose(field, "\u00B4", "\u00E9");
        Device().Compose(field, "\u00B4", "\u00E9");
        // The first two commits filled the field to 1021 + 1 + 1 = 1023, so both characters of
        // this one have to be dropped.
        Device().Compose(field, "~", "\u00F1\u00F1");
        shown = field->WindowText();
        EXPECT_EQ(shown, Text(1021, QLatin1Char('a')) + "\u00E9\u00E9");
        PressSend([&](CDialog*) { Device().PressOk(); });
    });
    EXPECT_EQ(shown.size(), 1023);
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    // Screen, outbox and stored draft have to agree; a cut made in only one of them would show up
    // here.
    EXPECT_EQ(outbox[0].TextBody(), shown);
    EXPECT_EQ(StoredMessage(), shown);
}

// A composition still under way (an input method's preedit) is part of what the field
// shows: Send takes it in, within the limit, and the field then shows what goes out.
TEST_F(SendTest, ACompositionUnderWayIsSentAsShown) {
    const Text full(1021, QLatin1Char('a'));
    // In the second case the preedit is four UTF-16 units, two accents and a two-unit emoji. Only
    // 1023 - 1021 = 2 units fit, so the accents go in and the emoji is left out.
    const std::vector<std::tuple<Text, Text, Text>> cases = {
        {"Meeting moved to 8", "ab", "Meeting moved to 8ab"},
        {full, "\u00E9\u00E9\U0001F600", full + "\u00E9\u00E9"},
    };
    for (const auto& [stored, preedit, sent] : cases) {
        SCOPED_TRACE(preedit.toStdString());
        StoreMessage(stored);
        CMessageBoxAnswers answers({IDNO});
        Text shownAtResult;
        RunComposer([&](CDialog* composer) {
            CEdit* field = MessageField(composer);
            Device().PressKey(field, Qt::Key_End, Qt::ControlModifier);
            // An event with preedit text but no commit string leaves the composition open, so the
            // added letters are not yet part of the field's committed text when Send is pressed.
            QInputMethodEvent composing(preedit, {});
            QApplication::sendEvent(field->Input(), &composing);
            PressSend([&](CDialog*) {
                // Read while the result screen is up and the composer still exists, to show that
                // the field itself has taken in the composition.
                shownAtResult = field->WindowText();
                Device().PressOk();
            });
        });
        EXPECT_EQ(shownAtResult, sent);
        const std::vector<MessageRecord> outbox = Outbox();
        ASSERT_FALSE(outbox.empty());
        EXPECT_EQ(outbox.back().TextBody(), sent);
        EXPECT_EQ(StoredMessage(), sent);
    }
}

// Leaving the composer keeps a composition under way as well.
TEST_F(SendTest, LeavingTheComposerKeepsACompositionUnderWay) {
    RunComposer([&](CDialog* composer) {
        CEdit* field = MessageField(composer);
        Device().PressKey(field, Qt::Key_End, Qt::ControlModifier);
        // The accent exists only as preedit text; no commit follows before the composer is closed,
        // so closing has to take it in before the message is stored.
        QInputMethodEvent composing(QStringLiteral("\u00E9"), {});
        QApplication::sendEvent(field->Input(), &composing);
        Device().PressX();
    });
    EXPECT_EQ(StoredMessage(), "Meeting moved to 8\u00E9");
}

} // namespace
