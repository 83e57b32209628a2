#pragma once

#include "platform/pim/pim_types.h"

#include <QByteArray>

#include <vector>

// Writes contacts as a UTF-8 CSV file (with byte order mark, so that spreadsheets take it for
// UTF-8) whose header the CSV import reads back to the same contacts: "Name", "First Name",
// "Last Name", then "Phone N - Label", "Phone N - Value" and "Phone N - Types" for as many numbers
// as a contact has, then "UID". Every value is quoted; lines end in CR LF.
class CCsvWriter {
public:
    static QByteArray Write(const std::vector<CContact>& contacts);
};
