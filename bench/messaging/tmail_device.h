#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// A device folder in `dir` with one message to `count` recipients queued by the Outbox writer,
// and `dir`/config/velotext/tmail.conf holding `settings`: what a benchmark of the real tmail
// starts from.
bool PrepareTmailDevice(const QTemporaryDir& dir, const QByteArray& settings, int count);
