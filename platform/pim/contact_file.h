#pragma once

#include "platform/os/text.h"

#include <QByteArray>
#include <QtGlobal>

// The largest contacts file an import reads.
inline constexpr qint64 kMaxContactFileBytes = 64ll * 1024 * 1024;

// The bytes of a contacts file, refusing one over kMaxContactFileBytes before reading it;
// false, and why in words, when it cannot be had.
bool ReadContactFile(const Text& path, QByteArray* data, Text* why);
