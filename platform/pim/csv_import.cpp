#include "platform/pim/csv_import.h"

#include "platform/pim/csv_columns.h"
#include "platform/pim/csv_reader.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr char kDelimiters[3] = {',', ';', '\t'};

// An explicit "sep=X" first line, as spreadsheets write and read it; 0 when there is none.
char SeparatorLine(QByteArray* utf8) {
    if (!utf8->startsWith("sep=") || utf8->size() < 5)
        return 0;
    const char sep = utf8->at(4);
    if (sep == '"' || sep == '\r' || sep == '\n' || sep == ' ')
        return 0;
    qsizetype end = 5;
    while (end < utf8->size() && utf8->at(end) == '\r')
        ++end;
    if (end < utf8->size() && utf8->at(end) != '\n')
        return 0;
    // The line stays as a blank one, so that line numbers still count it.
    utf8->replace(0, end, QByteArray());
    return sep;
}

} // namespace

HRESULT ReadCsvContacts(const QByteArray& bytes, const Text& file, CCsvContacts* contacts,
                        Text* error) {
    *contacts = CCsvContacts();
    QByteArray utf8 = CCsvReader::ToUtf8(bytes);
    const char told = SeparatorLine(&utf8);
    auto fail = [&](HRESULT hr, int line, const Text& why) {
        if (error)
            *error = (line > 0 ? QStringLiteral("%1:%2: ").arg(file, QString::number(line))
                               : file + QStringLiteral(": ")) +
                     why;
        return hr;
    };

    // The header decides the delimiter: the one under which it names the most known columns.
    char delimiter = 0;
    CCsvColumns columns;
    int best = 0;
    int headerLine = 0;
    int unclosedLine = 0;
    Text firstLine;
    const QByteArray candidates = told ? QByteArray(1, told) : QByteArray(kDelimiters, 3);
    for (const char d : candidates) {
        std::vector<CCsvRecord> head;
        int bad = 0;
        if (!CCsvReader::Split(utf8, d, &head, &bad, 1) && head.empty())
            unclosedLine = bad;
        if (head.empty())
            continue;
        headerLine = head.front().line;
        firstLine = head.front().fields.join(QLatin1Char(d));
        CCsvColumns learnt;
        if (learnt.Learn(head.front().fields) && learnt.KnownCount() > best) {
            best = learnt.KnownCount();
            delimiter = d;
            columns = learnt;
        }
    }
    if (headerLine == 0 && unclosedLine > 0)
        return fail(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT), unclosedLine,
                    QCoreApplication::translate(
                        "ContactImport", "a quoted value begun on this line is never closed"));
    if (headerLine == 0)
        return fail(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED), 0,
                    QCoreApplication::translate(
                        "ContactImport", "the file is empty: no header row and no contacts"));
    if (delimiter == 0)
        return fail(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED), headerLine,
                    QCoreApplication::translate(
                        "ContactImport", "no header row naming a column of phone numbers (such "
                                         "as Phone, Mobile, Telefon, Handy, Téléphone, "
                                         "Portable, Teléfono, Móvil): \"%1\"; nothing is "
                                         "guessed")
                        .arg(firstLine.left(80)));

    std::vector<CCsvRecord> records;
    int bad = 0;
    if (!CCsvReader::Split(utf8, delimiter, &records, &bad))
        return fail(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT), bad,
                    QCoreApplication::translate(
                        "ContactImport", "a quoted value begun on this line is never closed"));
    contacts->delimiter = delimiter;
    contacts->cards.reserve(records.size());
    for (std::size_t i = 1; i < records.size(); ++i) {
        CContactCard card = columns.Card(records[i].fields);
        card.line = records[i].line;
        if (card.phones.empty()) {
            contacts->skippedLines.push_back(records[i].line);
            continue;
        }
        contacts->cards.push_back(std::move(card));
    }
    return S_OK;
}
