#include "tests/support/messaging_stand_in.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QThread>

#include <gtest/gtest.h>

void WriteMessagingStandIn(const QString& appDir) {
    QFile tmail(appDir + QStringLiteral("/tmail"));
    ASSERT_TRUE(tmail.open(QIODevice::WriteOnly));
    tmail.write("#!/bin/sh\necho \"$#:$*\" >> \"$(dirname \"$0\")/tmail-starts\"\n");
    tmail.close();
    tmail.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

int Starts(const QString& appDir, int expected, const QByteArray& kind) {
    // The program is started detached: its note arrives a moment later. Nothing announces
    // that a start did not happen, so none expected is waited for only briefly.
    QElapsedTimer timer;
    timer.start();
    const int patience = expected > 0 ? 10000 : 300;
    QFile starts(appDir + QStringLiteral("/tmail-starts"));
    int count = 0;
    for (;;) {
        count = 0;
        if (starts.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = starts.readAll().split('\n');
            starts.close();
            for (const QByteArray& line : lines) {
                if (line.isEmpty())
                    continue;
                EXPECT_TRUE(line == "1:--watch" || line == "1:--receive")
                    << "the messaging application got other arguments: " << line.constData();
                if (line == kind)
                    ++count;
            }
        }
        if ((expected > 0 && count >= expected) || timer.elapsed() > patience)
            return count;
        QThread::msleep(10);
    }
}

} // namespace

int MessagingStarts(const QString& appDir, int expected) {
    return Starts(appDir, expected, "1:--watch");
}

int ReceiveStarts(const QString& appDir, int expected) {
    return Starts(appDir, expected, "1:--receive");
}
