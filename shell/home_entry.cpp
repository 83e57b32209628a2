#include "shell/home_entry.h"

#include "resources/ids.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::array<HomeEntry, kHomeEntryCount> kEntries{{
    {IDS_MESSAGE, 0, IDD_SEND_STATUS},
    {IDS_GROUPS, 1, IDD_GROUPS},
    {IDS_DRAFTS, 2, IDD_DRAFTS},
    {IDS_HISTORY, 3, IDD_HISTORY},
}};

// Built on the first call, so an opener can be set even while static objects elsewhere are still
// being constructed.
std::array<HomeEntryOpener, kHomeEntryCount>& Openers() {
    static std::array<HomeEntryOpener, kHomeEntryCount> openers;
    return openers;
}

} // namespace

const HomeEntry& HomeEntryAt(int row) {
    // A row outside the table, -1 included since it converts to a huge index, makes at() throw.
    return kEntries.at(static_cast<std::size_t>(row));
}

void SetHomeEntryOpener(int row, HomeEntryOpener opener) {
    if (row >= 0 && row < kHomeEntryCount)
        Openers()[static_cast<std::size_t>(row)] = std::move(opener);
}

bool OpenHomeEntry(int row, CDialog* owner) {
    if (row < 0 || row >= kHomeEntryCount)
        return false;
    // Copied: the screen may run long, and nothing may change the table under it.
    const HomeEntryOpener opener = Openers()[static_cast<std::size_t>(row)];
    if (!opener)
        return false;
    opener(owner);
    return true;
}
