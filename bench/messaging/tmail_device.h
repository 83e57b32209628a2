#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A device folder in `dir` with one message to `count` recipients queued by the Outbox writer,
// and `dir`/config/velotext/tmail.conf holding `settings`: what a benchmark of the real tmail
// starts from.
bool PrepareTmailDevice(const QTemporaryDir& dir, const QByteArray& settings, int count);

// The environment a benchmarked tmail runs in: that device and config folder, and no session
// bus, so that nothing on the desktop is asked.
QProcessEnvironment TmailEnvironment(const QTemporaryDir& dir);
