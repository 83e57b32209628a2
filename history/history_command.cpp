#include "history/history_command.h"

#include "history/history_dlg.h"
#include "history/history_message_dlg.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"

#include <functional>
#include <vector>

namespace {

// Ends every screen over `screen` (message boxes too), the top one first; their modal loops
// return in turn.
void BringForward(const CDialog* screen) {
    const std::vector<IScreen*> screens = CDeviceWindow::Instance().Screens<IScreen>();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (*it == static_cast<const IScreen*>(screen))
            break;
        const auto* dialog = dynamic_cast<const CDialog*>(*it);
        if (!dialog || !dialog->IsEnded())
            (*it)->EndDialog(IDCANCEL);
    }
}

template <class Screen> Screen* OpenScreen(const std::function<bool(Screen*)>& wanted) {
    for (Screen* screen : CDeviceWindow::Instance().Screens<Screen>())
        if (!screen->IsEnded() && wanted(screen))
            return screen;
    return nullptr;
}

} // namespace

void ShowHistoryScreen() {
    if (CHistoryDlg* open = OpenScreen<CHistoryDlg>([](CHistoryDlg*) { return true; })) {
        BringForward(open);
        return;
    }
    CHistoryDlg history;
    history.DoModal(nullptr);
}

void ShowLatestReplies() {
    std::int64_t id = 0;
    {
        CMessageHistoryDb db;
        if (SUCCEEDED(db.Open(CMessagesDb::DefaultPath())))
            db.LatestRepliedMessage(&id);
    }
    if (id == 0) {
        ShowHistoryScreen();
        return;
    }
    if (CHistoryMessageDlg* open = OpenScreen<CHistoryMessageDlg>(
            [id](CHistoryMessageDlg* screen) { return screen->m_messageId == id; })) {
        BringForward(open);
        return;
    }
    // Over the History where one is open, so that X leads back to it.
    if (CHistoryDlg* history = OpenScreen<CHistoryDlg>([](CHistoryDlg*) { return true; }))
        BringForward(history);
    CHistoryMessageDlg message;
    message.m_messageId = id;
    message.DoModal(nullptr);
}
