#include "platform/messaging/store/sqlite_messaging.h"
#include "platform/os/wall_clock.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/outbox_writer.h"
#include "send/send_later_keeper.h"
#include "shell/send_time.h"
#include "tests/messaging/transports/dbus_standin.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/screen_script.h"
#include "tests/support/time_zone_scope.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace {

const Text kPackagingUnits = QStringLiteral(VELOTEXT_SOURCE_DIR "/packaging/systemd");

// A moment in Berlin's time, which has summer time.
QDateTime Berlin(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second),
                     QTimeZone("Europe/Berlin"));
}

class SendLaterTest : public ComposerTest {
protected:
    void SetUp() override {
        m_zone = std::make_unique<CTimeZoneScope>(
            "Europe/Berlin", QLocale(QLocale::English, QLocale::UnitedKingdom));
        ComposerTest::SetUp();
        AddMember(1, AddContact("Bob Stone", "+15550002"));
        AddMember(1, AddContact("Ada Byron", "+15550001"));
        StoreMessage("Practice on Thursday");
        // No user systemd, unless a test starts one.
        m_noBus = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=%1/no-bus").arg(DeviceDir()), QStringLiteral("no-bus"));
        Keeper().UseBus(m_noBus);
        Keeper().UseStore(MessagesPath());
        SetClock(Berlin(2027, 3, 27, 12, 0, 30));
    }

    void TearDown() override {
        m_clock.reset();
        Keeper().UseBus(m_noBus);
        Keeper().Unscheduled();
        ComposerTest::TearDown();
        QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
        QDBusConnection::disconnectFromBus(QStringLiteral("systemd-test"));
        m_zone.reset();
    }

    static CSendLaterKeeper& Keeper() { return CSendLaterKeeper::Instance(); }

    void SetClock(const QDateTime& now) {
        m_clock.reset();
        m_clock = std::make_unique<CWallClock::CScope>([now] { return now; });
    }

    // Replaces a field's text as the user does: all selected, then typed over.
    void TypeOver(CDialog* screen, int id, const Text& text) {
        CEdit* edit = screen->Edit(id);
        ASSERT_NE(edit, nullptr);
        Device().PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        Device().Type(edit, text);
    }

    static Text StaticText(CDialog* screen, int id) {
        CStatic* label = screen->Static(id);
        return label ? label->WindowText() : Text();
    }

    // Menu > Send Later… on the composer; onLater works the screen that opens.
    void ChooseSendLater(const std::function<void(CDialog*)>& onLater) {
        CScreenScript script;
        script.When(IDD_SEND_LATER, onLater);
        Device().ChoosePopupItem(0, ID_SEND_LATER);
        EXPECT_TRUE(script.Done()) << "the Send Later screen did not come";
    }

    // Schedules the message through the composer, onLater working the Send Later screen and
    // pressing Done, the delivery question answered with No; the result screen's text, or
    // empty without one.
    Text ScheduleWith(const std::function<void(CDialog*)>& onLater) {
        CMessageBoxAnswers answers({IDNO});
        Text result;
        RunComposer([&](CDialog*) {
            CScreenScript shown;
            shown.When(IDD_SEND_SCHEDULED, [&](CDialog* screen) {
                result = StaticText(screen, IDC_SCHEDULED_INFO);
                Device().PressOk();
            });
            ChooseSendLater([&](CDialog* later) {
                onLater(later);
                Device().PressSoftKey(0);
            });
        });
        return result;
    }
    Text Schedule(const Text& day, const Text& time) {
        return ScheduleWith([&](CDialog* later) {
            TypeOver(later, IDC_LATER_DAY, day);
            TypeOver(later, IDC_LATER_TIME, time);
        });
    }

    std::unique_ptr<CTimeZoneScope> m_zone;
    QDBusConnection m_noBus{QStringLiteral("unset")};
    std::unique_ptr<CWallClock::CScope> m_clock;
};

