#include "platform/pim/contact_import.h"

#include "platform/os/counted_text.h"
#include "platform/pim/contact_file.h"
#include "platform/pim/contacts_db.h"
#include "platform/pim/csv_import.h"
#include "platform/pim/csv_reader.h"
#include "platform/pim/vcard_reader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <utility>
#include <vector>

namespace {

Text Where(const Text& file, int line) {
    return line > 0 ? QStringLiteral("%1:%2").arg(file, QString::number(line)) : file;
}

bool IsVCard(const Text& file, const QByteArray& data) {
    const Text suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return true;
    const QByteArray head = CCsvReader::ToUtf8(data.left(512)).trimmed().left(11).toUpper();
    return head == "BEGIN:VCARD";
}

// The places of skipped rows that the summary names.
constexpr int kSkippedShown = 10;

} // namespace

HRESULT ImportContactFiles(CContactsDb& db, const QStringList& files, CImportResult* result,
                           Text* error, QStringList* warnings, std::vector<CEOID>* oids) {
    std::vector<CContactCard> cards;
    QStringList noted;
    QStringList skippedRows;
    int skippedCards = 0;
    int skippedValues = 0;
    auto fail = [&](HRESULT hr, const Text& why) {
        if (error)
            *error = why;
        return hr;
    };
    for (const Text& file : files) {
        QByteArray data;
        Text why;
        if (!ReadContactFile(file, &data, &why))
            return fail(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT), file + QStringLiteral(": ") + why);
        std::vector<CContactCard> fileCards;
        if (!IsVCard(file, data)) {
            CCsvContacts sheet;
            const HRESULT hr = ReadCsvContacts(data, file, &sheet, error);
            if (FAILED(hr))
                return hr;
            for (const int line : sheet.skippedLines)
                skippedRows.append(Where(file, line));
            fileCards = std::move(sheet.cards);
        } else {
            std::vector<CVCardError> fileWarnings;
            CVCardError problem;
            if (!CVCardReader::Parse(data, &fileCards, &problem, &fileWarnings))
                return fail(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
                            Where(file, problem.line) + QStringLiteral(": ") + problem.message);
            if (fileCards.empty() && fileWarnings.empty())
                return fail(
                    HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
                    file + QCoreApplication::translate("ContactImport", ": no vCard in this file"));
            for (const CVCardError& w : fileWarnings) {
                noted.append(Where(file, w.line) + QStringLiteral(": ") + w.message);
                ++(w.cardSkipped ? skippedCards : skippedValues);
            }
        }
        cards.insert(cards.end(), std::make_move_iterator(fileCards.begin()),
                     std::make_move_iterator(fileCards.end()));
    }
    // Only now, so that a refused file never leaves an empty database behind.
    if (!db.IsOpen()) {
        const HRESULT opened = db.Open();
        if (FAILED(opened))
            return fail(opened, db.LastError());
    }
    CImportResult counts;
    std::vector<CEOID> stored;
    const HRESULT hr = db.Import(cards, &counts, &stored);
    if (FAILED(hr))
        return fail(hr, db.LastError());
    counts.skipped += skippedCards;
    counts.skippedValues += skippedValues;
    counts.skippedRows = static_cast<int>(skippedRows.size());
    counts.skippedRowPlaces = skippedRows.mid(0, kSkippedShown);
    if (result)
        *result = counts;
    if (warnings)
        *warnings = std::move(noted);
    if (oids) {
        oids->clear();
        QSet<CEOID> seen;
        for (const CEOID oid : stored)
            if (oid != 0 && !seen.contains(oid)) {
                seen.insert(oid);
                oids->push_back(oid);
            }
    }
    return S_OK;
}

Text ImportSummary(const CImportResult& result) {
    Text summary = QCoreApplication::translate(
                       "ContactImport", "Imported %n contacts: %1 new, %2 updated, %3 unchanged",
                       nullptr, result.added + result.updated + result.unchanged)
                       .arg(result.added)
                       .arg(result.updated)
                       .arg(result.unchanged);
    if (result.skippedValues > 0 || result.skipped > 0)
        summary += QCoreApplication::translate("ContactImport",
                                               "; left out: %1 unreadable values, %2 cards")
                       .arg(result.skippedValues)
                       .arg(result.skipped);
    if (result.skippedRows > 0) {
        summary +=
            CountedText(
                "ContactImport", result.skippedRows,
                QT_TRANSLATE_NOOP("ContactImport", "; skipped 1 row without a number: %1"),
                QT_TRANSLATE_N_NOOP("ContactImport", "; skipped %n rows without a number: %1"))
                .arg(result.skippedRowPlaces.join(QStringLiteral(", ")));
        if (result.skippedRows > result.skippedRowPlaces.size())
            summary += QStringLiteral(", ...");
    }
    return summary;
}
