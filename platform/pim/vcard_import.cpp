#include "platform/pim/vcard_import.h"

#include "platform/pim/contacts_db.h"
#include "platform/pim/vcard_reader.h"

HRESULT ImportVCardFiles(CContactsDb& db, const QStringList& files, CImportResult* result,
                         Text* error) {
    std::vector<CContactCard> cards;
    for (const Text& file : files) {
        std::vector<CContactCard> fileCards;
        CVCardError problem;
        if (!CVCardReader::ReadFile(file, &fileCards, &problem)) {
            if (error)
                *error = (problem.line > 0 ? QStringLiteral("%1:%2").arg(file).arg(problem.line)
                                           : file) +
                         QStringLiteral(": ") + problem.message;
            return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
        }
        if (fileCards.empty()) {
            if (error)
                *error = file + QStringLiteral(": no vCard in this file");
            return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
        }
        cards.insert(cards.end(), std::make_move_iterator(fileCards.begin()),
                     std::make_move_iterator(fileCards.end()));
    }
    const HRESULT hr = db.Import(cards, result);
    if (FAILED(hr) && error)
        *error = db.LastError();
    return hr;
}
