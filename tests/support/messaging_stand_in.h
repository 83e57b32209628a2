#pragma once

#include <QString>

// A messaging application beside the executable in appDir that only notes each start.
void WriteMessagingStandIn(const QString& appDir);
// How often it was started to send; waits up to a few seconds for `expected` starts, so that a
// start on its way is counted. Each start must have been given only --watch, or only
// --receive (the History screens' fetch of replies, not counted here).
int MessagingStarts(const QString& appDir, int expected);
// How often it was started for replies only (--receive), counted the same way.
int ReceiveStarts(const QString& appDir, int expected);
