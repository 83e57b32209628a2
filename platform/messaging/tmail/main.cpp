#include "platform/messaging/tmail/tmail_app.h"
#include "platform/os/version_notice.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    // D-Bus (the system bus of ModemManager, the session bus of desktop notifications) wants an
    // application object.
    QCoreApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args == QStringList{QStringLiteral("--version")}) {
        PrintVersionNotice("tmail");
        return 0;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = RunTmail(args, out, err);
    out.flush();
    err.flush();
    return status;
}
