#pragma once

#include <QString>

// A messaging application beside the executable in appDir that only notes each start.
void WriteMessagingStandIn(const QString& appDir);
// How often it was started; waits up to a few seconds for `expected` starts, so that a start
// on its way is counted. Each start must have been given only --watch.
int MessagingStarts(const QString& appDir, int expected);
