#include "app/home_entries.h"

#include "drafts/drafts_dlg.h"
#include "groups/groups_dlg.h"
#include "history/history_command.h"
#include "history/history_dlg.h"
#include "history/outbox_path.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "resources/ids.h"
#include "send/outbox_queue.h"
#include "send/send_status_dlg.h"
#include "shell/command_line.h"
#include "shell/home_entry.h"

#include <vector>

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
    SetHomeEntryOpener(3, [](CDialog* owner) {
        CHistoryDlg history;
        history.DoModal(owner);
    });
    // A message sent again from the history goes the way of a Send.
    SetQueueToOutbox(&QueueAndStartMessaging);
    SetCommandLineHandler(&OpenFromCommandLine);
}

void OpenFromCommandLine(const Text& commandLine) {
    const QStringList words = commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.contains(kRepliesOption))
        ShowLatestReplies();
    else if (words.contains(kHistoryOption))
        ShowHistoryScreen();
}
