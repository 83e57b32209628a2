#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

// Reads a settings file whole, only when it is a regular file of at most kLimit bytes: a FIFO,
// a device or a huge file is refused without waiting on it. ERROR_FILE_NOT_FOUND when nothing
// is at path; other failures say why in *error.
class CSettingsFile {
public:
    static constexpr qsizetype kLimit = 64 * 1024;

    static HRESULT Read(const Text& path, QByteArray* content, Text* error);
};
