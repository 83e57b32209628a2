#include "platform/pim/vcard_reader.h"
#include "platform/pim/vcard_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// Any input either fails cleanly or gives cards that survive a write and a second read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<CContactCard> cards;
    CVCardError error;
    if (!CVCardReader::Parse(input, &cards, &error)) {
        // A refused input must come with a message; a failure without one counts as a bug.
        if (error.message.isEmpty())
            std::abort();
        return 0;
    }
    std::vector<CContact> contacts;
    for (const CContactCard& card : cards) {
        CContact c;
        c.uid = card.uid;
        c.name = card.name;
        for (const CCardPhone& p : card.phones)
            c.phones.push_back({0, p.number, p.label, p.types});
        contacts.push_back(std::move(c));
    }
    std::vector<CContactCard> again;
    // The second parse must succeed and give as many cards as the first. Only the number is
    // compared, not the fields.
    if (!CVCardReader::Parse(CVCardWriter::Write(contacts), &again, &error) ||
        again.size() != cards.size())
        std::abort();
    return 0;
}
