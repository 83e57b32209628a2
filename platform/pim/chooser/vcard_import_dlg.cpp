#include "platform/pim/chooser/vcard_import_dlg.h"

#include "platform/pim/vcard_reader.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"

#include <QDir>

#include <algorithm>

CVCardImportDlg::CVCardImportDlg(CContactsDb& db) : CDialog(0), m_db(db) {
    DialogTemplate tmpl;
    tmpl.caption = QStringLiteral("Import contacts");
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
        control(-1, WC_STATIC, QStringLiteral("vCard &file:"), 0),
        control(kPathId, WC_EDIT, QDir::homePath() + QLatin1Char('/'),
                WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
        control(kStatusId, WC_STATIC, {}, SS_NOPREFIX),
    };
    SetTemplate(tmpl);
}

bool CVCardImportDlg::OnInitDialog() {
    SHMENUBARINFO bar;
    bar.parent = this;
    bar.buttons = {{kCancelCommand, QStringLiteral("Cancel"), {}}};
    SHCreateMenuBar(bar);
    SHInitDialog(this, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
    Edit(kPathId)->setFocus(Qt::OtherFocusReason);
    return true;
}

void CVCardImportDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    const int margin = CDeviceWindow::Instance().Scaled(6);
    const int width = std::max(0, ClientRect().width() - 2 * margin);
    int top = margin;
    // Stacks the controls in template order, and the status text, being last, takes the height
    // left over. With a client height of 200, a margin of 6 and two controls of 20, the tops are
    // 6, 29 and 52, leaving 142 for the status.
    for (CControl* control : Controls()) {
        QWidget* widget = control->Widget();
        const int height = control->Id() == kStatusId
                               ? std::max(0, ClientRect().height() - top - margin)
                               : widget->sizeHint().height();
        widget->setGeometry(margin, top, width, height);
        top += height + margin / 2;
    }
}

bool CVCardImportDlg::FrameCommand(int id, int /*notifyCode*/) {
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

void CVCardImportDlg::OnImport() {
    const Text path = Edit(kPathId)->WindowText().trimmed();
    std::vector<CContactCard> cards;
    CVCardError error;
    CStatic* status = Static(kStatusId);
    if (!CVCardReader::ReadFile(path, &cards, &error)) {
        status->SetWindowText(error.line > 0
                                  ? QStringLiteral("Line %1: %2").arg(error.line).arg(error.message)
                                  : error.message);
        return;
    }
    CImportResult result;
    if (FAILED(m_db.Import(cards, &result))) {
        status->SetWindowText(QStringLiteral("The contacts could not be stored: ") +
                              m_db.LastError());
        return;
    }
    m_imported = result.added + result.updated;
    EndDialog(IDOK);
}
