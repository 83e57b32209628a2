#pragma once

#include "platform/pim/pim_types.h"

#include <QByteArray>

#include <vector>

// Writes contacts as vCard 3.0 (UTF-8, CRLF, lines folded at 75 octets), which every
// address book reads: UID, name, and every number with its types and its own label, so that
// importing the file again finds the same contacts and changes nothing.
class CVCardWriter {
public:
    static QByteArray Write(const std::vector<CContact>& contacts);
};
