#include "history/recipient_rows.h"

#include "history/history_text.h"

#include <cstddef>

Text CRecipientRows::RowText(int row, int column) {
    if (row < 0 || row >= Count() || column < 0 || column >= 3)
        return {};
    return RecipientRow(m_recipients[static_cast<std::size_t>(row)]).columns[column];
}

std::intptr_t CRecipientRows::RowData(int row) {
    return row < 0 || row >= Count() ? 0
                                     : m_recipients[static_cast<std::size_t>(row)].record.position;
}

Text CRecipientRows::RowAccessibleName(int row) {
    if (row < 0 || row >= Count())
        return {};
    return RecipientRow(m_recipients[static_cast<std::size_t>(row)]).accessibleName;
}
