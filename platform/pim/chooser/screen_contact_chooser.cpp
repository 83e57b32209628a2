#include "platform/pim/chooser/screen_contact_chooser.h"

#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/ui/dialog_window.h"

HRESULT CScreenContactChooser::Choose(const CContactChooserRequest& request,
                                      CContactChoice* choice) {
    CContactsDb db;
    const HRESULT opened = db.Open();
    if (FAILED(opened))
        return opened;
    CDialog* owner = nullptr;
    if (auto* window = qobject_cast<CDialogWindow*>(request.owner))
        owner = window->Dialog();
    CContactChooserDlg screen(db, request);
    const int code = screen.DoModal(owner);
    if (code < 0)
        return E_FAIL;
    if (!screen.HasChoice())
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    if (choice)
        *choice = screen.Choice();
    return S_OK;
}
