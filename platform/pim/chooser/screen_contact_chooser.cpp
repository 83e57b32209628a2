#include "platform/pim/chooser/screen_contact_chooser.h"

#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/ui/dialog_window.h"

HRESULT CScreenContactChooser::Choose(const CContactChooserRequest& request,
                                      CContactChoice* choice) {
    CContactsDb db;
    // Without a contacts database the chooser still opens, offering the import that makes
    // one; it never makes an empty one by itself. One that cannot be read is named there,
    // for the screen that asked shows nothing when the chooser fails.
    const HRESULT opened = db.OpenExisting();
    CDialog* owner = nullptr;
    if (auto* window = qobject_cast<CDialogWindow*>(request.owner))
        owner = window->Dialog();
    CContactChooserDlg screen(db, request);
    if (FAILED(opened) && opened != HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        screen.SetProblem(db.LastError());
    const int code = screen.DoModal(owner);
    if (code < 0)
        return E_FAIL;
    if (!screen.HasChoice())
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    if (choice)
        *choice = screen.Choice();
    return S_OK;
}
