#include "send/send_later.h"

#include "send/recipient_list.h"
#include "send/scheduled_info_dlg.h"
#include "send/send_later_dlg.h"
#include "send/send_later_keeper.h"
#include "shell/send_time.h"

#include <QStringList>

bool ChooseSendTime(CDialog* /*owner*/, std::int64_t* sendAt) {
    CSendLaterDlg later;
    later.m_onlyWhileRunning = !CSendLaterKeeper::Instance().TimerAnswers();
    if (later.DoModal(nullptr) != IDOK)
        return false;
    *sendAt = later.m_sendAt;
    return true;
}

void ShowScheduled(std::int64_t sendAt, const Text& recipientNames) {
    CSendLaterKeeper& keeper = CSendLaterKeeper::Instance();
    keeper.Scheduled();
    CScheduledInfoDlg info;
    info.m_when = CSendTime::Shown(sendAt);
    info.m_recipients = recipientNames;
    info.m_onlyWhileRunning = keeper.OwnWaitUntil() != 0;
    info.DoModal(nullptr);
}

Text RecipientNames(const RecipientList& recipients) {
    QStringList names;
    const AddressList* list = recipients.List();
    for (std::uint32_t i = 0; list && i < list->cEntries; ++i) {
        Text name;
        Text number;
        for (std::uint32_t v = 0; v < list->aEntries[i].cValues; ++v) {
            const PropValue& value = list->aEntries[i].rgPropVals[v];
            if (value.ulPropTag == PR_DISPLAY_NAME_W && value.Value.lpszW)
                name = Text::fromUtf16(value.Value.lpszW);
            else if (value.ulPropTag == PR_EMAIL_ADDRESS_W && value.Value.lpszW)
                number = Text::fromUtf16(value.Value.lpszW);
        }
        names << (name.trimmed().isEmpty() ? number : name);
    }
    return names.join(QStringLiteral(", "));
}
