#pragma once

#include "platform/os/text.h"

#include <QByteArray>

// The text of one part as the SMS daemon wrote it. InboxFormat = unicode gives a byte-order
// mark and UTF-16 big-endian; the daemon writes the length of the text as its locale counts
// it, so NUL units and stray bytes may follow: the text ends at the first NUL. Other files
// (InboxFormat = standard) hold the daemon's locale's bytes, read as UTF-8. What is not valid
// becomes U+FFFD; nothing else is changed.
class CGammuInboxFile {
public:
    static Text Decode(const QByteArray& content);
};
