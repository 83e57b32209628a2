#include "platform/pim/csv_import.h"
#include "platform/pim/csv_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// Any bytes either are refused with a reason, or give contacts that each have a number and
// that come back the same through the CSV export and a second read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte puts a known header before the rest, so that rows get read at all; the
    // bare bytes try the encoding, delimiter and header detection.
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    QByteArray input;
    switch (data[0] % 4) {
    case 0:
        input = rest;
        break;
    case 1:
        input = "Name,Mobile,Phone 1 - Type,Phone 1 - Value,UID\r\n" + rest;
        break;
    case 2:
        input = "Vorname;Name;Handy;Telefon privat\n" + rest;
        break;
    default: {
        const Text text =
            QStringLiteral("First Name\tLast Name\tMobile\tPhone\n") + Text::fromLatin1(rest);
        input = QByteArray("\xFF\xFE") +
                QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        break;
    }
    }
    CCsvContacts sheet;
    Text error;
    if (FAILED(ReadCsvContacts(input, QStringLiteral("fuzz.csv"), &sheet, &error))) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    int lastLine = 1;
    for (const int line : sheet.skippedLines) {
        if (line <= lastLine)
            std::abort();
        lastLine = line;
    }
    std::vector<CContact> contacts;
    for (const CContactCard& card : sheet.cards) {
        if (card.phones.empty() || card.line < 2)
            std::abort();
        CContact c;
        c.uid = card.uid;
        c.name = card.name;
        c.givenName = card.givenName;
        c.familyName = card.familyName;
        for (const CCardPhone& p : card.phones)
            c.phones.push_back({0, p.number, p.label, p.types});
        contacts.push_back(std::move(c));
    }
    CCsvContacts again;
    if (FAILED(ReadCsvContacts(CCsvWriter::Write(contacts), QStringLiteral("export.csv"), &again,
                               &error)) ||
        again.cards.size() != sheet.cards.size() || !again.skippedLines.empty())
        std::abort();
    for (std::size_t i = 0; i < again.cards.size(); ++i) {
        const CContactCard& a = sheet.cards[i];
        const CContactCard& b = again.cards[i];
        if (a.name != b.name || a.uid != b.uid || a.givenName != b.givenName ||
            a.familyName != b.familyName || a.phones.size() != b.phones.size())
            std::abort();
        for (std::size_t p = 0; p < a.phones.size(); ++p)
            if (a.phones[p].number != b.phones[p].number || a.phones[p].types != b.phones[p].types)
                std::abort();
    }
    return 0;
}
