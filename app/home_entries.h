#pragma once

#include "platform/os/text.h"

// Opens the History screen on top, as the desktop notification's "Show" asks.
inline const Text kHistoryOption = QStringLiteral("--history");
inline const Text kRepliesOption = QStringLiteral("--replies");

// Puts the composer, the groups screen, the drafts screen and the History screen behind the
// home rows, the Outbox writer behind the History screen's resend, and the command line's
// --history behind a start or a hand-over.
void RegisterHomeEntries();
// What a start's command line asks for.
void OpenFromCommandLine(const Text& commandLine);
