#pragma once

#include "platform/os/text.h"

#include <QDateTime>

// The name the SMS daemon gives a part it received:
// IN<yyyyMMdd>_<hhmmss>_<serial>_<sender>_<part>.<ext>, with the part's own network time.
struct GammuInboxName {
    QDateTime time; // as the name has it, local time; invalid when the name's date is not one
    int serial = 0; // tells messages of one sender in the same second apart
    Text sender;    // as the daemon wrote it (characters a file name cannot hold are '_')
    int part = 0;   // from 0
    Text extension; // "txt", or "bin" for 8-bit data

    // False for a name of another shape.
    static bool Parse(const Text& fileName, GammuInboxName* name);
};
