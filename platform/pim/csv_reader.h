#pragma once

#include "platform/os/text.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// One record of a CSV file: its fields and the line it begins on (1 for the first).
struct CCsvRecord {
    int line = 0;
    QStringList fields;
};

// How the bytes of a file were read.
enum class CCsvEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1252 };

// Reads CSV as spreadsheets and address books write it (RFC 4180 quoting, with commas, line
// breaks and doubled quotes inside quotes), through libcsv.
class CCsvReader {
public:
    // The text of a file as UTF-8: a byte order mark says UTF-8 or UTF-16 (either order);
    // without one, bytes that are not valid UTF-8 are Windows-1252. The mark is dropped.
    static QByteArray ToUtf8(const QByteArray& bytes, CCsvEncoding* encoding = nullptr);

    // The records of utf8 split at delimiter, without the blank lines. Fails when a quoted
    // value is never closed, and then badLine is the line it opens on. With a limit, stops
    // after that many records.
    static bool Split(const QByteArray& utf8, char delimiter, std::vector<CCsvRecord>* records,
                      int* badLine, int limit = -1);

    static const char* EncodingName(CCsvEncoding encoding);
};
