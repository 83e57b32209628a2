#include "app/home_entries.h"
#include "platform/os/user_translation.h"
#include "platform/os/version_notice.h"
#include "platform/pim/chooser/screen_contact_chooser.h"
#include "platform/pim/contact_chooser.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "resources/ids.h"
#include "resources/resource_catalogue.h"
#include "send/send_later_keeper.h"
#include "shell/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// For measuring start-up: the program closes itself once the home screen has been painted.
class CQuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || event->type() != QEvent::Paint)
            return false;
        CDialog* home = CDeviceWindow::Instance().BottomScreen();
        if (home && watched == home->Window()) {
            m_done = true;
            QTimer::singleShot(0, [] { CDeviceWindow::Instance().CloseFromOutside(); });
        }
        return false;
    }

private:
    bool m_done = false;
};

const char kUsage[] = QT_TRANSLATE_NOOP(
    "velotext",
    "Usage: velotext [--history | --replies | --help | --version]\n"
    "\n"
    "Sends one SMS text to many recipients at once: write a message or take a saved draft,\n"
    "collect recipients from the contacts or from saved groups, and press Send. The message\n"
    "is queued in the message store and tmail transmits it.\n"
    "\n"
    "  --history   open the History screen: what became of each message sent\n"
    "  --replies   open the message that got the latest reply: who answered what\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "A second start brings the running Velotext to the front, with the History screen\n"
    "(or the message) open when --history (or --replies) is given. See velotext(1).\n");

// Answers --help and --version without starting the device; -1 when neither was asked.
int AnswerInformationalOption(int argc, char** argv) {
    if (argc < 2)
        return -1;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        // A core application is enough to find the user's translation; no display is needed.
        QCoreApplication core(argc, argv);
        const CUserTranslation translation;
        std::fputs(QCoreApplication::translate("velotext", kUsage).toUtf8().constData(), stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        PrintVersionNotice("velotext");
        return 0;
    }
    return -1;
}

bool HasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (const int answered = AnswerInformationalOption(argc, argv); answered >= 0)
        return answered;
    if (!HasDisplay()) {
        std::fprintf(stderr, "velotext: there is no display to show the device on.\n"
                             "Run it on a virtual X display:  xvfb-run -a velotext\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velotext"));
    QApplication::setApplicationVersion(QStringLiteral(VELOTEXT_VERSION));
    // The Wayland app id and the name under which desktops find the entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velotext.Velotext"));
    QApplication::setQuitOnLastWindowClosed(false);
    const CUserTranslation translation;
    CDialog::SetResourceModule(&AppResources());
    QApplication::setWindowIcon(AppResources().Icon(IDR_MAINFRAME));
    RegisterHomeEntries();
    CScreenContactChooser chooser;
    const CContactChooserScope chooserScope(&chooser);
    CQuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("VELOTEXT_QUIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&quitAfterFirstPaint);
    const QStringList arguments = QApplication::arguments().mid(1);
    // Where no systemd timer runs tmail, this program sends what is scheduled while it runs.
    // Reading the schedule opens the message store and asks the session bus: not needed for
    // the home screen's first picture.
    return static_cast<int>(RunApplication(arguments.join(QLatin1Char(' ')),
                                           [] { CSendLaterKeeper::Instance().Start(); }));
}
