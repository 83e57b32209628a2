#include "app/home_entries.h"

#include "drafts/drafts_dlg.h"
#include "groups/groups_dlg.h"
#include "send/send_status_dlg.h"
#include "shell/home_entry.h"

void RegisterHomeEntries() {
    SetHomeEntryOpener(0, [](CDialog* owner) {
        CSendStatusDlg composer;
        composer.DoModal(owner);
    });
    SetHomeEntryOpener(1, [](CDialog* owner) {
        CGroupsDlg groups;
        groups.DoModal(owner);
    });
    SetHomeEntryOpener(2, [](CDialog* owner) {
        CDraftsDlg drafts;
        drafts.DoModal(owner);
    });
}
