#pragma once

#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/pim/chooser/contact_import_dlg.h"
#include "platform/ui/edit.h"
#include "tests/support/device_driver.h"
#include "tests/support/screen_script.h"

// On the contact chooser's screen, as the user does it: Import, the file's path, ok. For the
// suites that link the chooser.
inline void ImportThroughChooser(CDeviceDriver& device, const QString& file) {
    CScreenScript import;
    import.When(0, [&](CDialog* importer) {
        importer->Edit(CContactImportDlg::kPathId)->SetWindowText(file);
    device.PressOk();
});
device.PressSoftKey(1);
}
