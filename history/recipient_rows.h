#pragma once

#include "platform/messaging/store/message_history_db.h"
#include "platform/ui/list_rows.h"

#include <vector>

// The rows of a message's recipients as its list asks for them: put into words only when
// shown, so that a message to thousands opens as fast as one to a few.
class CRecipientRows : public IListRows {
public:
    std::vector<HistoryRecipient>& Recipients() { return m_recipients; }
    int Count() const { return static_cast<int>(m_recipients.size()); }

    Text RowText(int row, int column) override;
    std::intptr_t RowData(int row) override;
    Text RowAccessibleName(int row) override;

private:
    std::vector<HistoryRecipient> m_recipients;
};
