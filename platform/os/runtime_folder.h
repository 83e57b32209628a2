#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

// The folder for this user's live objects of the running instances (lock files, sockets):
// $XDG_RUNTIME_DIR when it is a directory of this user (created 0700 when missing), else
// /tmp/velotext-<uid>, which must be this user's own directory and is kept at 0700.
// An empty result, with the reason in `error`, when neither can be had.
Text RuntimeFolder(Win32Error* error = nullptr);

// Whether `name` can name an object in the runtime folder: not empty, no '/', no NUL,
// not "." or "..", and short enough for a file name with `suffix` appended.
bool IsValidRuntimeObjectName(const Text& name, const char* suffix);
