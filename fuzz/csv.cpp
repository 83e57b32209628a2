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
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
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
