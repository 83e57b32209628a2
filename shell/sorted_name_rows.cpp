#include "shell/sorted_name_rows.h"

#include "platform/ui/list_view.h"
#include "shell/list_form.h"

#include <QChar>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

using Row = CSortedNameRows::Row;

// What CompareRowTexts compares first, position by position, is each UTF-16 unit
// case-folded, a low surrogate after a high one as the folded code point of the pair. Those
// values written as UTF-8 (surrogates too) compare bytewise in the same order.
void AppendFolded(const Text& text, std::string* key) {
    char32_t last = 0;
    for (const QChar unit : text) {
        char32_t value = unit.unicode();
        if (value < 0x80) {
            key->push_back(static_cast<char>(value >= 'A' && value <= 'Z' ? value + 32 : value));
            last = value;
            continue;
        }
        if (QChar::isLowSurrogate(value) && QChar::isHighSurrogate(last))
            value = QChar::surrogateToUcs4(last, value);
        last = unit.unicode();
        value = QChar::toCaseFolded(value);
        if (value < 0x80) {
            key->push_back(static_cast<char>(value));
            continue;
        }
        if (value < 0x800) {
            key->push_back(static_cast<char>(0xC0 | value >> 6));
        } else {
            if (value < 0x10000) {
                key->push_back(static_cast<char>(0xE0 | value >> 12));
            } else {
                key->push_back(static_cast<char>(0xF0 | value >> 18));
                key->push_back(static_cast<char>(0x80 | (value >> 12 & 0x3F)));
            }
            key->push_back(static_cast<char>(0x80 | (value >> 6 & 0x3F)));
        }
        key->push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

// A row's place in the sort: the first bytes of its key, big-endian and padded with zeros,
// settle most comparisons without reading the rest.
struct SortKey {
    std::uint64_t head[2] = {0, 0};
    std::size_t begin = 0;
    std::size_t size = 0;
    std::size_t row = 0;
};

// Sorts as a stable sort with CompareRowTexts does. Every name is folded once, not at each of
// the n log n comparisons: that folding was most of the time of a long list.
void SortByName(std::vector<Row>& rows) {
    std::string folded;
    std::vector<SortKey> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SortKey& key = keys[i];
        key.begin = folded.size();
        AppendFolded(rows[i].name, &folded);
        key.size = folded.size() - key.begin;
        key.row = i;
        for (std::size_t b = 0; b < 16; ++b)
            key.head[b / 8] =
                key.head[b / 8] << 8 |
                (b < key.size ? static_cast<unsigned char>(folded[key.begin + b]) : 0u);
    }
    const char* const bytes = folded.data();
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        const int common = std::memcmp(bytes + a.begin, bytes + b.begin, std::min(a.size, b.size));
        if (common != 0)
            return common < 0;
        if (a.size != b.size)
            return a.size < b.size;
        const int exact = rows[a.row].name.compare(rows[b.row].name, Qt::CaseSensitive);
        return exact != 0 ? exact < 0 : a.row < b.row;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(rows[key.row]));
    rows = std::move(sorted);
}

} // namespace

CSortedNameRows::CSortedNameRows(Text everyRowSecond)
    : m_everyRowSecond(std::move(everyRowSecond)) {}

CSortedNameRows::~CSortedNameRows() {
    Detach();
}

void CSortedNameRows::Attach(CListView* list) {
    Detach();
    m_list = list;
    if (!m_list)
        return;
    m_list->SetOwnerData(this);
    Recount(0);
}

void CSortedNameRows::Detach() {
    if (m_list)
        m_list->SetOwnerData(nullptr);
    m_list = nullptr;
}

int CSortedNameRows::Assign(std::vector<Row> rows) {
    const Text lastName = rows.empty() ? Text() : rows.back().name;
    SortByName(rows);
    m_rows = std::move(rows);
    Recount(0);
    // The last one given sorts behind every equal name.
    return m_rows.empty() ? -1 : UpperBound(lastName) - 1;
}

int CSortedNameRows::UpperBound(const Text& name) const {
    const auto at =
        std::upper_bound(m_rows.begin(), m_rows.end(), name, [](const Text& text, const Row& row) {
            return CompareRowTexts(text, row.name) < 0;
        });
    return static_cast<int>(at - m_rows.begin());
}

int CSortedNameRows::Insert(std::int32_t id, const Text& name) {
    const int row = UpperBound(name);
    m_rows.insert(m_rows.begin() + row, Row{id, name, Text()});
    Recount(row);
    return row;
}

void CSortedNameRows::Remove(int row) {
    if (!IsRow(row))
        return;
    m_rows.erase(m_rows.begin() + row);
    Recount(row);
    if (Count() > 0)
        SelectListRow(m_list, row < Count() ? row : Count() - 1);
}

void CSortedNameRows::Clear() {
    m_rows.clear();
    Recount(0);
}

void CSortedNameRows::SetName(int row, const Text& name) {
    if (!IsRow(row))
        return;
    m_rows[static_cast<std::size_t>(row)].name = name;
    Repaint(row, row);
}

void CSortedNameRows::SetSecond(int row, const Text& text) {
    if (IsRow(row))
        m_rows[static_cast<std::size_t>(row)].second = text;
}

void CSortedNameRows::Repaint(int first, int last) {
    if (m_list)
        m_list->RedrawItems(first, last);
}

std::int32_t CSortedNameRows::Id(int row) const {
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].id : 0;
}

Text CSortedNameRows::RowText(int row, int column) {
    if (!IsRow(row))
        return {};
    const Row& at = m_rows[static_cast<std::size_t>(row)];
    if (column == 0)
        return at.name;
    if (column == 1)
        return m_everyRowSecond.isEmpty() ? at.second : m_everyRowSecond;
    return {};
}

std::intptr_t CSortedNameRows::RowData(int row) {
    return Id(row);
}

void CSortedNameRows::Recount(int firstChanged) {
    if (!m_list)
        return;
    // Rows from the change on moved by one or more: they are painted again.
    m_list->SetItemCount(Count());
    if (firstChanged < Count())
        m_list->RedrawItems(firstChanged, Count() - 1);
}
