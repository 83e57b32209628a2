#include "shell/velotext_dialog.h"

#include "platform/ui/app_module.h"
#include "platform/ui/dialog_navigation.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/about_dlg.h"
#include "shell/home_entry.h"
#include "shell/screen_helpers.h"

#include <cstdint>

CVelotextDialog::CVelotextDialog()
    : CAppStdDialogResizeImplCancel(IDD_VELOTEXT_DIALOG,
                                    ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

CVelotextDialog::~CVelotextDialog() {
    // Repeats the removal from OnDestroy, so the loop keeps no pointer to this object even if
    // OnDestroy has not run. The loop itself may already be gone, hence the test.
    if (CMessageLoop* loop = CAppModule::GetMessageLoop()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
}

bool CVelotextDialog::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_HOME);
    if (CMessageLoop* loop = CAppModule::GetMessageLoop()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }
    m_images = CImageList(32, 32, ILC_COLORDDB | ILC_MASK, 4, 0);
    const IResourceModule* resources = ResourceModule();
    for (int icon : {IDI_MESSAGE, IDI_GROUP, IDI_DRAFT, IDI_HISTORY})
        m_images.AddIcon(resources ? resources->Icon(icon) : QIcon());

    m_list = ListView(IDC_LIST);
    if (!m_list)
        return false;
    m_list->SetExtendedListViewStyle(LVS_EX_FULLROWSELECT);
    m_list->SetImageList(m_images);
    m_list->InsertColumn(0, LVCFMT_LEFT, m_list->ClientWidth());
    for (int row = 0; row < kHomeEntryCount; ++row) {
        const HomeEntry& entry = HomeEntryAt(row);
        m_list->InsertItem(row, resources ? resources->String(entry.textId) : Text(), entry.image,
                           0);
    }
    if (m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        m_list->EnsureVisible(0, false);
    m_list->setFocus(Qt::OtherFocusReason);
    return false;
}

void CVelotextDialog::OnDestroy() {
    // Notifications and size messages that still arrive after this find a null list and are
    // ignored.
    m_list = nullptr;
    if (CMessageLoop* loop = CAppModule::GetMessageLoop()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
}

bool CVelotextDialog::OnSettingChange(int /*code*/) {
    return true;
}

bool CVelotextDialog::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_EXIT:
        CloseOk();
        return true;
    case ID_ABOUT:
        OnAbout();
        return true;
    default:
        return false;
    }
}

bool CVelotextDialog::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list)
        return false;
    // Return acts on the selected row, while a click acts on the row it reports. Either may be -1
    // when there is no row; OpenHomeEntry refuses that, and the notification still counts as
    // handled.
    if (code == NM_RETURN) {
        ActivateRow(m_list->GetSelectedIndex());
        return true;
    }
    if (code == NM_CLICK) {
        ActivateRow(item);
        return true;
    }
    return false;
}

void CVelotextDialog::OnSize(int type, int /*width*/, int /*height*/) {
    // The single column follows the list's client width, which the resize rule changes. Minimising
    // is skipped so the column keeps its last useful width. The cast keeps the low 16 bits of the
    // width.
    if (type != SIZE_MINIMIZED && m_list)
        m_list->SetColumnWidth(0, static_cast<std::uint16_t>(m_list->ClientWidth()));
}

void CVelotextDialog::ActivateRow(int row) {
    OpenHomeEntry(row, this);
}

void CVelotextDialog::OnAbout() {
    CAboutDlg about;
    about.DoModal(nullptr);
}

bool CVelotextDialog::PreTranslateMessage(QObject* receiver, QEvent* event) {
    // Offers each event to the dialog's keyboard navigation before normal dispatch; true means it
    // was used up there.
    return IsDialogMessage(this, receiver, event);
}

bool CVelotextDialog::OnIdle() {
    return false;
}
