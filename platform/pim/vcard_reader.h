#pragma once

#include "platform/pim/pim_types.h"

#include <QByteArray>

#include <vector>

// Where and why a vCard file could not be read.
struct CVCardError {
    int line = 0; // 0: the file as a whole
    Text message;
};

// Reads vCard 2.1, 3.0 and 4.0 files as phones and address books write them: folded lines,
// quoted-printable values, CHARSET, several cards per file. Only what contacts keep is
// taken: UID, the name (FN, else N, else ORG, else the first number) and every TEL with its
// types and label.
class CVCardReader {
public:
    static constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;
    static constexpr qsizetype kMaxLineBytes = 8 * 1024 * 1024;
    static constexpr int kMaxPhonesPerCard = 1000;

    // All cards of data, or false and nothing when any of it is damaged.
    static bool Parse(const QByteArray& data, std::vector<CContactCard>* cards, CVCardError* error);
    // Parse of a file, refusing files over kMaxFileBytes before reading them.
    static bool ReadFile(const Text& path, std::vector<CContactCard>* cards, CVCardError* error);
};
