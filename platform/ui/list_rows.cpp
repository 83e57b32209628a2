#include "platform/ui/list_rows.h"

int IListRows::FindRow(const Text& prefix, int start, int count) {
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (RowText(row, 0).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
