#include "send/send_later_dlg.h"

#include "platform/os/wall_clock.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/send_time.h"
#include "shell/screen_helpers.h"

#include <QTimeZone>

namespace {

constexpr int kFieldLimit = 40;

} // namespace

CSendLaterDlg::CSendLaterDlg()
    : CStdDialogResizeImplCancel(IDD_SEND_LATER,
                                 ResizeRules{{IDC_LATER_DAY, DLSZ_SIZE_X},
                                             {IDC_LATER_DAY_HINT, DLSZ_SIZE_X},
                                             {IDC_LATER_TIME, DLSZ_SIZE_X},
                                             {IDC_LATER_TIME_HINT, DLSZ_SIZE_X},
                                             {IDC_LATER_NOTE, DLSZ_SIZE_X}}) {}

CSendLaterDlg::~CSendLaterDlg() = default;

bool CSendLaterDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_DONE_CANCEL);
    // The next whole hour to start from, as the clock stands when the screen opens.
    const QDateTime now = CWallClock::Now().toTimeZone(QTimeZone::systemTimeZone());
    const QDateTime start = now.addSecs(3600);
    const QTime hour(start.time().hour(), 0);
    m_day = Edit(IDC_LATER_DAY);
    if (m_day) {
        m_day->SetLimitText(kFieldLimit);
        m_day->SetWindowText(LoadString(start.date() == now.date() ? IDS_LATER_TODAY
                                                                   : IDS_LATER_TOMORROW));
        m_day->setFocus();
    }
    m_time = Edit(IDC_LATER_TIME);
    if (m_time) {
        m_time->SetLimitText(kFieldLimit);
        m_time->SetWindowText(CSendTime::TimeText(hour));
    }
    if (CStatic* hint = Static(IDC_LATER_DAY_HINT))
        hint->SetWindowText(FormatText(LoadString(IDS_LATER_DAY_HINT),
                                       CSendTime::DateText(now.date().addDays(2))));
    if (CStatic* hint = Static(IDC_LATER_TIME_HINT))
        hint->SetWindowText(FormatText(LoadString(IDS_LATER_TIME_HINT),
                                       CSendTime::TimeText(QTime(18, 0))));
    if (CStatic* note = Static(IDC_LATER_NOTE))
        note->SetWindowText(m_onlyWhileRunning ? LoadString(IDS_LATER_ONLY_WHILE_OPEN) : Text());
    return false;
}

bool CSendLaterDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_MENU_OK:
    case IDOK:
        OnDone();
        return true;
    case ID_MENU_CANCEL:
        EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

void CSendLaterDlg::OnDestroy() {
    m_day = nullptr;
    m_time = nullptr;
}

void CSendLaterDlg::Refuse(int stringId, const Text& detail) {
    MessageBoxW(this, FormatText(LoadString(stringId), detail), LoadString(IDS_APP_NAME),
                MB_OK | MB_ICONEXCLAMATION);
}

void CSendLaterDlg::OnDone() {
    if (m_day)
        m_day->CommitComposition();
    if (m_time)
        m_time->CommitComposition();
    const Text day = m_day ? m_day->WindowText() : Text();
    const Text time = m_time ? m_time->WindowText() : Text();
    std::int64_t sendAt = 0;
    const QDateTime now = CWallClock::Now();
    switch (CSendTime::Choose(day, time, now, &sendAt)) {
    case CSendTime::Verdict::Ok:
        m_sendAt = sendAt;
        EndDialog(IDOK);
        return;
    case CSendTime::Verdict::BadDay:
        Refuse(IDS_LATER_BAD_DAY, CSendTime::DateText(now.date().addDays(2)));
        return;
    case CSendTime::Verdict::BadTime:
        Refuse(IDS_LATER_BAD_TIME, CSendTime::TimeText(QTime(18, 0)));
        return;
    case CSendTime::Verdict::Past:
        Refuse(IDS_LATER_PAST);
        return;
    case CSendTime::Verdict::TooFar:
        Refuse(IDS_LATER_TOO_FAR);
        return;
    case CSendTime::Verdict::Skipped:
        Refuse(IDS_LATER_SKIPPED, time.trimmed());
        return;
    }
}
