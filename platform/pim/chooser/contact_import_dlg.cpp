#include "platform/pim/chooser/contact_import_dlg.h"

#include "platform/pim/contact_import.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdint>

CContactImportDlg::CContactImportDlg(CContactsDb& db) : CDialog(0), m_db(db) {
    DialogTemplate tmpl;
    tmpl.caption = QCoreApplication::translate("ContactImport", "Import contacts");
    tmpl.cx = 116;
    tmpl.cy = 104;
    tmpl.fontSize = 10;
    auto control = [](int id, const char* className, const Text& text, std::uint32_t style) {
        ControlTemplate made;
        made.id = id;
        made.className = QString::fromLatin1(className);
        made.text = text;
        made.style = WS_CHILD | WS_VISIBLE | style;
        return made;
    };
    tmpl.controls = {
        control(-1, WC_STATIC, QCoreApplication::translate("ContactImport", "vCard or CSV &file:"),
                0),
        control(kPathId, WC_EDIT, QDir::homePath() + QLatin1Char('/'),
                WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
        control(kStatusId, WC_STATIC, {}, SS_NOPREFIX),
    };
    SetTemplate(tmpl);
}

bool CContactImportDlg::OnInitDialog() {
    SHMENUBARINFO bar;
    bar.parent = this;
    bar.buttons = {{kCancelCommand, QCoreApplication::translate("ContactImport", "Cancel"), {}}};
    SHCreateMenuBar(bar);
    SHInitDialog(this, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
    Edit(kPathId)->setFocus(Qt::OtherFocusReason);
    return true;
}

void CContactImportDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    const int margin = CDeviceWindow::Instance().Scaled(6);
    const int width = std::max(0, ClientRect().width() - 2 * margin);
    int top = margin;
    for (CControl* control : Controls()) {
        QWidget* widget = control->Widget();
        const int height = control->Id() == kStatusId
                               ? std::max(0, ClientRect().height() - top - margin)
                               : widget->sizeHint().height();
        widget->setGeometry(margin, top, width, height);
        top += height + margin / 2;
    }
}

bool CContactImportDlg::FrameCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case IDOK:
        OnImport();
        return true;
    case IDCANCEL:
    case kCancelCommand:
        EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

void CContactImportDlg::OnImport() {
    if (m_done) {
        EndDialog(IDOK);
        return;
    }
    CStatic* status = Static(kStatusId);
    // On a device without contacts the import makes the database.
    const Text path = Edit(kPathId)->WindowText().trimmed();
    CImportResult result;
    Text error;
    QStringList warnings;
    if (FAILED(ImportContactFiles(m_db, {path}, &result, &error, &warnings))) {
        status->SetWindowText(
            error + QCoreApplication::translate("ContactImport", "\nNothing was imported."));
        return;
    }
    m_imported = result.added + result.updated;
    if (warnings.isEmpty() && result.skippedRows == 0) {
        EndDialog(IDOK);
        return;
    }
    // What was left out stays on the screen until the user has seen it.
    constexpr int kShown = 5;
    Text text = ImportSummary(result) + u'.';
    for (int i = 0; i < std::min<int>(kShown, warnings.size()); ++i)
        text += u'\n' + warnings[i];
    if (const int more = static_cast<int>(warnings.size()) - kShown; more > 0)
        text += QCoreApplication::translate("ContactImport", "\n... and %n more", nullptr, more);
    status->SetWindowText(text);
    m_done = true;
}
