#include "history/share_columns.h"

#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"

#include <cstddef>

void InsertShareColumns(CListView* list, const std::vector<double>& shares) {
    if (!list)
        return;
    for (int column = list->ColumnCount(); column < static_cast<int>(shares.size()); ++column)
        list->InsertColumn(column, LVCFMT_LEFT, 0);
    ResizeShareColumns(list, shares);
}

void ResizeShareColumns(CListView* list, const std::vector<double>& shares) {
    if (!list)
        return;
    const double width = list->ClientWidth();
    for (std::size_t column = 0; column < shares.size(); ++column)
        list->SetColumnWidth(static_cast<int>(column), static_cast<int>(width * shares[column]));
}
