#pragma once

#include "platform/pim/pim_types.h"

#include <QByteArray>

#include <vector>

// Where and why a vCard file, a card or a value could not be read.
struct CVCardError {
    int line = 0; // 0: the file as a whole
    Text message;
    bool cardSkipped = false; // a warning that left out a whole card, not one value
};

// Reads vCard 2.1, 3.0 and 4.0 files as phones and address books write them: folded lines,
// quoted-printable values, CHARSET, several cards per file. Only what contacts keep is
// taken: UID, the name (FN, else N, else ORG, else the first number) and every TEL with its
// types and label.
//
// One damaged value does not cost the file: a value that cannot be read is left out with a
// warning naming its line, a card that cannot be read at all (cut off, or with neither name
// nor number left) is left out with a warning, and the rest is read.
class CVCardReader {
public:
    static constexpr qsizetype kMaxLineBytes = 8 * 1024 * 1024;
    static constexpr int kMaxPhonesPerCard = 1000;

    // The cards of data; false and nothing only when data is no vCard text at all.
    static bool Parse(const QByteArray& data, std::vector<CContactCard>* cards, CVCardError* error,
                      std::vector<CVCardError>* warnings = nullptr);
    // Parse of a file, refusing files over kMaxContactFileBytes before reading them.
    static bool ReadFile(const Text& path, std::vector<CContactCard>* cards, CVCardError* error,
                         std::vector<CVCardError>* warnings = nullptr);
};
