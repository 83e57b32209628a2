#include "shell/sorted_name_rows.h"

#include "platform/ui/list_view.h"
#include "shell/list_form.h"

#include <algorithm>
#include <utility>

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
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return CompareRowTexts(a.name, b.name) < 0;
    });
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
