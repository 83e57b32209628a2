#include "platform/messaging/tmail/desktop_notifier.h"
#include "platform/messaging/tmail/timer_stop.h"
#include "platform/messaging/tmail/tmail_app.h"
#include "platform/os/shell_execute.h"
#include "platform/os/user_translation.h"
#include "platform/os/version_notice.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// How long a notification's "Show" stays on offer once the work is done.
constexpr std::chrono::minutes kShowOffered(5);

// Someone at a terminal started it and reads what it says there. Velotext starts it in a
// session of its own, without a terminal, even when Velotext itself runs in one.
bool AtATerminal() {
    if (!::isatty(STDIN_FILENO))
        return false;
    const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return false;
    ::close(tty);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // D-Bus (the system bus of ModemManager, the session bus of desktop notifications) wants an
    // application object.
    QCoreApplication app(argc, argv);
    const CUserTranslation translation;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args == QStringList{QStringLiteral("--version")}) {
        PrintVersionNotice("tmail");
        return 0;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Started from the desktop (by Velotext): the notification leads to the History screen.
    if (!AtATerminal())
        CDesktopNotifier::OfferShow([](const Text& what) {
            ShellExecuteInfo info;
            info.verb = what.isEmpty() ? QStringLiteral("History") : what;
            info.file = QStringLiteral("velotext.exe");
            ShellExecuteEx(info);
        });
    const int status = RunTmail(args, out, err);
    if (args.isEmpty())
        StopTimerWhenNothingWaits();
    out.flush();
    err.flush();
    // Every lock and the store are let go by now; only the offer is kept up.
    CDesktopNotifier::AwaitShow(kShowOffered);
    return status;
}
