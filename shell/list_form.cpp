/*
 * Gives several list screens the same look and selection behaviour. SetUpListForm runs first and
 * makes the columns whose widths ResizeMarkerColumns later changes, so both need the same
 * markerColumn value. SelectListRow is also the last step of RemoveListRow, which keeps a row
 * selected while the list has any.
 */
#include "shell/list_form.h"

#include "platform/ui/dialog.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "shell/column_widths.h"

namespace {

constexpr std::uint32_t kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

} // namespace

void SetUpListForm(CListView* list, CImageList* images, int iconId, int iconSize,
                   bool markerColumn) {
    const IResourceModule* resources = CDialog::ResourceModule();
    *images = CImageList(iconSize, iconSize, ILC_COLORDDB | ILC_MASK, 2, 0);
    // Done before the test for a list, so the caller's image list is rebuilt even when there is no
    // control.
    images->AddIcon(resources ? resources->Icon(iconId) : QIcon());
    if (!list)
        return;
    list->SetExtendedListViewStyle(LVS_EX_FULLROWSELECT);
    list->SetImageList(*images);
    const int width = list->ClientWidth();
    list->InsertColumn(0, LVCFMT_LEFT, width);
    if (markerColumn)
        list->InsertColumn(1, LVCFMT_RIGHT, width);
}

void SelectListRow(CListView* list, int row) {
    // Scrolling depends on the state change succeeding.
    if (list && list->SetItemState(row, kSelectedAndFocused, kSelectedAndFocused))
        list->EnsureVisible(row, false);
}

void RemoveListRow(CListView* list, int row) {
    if (!list || !list->DeleteItem(row))
        return;
    const int remaining = list->GetItemCount();
    // Removing row 2 of 3 leaves 2 rows, so row 1 is selected; removing row 0 selects the new row
    // 0.
    if (remaining > 0)
        SelectListRow(list, row < remaining ? row : remaining - 1);
}

void ResizeMarkerColumns(CListView* list, bool markerColumn) {
    if (!list)
        return;
    const int width = list->ClientWidth();
    if (!markerColumn) {
        list->SetColumnWidth(0, width);
        return;
    }
    // Both products are cut to whole pixels: a width of 100 gives 85 and 14.
    list->SetColumnWidth(0, TextColumnWidth(width));
    list->SetColumnWidth(1, MarkerColumnWidth(width));
}

std::int32_t SelectedRowId(const CListView* list) {
    const int selected = list ? list->GetSelectedIndex() : -1;
    // A selected row whose data is 0 looks the same as no selection, so ids stored in rows must
    // not be 0.
    return selected < 0 ? 0 : static_cast<std::int32_t>(list->GetItemData(selected));
}
