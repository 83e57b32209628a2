#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

// What to start. These are known, each found beside the running executable, else on the PATH
// (absolute entries only): the file "tmail.exe" with the verb "Open" starts the messaging
// application `tmail --watch`, with the verb "Receive" `tmail --receive` (replies only); the
// file "velotext.exe" with the verb "History" starts `velotext --history`, which opens the
// History screen (in the instance that runs, if one does), with the verb "Replies"
// `velotext --replies`, which opens the message that got the latest reply.
struct ShellExecuteInfo {
    Text verb;
    Text file;
    Text parameters; // must be empty: nothing from outside reaches the program
    Text directory;  // must be empty
    int show = 0;
};

// Starts the program detached in a session of its own, with no arguments from outside (only
// its own fixed one) and no shell, and
// returns once it runs; it is never waited for. False, with the reason in `lastError`, when
// the file or verb is unknown (ERROR_NO_ASSOCIATION), the program is not found
// (ERROR_FILE_NOT_FOUND), parameters or a directory are given (ERROR_INVALID_PARAMETER) or
// it could not be started. `processId`, when given, gets the started program's id, as
// SEE_MASK_NOCLOSEPROCESS gives its handle.
bool ShellExecuteEx(const ShellExecuteInfo& info, Win32Error* lastError = nullptr,
                    int* processId = nullptr);
// Whether the program of that id still runs.
bool IsProcessRunning(int processId);
