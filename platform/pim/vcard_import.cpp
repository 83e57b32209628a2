#include "platform/pim/vcard_import.h"

#include "platform/pim/contacts_db.h"
#include "platform/pim/vcard_reader.h"

#include <utility>
#include <vector>

namespace {

Text Where(const Text& file, int line) {
    return line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
}

} // namespace

HRESULT ImportVCardFiles(CContactsDb& db, const QStringList& files, CImportResult* result,
                         Text* error, QStringList* warnings) {
    std::vector<CContactCard> cards;
    QStringList noted;
    int skippedCards = 0;
    int skippedValues = 0;
    for (const Text& file : files) {
        std::vector<CContactCard> fileCards;
        std::vector<CVCardError> fileWarnings;
        CVCardError problem;
        if (!CVCardReader::ReadFile(file, &fileCards, &problem, &fileWarnings)) {
            if (error)
                *error = Where(file, problem.line) + QStringLiteral(": ") + problem.message;
            return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
        }
        // A file with warnings but no usable card is let through: the reader warns only after it
        // has met a BEGIN:VCARD, so the file is a vCard and its losses are reported.
        if (fileCards.empty() && fileWarnings.empty()) {
            if (error)
                *error = file + QStringLiteral(": no vCard in this file");
            return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
        }
        for (const CVCardError& w : fileWarnings) {
            noted.append(Where(file, w.line) + QStringLiteral(": ") + w.message);
            // Each warning raises exactly one of the two counters, depending on whether it cost a
            // whole card or a single value.
            ++(w.cardSkipped ? skippedCards : skippedValues);
        }
        cards.insert(cards.end(), std::make_move_iterator(fileCards.begin()),
                     std::make_move_iterator(fileCards.end()));
    }
    // Only now, so that a refused file never leaves an empty database behind.
    if (!db.IsOpen()) {
        const HRESULT opened = db.Open();
        if (FAILED(opened)) {
            if (error)
                *error = db.LastError();
            return opened;
        }
    }
    CImportResult counts;
    const HRESULT hr = db.Import(cards, &counts);
    if (FAILED(hr)) {
        if (error)
            *error = db.LastError();
        return hr;
    }
    // The reader's losses are added to whatever Import itself counted as skipped.
    counts.skipped += skippedCards;
    counts.skippedValues += skippedValues;
    if (result)
        *result = counts;
    if (warnings)
        *warnings = std::move(noted);
    return S_OK;
}

Text ImportSummary(const CImportResult& result) {
    // The total covers the cards that reached the database, unchanged ones included; cards left
    // out are named separately below.
    Text summary = QStringLiteral("Imported %1 contacts: %2 new, %3 updated, %4 unchanged")
                       .arg(result.added + result.updated + result.unchanged)
                       .arg(result.added)
                       .arg(result.updated)
                       .arg(result.unchanged);
    if (result.skippedValues > 0 || result.skipped > 0)
        summary += QStringLiteral("; left out: %1 unreadable values, %2 cards")
                       .arg(result.skippedValues)
                       .arg(result.skipped);
    return summary;
}