TEST_F(SendLaterTest, RefusesATimePastAYearAheadOrSkippedAndKeepsTheScreen) {
    struct Case {
        const char* day;
        const char* time;
        const char* says;
    } cases[] = {
        {"Today", "11:59", "That time has passed. Choose a later one."},
        // The minute that has begun is past, whatever its seconds.
        {"Today", "12:00", "That time has passed. Choose a later one."},
        {"26/03/2027", "18:00", "That time has passed. Choose a later one."},
        {"28/03/2028", "12:00", "That is more than a year ahead. Choose a time within a year."},
        // The clocks go from 02:00 to 03:00 that night.
        {"Tomorrow", "02:30",
         "02:30 does not exist on that day: the clocks go forward then. Choose another time."},
        {"someday", "18:00", "Type the day as Today, Tomorrow or a date like 29/03/2027."},
        {"Tomorrow", "25:99", "Type the time like 18:00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " " + c.time);
        CMessageBoxAnswers answers({IDOK});
        RunComposer([&](CDialog* composer) {
            ChooseSendLater([&](CDialog* later) {
                TypeOver(later, IDC_LATER_DAY, c.day);
                TypeOver(later, IDC_LATER_TIME, c.time);
                Device().PressSoftKey(0);
                EXPECT_EQ(Device().Active(), later) << "the screen closed";
                Device().PressX();
            });
            EXPECT_EQ(Device().Active(), composer);
            Device().PressX();
        });
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text, c.says);
        EXPECT_EQ(answers.Asked()[0].flags, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(Outbox().empty());
    }
    EXPECT_EQ(MessagingStarts(0), 0);
}

TEST_F(SendLaterTest, QueuesTheMessageForThatMinuteAndSaysWhenAndToWhom) {
    const Text result = Schedule("Tomorrow", "18:00");
    EXPECT_TRUE(
        result.startsWith("Scheduled for Sun 28 Mar, 18:00\r\n\r\nTo: Ada Byron, Bob Stone"))
        << result.toStdString();
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].TextBody(), "Practice on Thursday");
    // 18:00 in summer time, seconds zero although the clock stood at :30.
    EXPECT_EQ(outbox[0].sendAt, Berlin(2027, 3, 28, 18, 0).toSecsSinceEpoch());
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(outbox[0].sendAt).toUTC(),
              QDateTime(QDate(2027, 3, 28), QTime(16, 0), QTimeZone::utc()));
    EXPECT_EQ(RecipientsOf(outbox[0]).size(), 2u);
    // Not started: the message waits for its time.
    EXPECT_EQ(MessagingStarts(0), 0);
}

TEST_F(SendLaterTest, TheHourTheClocksPassTwiceIsTakenTheFirstTime) {
    SetClock(Berlin(2027, 10, 30, 12, 0, 5));
    Schedule("Tomorrow", "02:30");
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    // 02:30 summer time (UTC+2), not the 02:30 an hour later in winter time.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(outbox[0].sendAt).toUTC(),
              QDateTime(QDate(2027, 10, 31), QTime(0, 30), QTimeZone::utc()));
    EXPECT_EQ(CSendTime::InstantsOf(QDate(2027, 10, 31), QTime(2, 30)).size(), 2u);
    EXPECT_TRUE(CSendTime::InstantsOf(QDate(2027, 3, 28), QTime(2, 30)).empty());
}

TEST_F(SendLaterTest, DayAndTimeAreShownAndTypedInTheUsersLocale) {
    struct Case {
        QLocale locale;
        const char* time;    // the field as it opens: the next whole hour
        const char* dayHint; // a date two days on
        const char* timeHint;
        const char* typedDay;
        const char* typedTime;
        const char* shown;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1:00 PM",
         "Today, Tomorrow or a date like 3/29/2027", "A time like 6:00 PM", "4/6/2027", "6:30 PM",
         "Scheduled for Tue 6 Apr, 6:30 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "13:00",
         "Today, Tomorrow or a date like 29.03.2027", "A time like 18:00", "06.04.2027", "18:30",
         "Scheduled for Di. 6 Apr., 18:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        const std::int64_t before = static_cast<std::int64_t>(Outbox().size());
        const Text result = ScheduleWith([&](CDialog* later) {
            EXPECT_EQ(later->Edit(IDC_LATER_DAY)->WindowText(), "Today");
            EXPECT_EQ(later->Edit(IDC_LATER_TIME)->WindowText(), c.time);
            EXPECT_EQ(StaticText(later, IDC_LATER_DAY_HINT), c.dayHint);
            EXPECT_EQ(StaticText(later, IDC_LATER_TIME_HINT), c.timeHint);
            TypeOver(later, IDC_LATER_DAY, c.typedDay);
            TypeOver(later, IDC_LATER_TIME, c.typedTime);
        });
        EXPECT_TRUE(result.startsWith(c.shown)) << result.toStdString();
        const std::vector<MessageRecord> outbox = Outbox();
        ASSERT_EQ(static_cast<std::int64_t>(outbox.size()), before + 1);
        EXPECT_EQ(outbox.back().sendAt, Berlin(2027, 4, 6, 18, 30).toSecsSinceEpoch());
    }
}

// The user's systemd, on a private session bus, with the units it knows in a folder.
class CSystemdStandIn : public CDbusStandIn {
public:
    CSystemdStandIn()
        : CDbusStandIn(QStringLiteral(VELOTEXT_SOURCE_DIR "/tests/send/systemd_standin.py"),
                       "DBUS_SESSION_BUS_ADDRESS") {}

