/*
 * Reads the texts, ids and selection of a list view into plain values in row order, so that a test
 * can compare a whole list at once.
 */
#pragma once

#include "platform/os/text.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"

#include <cstdint>
#include <vector>

// What a list shows, row by row, for comparing in tests.

inline std::vector<Text> ListRows(const CListView* list, int column = 0) {
    std::vector<Text> rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows.push_back(list->GetItemText(row, column));
    return rows;
}

// An empty list gives an empty vector; the item data is narrowed to the 32 bits of a record id.
inline std::vector<std::int32_t> ListRowIds(const CListView* list) {
    std::vector<std::int32_t> ids;
    for (int row = 0; row < list->GetItemCount(); ++row)
        ids.push_back(static_cast<std::int32_t>(list->GetItemData(row)));
    return ids;
}

// Counts the selected state row by row, whichever row has the focus.
inline int SelectedRowCount(const CListView* list) {
    int selected = 0;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemState(row, LVIS_SELECTED))
            ++selected;
    return selected;
}
