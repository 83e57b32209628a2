#pragma once

#include "platform/pim/pim_types.h"

#include <QByteArray>

#include <vector>

// Writes contacts as vCard 3.0 (UTF-8, CRLF, lines folded at 75 octets), which every
// address book reads.
class CVCardWriter {
public:
    static QByteArray Write(const std::vector<CContact>& contacts);
};