    // Empty on success; with installed false, systemd knows no such units.
    Text StartWith(const Text& unitDir, bool installed) {
        QDir().mkpath(unitDir);
        if (installed)
            for (const char* unit : {"velotext-tmail.service.in", "velotext-tmail.timer"})
                QFile::copy(kPackagingUnits + '/' + unit,
                            unitDir + '/' + Text::fromLatin1(unit).remove(".in"));
        const Text error = Start({QStringLiteral("--unit-dir"), unitDir});
        if (!error.isEmpty())
            return error;
        m_bus = QDBusConnection::connectToBus(Address(), QStringLiteral("systemd-test"));
        return m_bus.isConnected() ? Text() : m_bus.lastError().message();
    }
    QDBusConnection Bus() const { return m_bus; }
    QStringList Methods() const {
        QStringList methods;
        for (const QJsonObject& call : Logged())
            methods << call.value("method").toString();
        return methods;
    }

private:
    QDBusConnection m_bus{QStringLiteral("unset")};
};

TEST_F(SendLaterTest, TheFirstScheduledMessageEnablesTheTimerAndTheLastOneGoneStopsIt) {
    CSystemdStandIn systemd;
    ASSERT_EQ(systemd.StartWith(DeviceDir() + "/units", true), Text());
    Keeper().UseBus(systemd.Bus());
    const Text result = ScheduleWith([&](CDialog* later) {
        EXPECT_EQ(StaticText(later, IDC_LATER_NOTE), Text());
        TypeOver(later, IDC_LATER_TIME, "18:00");
    });
    EXPECT_TRUE(result.startsWith("Scheduled for Sat 27 Mar, 18:00")) << result.toStdString();
    EXPECT_FALSE(result.contains("only while Velotext runs"));
    EXPECT_EQ(systemd.Methods(), (QStringList{"EnableUnitFiles", "Reload", "StartUnit"}));
    const std::vector<QJsonObject> calls = systemd.Logged();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].value("files").toArray(), QJsonArray({"velotext-tmail.timer"}));
    EXPECT_FALSE(calls[0].value("runtime").toBool());
    EXPECT_EQ(calls[2].value("name").toString(), "velotext-tmail.timer");
    EXPECT_EQ(calls[2].value("mode").toString(), "replace");
    EXPECT_EQ(Keeper().OwnWaitUntil(), 0) << "the app waits although the timer runs";

    // While one waits, the timer stays.
    Keeper().Unscheduled();
    EXPECT_EQ(systemd.Methods().size(), 3);
    bool deleted = false;
    ASSERT_EQ(m_messages.CancelScheduled(Outbox()[0].id, &deleted), S_OK);
    Keeper().Unscheduled();
    EXPECT_EQ(systemd.Methods().mid(3), (QStringList{"StopUnit", "DisableUnitFiles", "Reload"}));
}

TEST_F(SendLaterTest, WithoutAUserSystemdTheAppItselfStartsTmailAtTheTime) {
    // A clock two seconds before 12:02, going on at the real pace.
    const std::int64_t shift =
        Berlin(2027, 3, 27, 12, 1, 58).toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    m_clock.reset();
    m_clock = std::make_unique<CWallClock::CScope>(
        [shift] { return QDateTime::currentDateTimeUtc().addMSecs(shift); });
    Text note;
    const Text result = ScheduleWith([&](CDialog* later) {
        note = StaticText(later, IDC_LATER_NOTE);
        TypeOver(later, IDC_LATER_TIME, "12:02");
    });
    EXPECT_EQ(note, "No timer runs for Velotext on this computer: the message goes out only "
                    "while Velotext runs.");
    EXPECT_TRUE(result.endsWith("the message goes out only while Velotext runs."))
        << result.toStdString();
    EXPECT_EQ(Keeper().OwnWaitUntil(), Berlin(2027, 3, 27, 12, 2).toSecsSinceEpoch());
    EXPECT_EQ(MessagingStarts(0), 0) << "started before the time";
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 6000 && MessagingStarts(0) == 0)
        Device().Settle();
    EXPECT_EQ(MessagingStarts(1), 1);
    EXPECT_GE(CWallClock::Now().toSecsSinceEpoch(), Berlin(2027, 3, 27, 12, 2).toSecsSinceEpoch());
    EXPECT_EQ(Keeper().OwnWaitUntil(), 0);
}

TEST_F(SendLaterTest, ASystemdWithoutTheUnitsLeavesItToTheApp) {
    CSystemdStandIn systemd;
    ASSERT_EQ(systemd.StartWith(DeviceDir() + "/units", false), Text());
    Keeper().UseBus(systemd.Bus());
    const Text result = Schedule("Tomorrow", "18:00");
    EXPECT_TRUE(result.endsWith("the message goes out only while Velotext runs."))
        << result.toStdString();
    EXPECT_EQ(Keeper().OwnWaitUntil(), Berlin(2027, 3, 28, 18, 0).toSecsSinceEpoch());
}

} // namespace
