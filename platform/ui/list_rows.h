#pragma once

#include "platform/os/text.h"

#include <cstdint>

// The owner of an owner-data list: it keeps the rows and answers for the ones the list
// paints, reads out or searches, one row at a time, when they are asked for. Answers must be
// cheap and must not change the list; a row outside the count is never asked for.
class IListRows {
public:
    virtual ~IListRows() = default;

    virtual Text RowText(int row, int column) = 0;
    // The row's image in the list's image list; -1 for none.
    virtual int RowImage(int /*row*/) { return 0; }
    virtual std::intptr_t RowData(int row) { return row; }
    // What a screen reader says for the row; empty says its first column's text.
    virtual Text RowAccessibleName(int /*row*/) { return {}; }
    // Type-to-find: the first row from `start` on, going round, whose first column begins
    // with `prefix` (case folded); -1 for none. The plain walk suits a few thousand rows.
    virtual int FindRow(const Text& prefix, int start, int count);
};
