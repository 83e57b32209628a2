#pragma once

#include "platform/os/text.h"

#include <cstdint>

class CImageList;
class CListView;

// The list form the drafts, groups, members and recipient lists share: full-row selection,
// one image for every row, the text column and, for browse lists, a right-aligned marker
// column showing ">".
inline const Text kListMarker = QStringLiteral(">");

// Makes the image list of one icon at size x size, attaches it and inserts the columns,
// each as wide as the list; the screen's column rule corrects the widths later.
void SetUpListForm(CListView* list, CImageList* images, int iconId, int iconSize,
                   bool markerColumn);
// Selects and focuses the row and scrolls it into view.
void SelectListRow(CListView* list, int row);
// Removes the row; the row now at its place, or the last one, becomes the selected one.
void RemoveListRow(CListView* list, int row);
// The text column takes 0.85 of the width and the marker column what is left, both in
// single precision; without a marker column the text takes the whole width.
void ResizeMarkerColumns(CListView* list, bool markerColumn);
// The row data of the selected row, or 0 when no row is selected.
std::int32_t SelectedRowId(const CListView* list);
