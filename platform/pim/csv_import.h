#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"

#include <QByteArray>

#include <vector>

// The contacts of one CSV file, read but not stored.
struct CCsvContacts {
    std::vector<CContactCard> cards;
    std::vector<int> skippedLines; // rows without a number, by the line they begin on
    char delimiter = ',';
};

// Reads the contacts of a CSV file's bytes: the encoding (byte order mark, else UTF-8, else
// Windows-1252) and the delimiter (comma, semicolon or tab; a first line "sep=;" says it)
// are found, and the header row decides what each column holds. Fails with
// HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) when no header this reader knows is there, and
// with HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT) when a quoted value is never closed; error
// says why, naming the file and line.
HRESULT ReadCsvContacts(const QByteArray& bytes, const Text& file, CCsvContacts* contacts,
                        Text* error);
