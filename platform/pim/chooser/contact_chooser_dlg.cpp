#include "platform/pim/chooser/contact_chooser_dlg.h"

#include "platform/pim/chooser/contact_import_dlg.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

ControlTemplate Control(int id, const char* className, const Text& text, std::uint32_t style) {
    ControlTemplate control;
    control.id = id;
    control.className = QString::fromLatin1(className);
    control.text = text;
    control.style = WS_CHILD | WS_VISIBLE | style;
    return control;
}

// A number labelled "Work" reads "Work: 555", one without a label just "555".
Text NumberRow(const CPhoneNumber& number) {
    return number.label.isEmpty() ? number.number
                                  : number.label + QStringLiteral(": ") + number.number;
}

} // namespace

CContactChooserDlg::CContactChooserDlg(CContactsDb& db, const CContactChooserRequest& request)
    : CDialog(0), m_db(db), m_filter(request.incrementalFilter) {
    DialogTemplate tmpl;
    tmpl.caption = request.title.isEmpty()
                       ? QCoreApplication::translate("ContactChooser", "Contacts")
                       : request.title;
    tmpl.cx = 116;
    tmpl.cy = 104;
    tmpl.fontSize = 10;
    tmpl.controls = {
        Control(-1, WC_STATIC, QCoreApplication::translate("ContactChooser", "&Search:"), 0),
        Control(kSearchId, WC_EDIT, m_filter, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
        Control(kListId, WC_LISTVIEW, {},
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_TABSTOP),
        Control(kEmptyId, WC_STATIC,
                QCoreApplication::translate("ContactChooser",
                                            "There are no contacts with a phone number on this "
                                            "device. Import them from a vCard or CSV file."),
                SS_NOPREFIX),
    };
    SetTemplate(tmpl);
}

bool CContactChooserDlg::OnInitDialog() {
    m_search = Edit(kSearchId);
    m_list = ListView(kListId);
    m_empty = Static(kEmptyId);
    m_list->SetExtendedListViewStyle(LVS_EX_FULLROWSELECT);
    m_list->InsertColumn(0, LVCFMT_LEFT, m_list->ClientWidth());
    m_list->setAccessibleName(QCoreApplication::translate("ContactChooser", "Contacts"));
    QObject::connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, m_list,
                     [this](int position) { OnListScrolled(position); });
    SHMENUBARINFO bar;
    bar.parent = this;
    bar.buttons = {{kCancelCommand, QCoreApplication::translate("ContactChooser", "Cancel"), {}},
                   {kImportCommand, QCoreApplication::translate("ContactChooser", "Import"), {}}};
    SHCreateMenuBar(bar);
    SHInitDialog(this, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
    ShowContacts();
    m_search->setFocus(Qt::OtherFocusReason);
    return true;
}

void CContactChooserDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    LayOut();
}

void CContactChooserDlg::LayOut() {
    // A resize can do nothing until OnInitDialog has fetched the controls; m_list is null before
    // that.
    if (!m_list)
        return;
    CDeviceWindow& device = CDeviceWindow::Instance();
    const QRect client = ClientRect();
    const int margin = device.Scaled(6);
    const int line = m_search->sizeHint().height();
    QWidget* label = nullptr;
    // The search label has no id of its own, so it is found by the -1 from the template.
    for (CControl* control : Controls())
        if (control->Id() == -1)
            label = control->Widget();
    const int labelWidth = label ? label->sizeHint().width() : 0;
    if (label)
        label->setGeometry(margin, margin, labelWidth, line);
    m_search->setGeometry(2 * margin + labelWidth, margin,
                          std::max(0, client.width() - 3 * margin - labelWidth), line);
    const int top = 2 * margin + line;
    const QRect below(margin, top, std::max(0, client.width() - 2 * margin),
                      std::max(0, client.height() - top - margin));
    // List and message share one rectangle; ShowContacts makes just one of them visible.
    m_list->setGeometry(below);
    m_empty->setGeometry(below);
    m_list->SetColumnWidth(0, m_list->ClientWidth());
    // A taller list may now have room beyond the loaded rows. Before the first ShowContacts this
    // does nothing, because m_moreContacts is still false.
    ShowMoreContacts();
}

void CContactChooserDlg::ShowContacts() {
    m_numbersOf = 0;
    m_numbers.clear();
    m_list->DeleteAllItems();
    m_contacts.clear();
    m_moreContacts = true;
    ShowMoreContacts();
    if (!m_contacts.empty())
        m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The import offer stands where the list would, when the device has no contacts; so
    // does the reason, when its contacts cannot be read.
    const bool none = m_contacts.empty() && (m_filter.isEmpty() || !m_problem.isEmpty());
    if (none && !m_problem.isEmpty())
        m_empty->SetWindowText(
            QCoreApplication::translate("ContactChooser", "The contacts cannot be read: %1.")
                .arg(m_problem));
    m_list->setVisible(!none);
    m_empty->setVisible(none);
    SetWindowText(QCoreApplication::translate("ContactChooser", "Contacts"));
}

void CContactChooserDlg::ShowMoreContacts() {
    if (!m_moreContacts || m_numbersOf != 0)
        return;
    // A page at a time, the next when the list is scrolled to its end: a keystroke costs the
    // same with a hundred contacts as with a hundred thousand.
    std::vector<CContactSummary> page;
    if (FAILED(m_db.FindPickable(m_filter, &page, kPageRows, static_cast<int>(m_contacts.size()))))
        page.clear();
    m_moreContacts = static_cast<int>(page.size()) == kPageRows;
    m_list->setUpdatesEnabled(false);
    for (CContactSummary& contact : page) {
        const std::size_t i = m_contacts.size();
        m_list->InsertItem(static_cast<int>(i), contact.name, -1, static_cast<std::intptr_t>(i));
        m_contacts.push_back(std::move(contact));
    }
    m_list->setUpdatesEnabled(true);
    // Rows that do not fill the list leave nothing to scroll to the end of.
    const int rowHeight = m_list->rowHeight(0);
    if (m_moreContacts && rowHeight > 0 &&
        static_cast<int>(m_contacts.size()) * rowHeight < 2 * m_list->viewport()->height())
        ShowMoreContacts();
}

void CContactChooserDlg::OnListScrolled(int position) {
    const QScrollBar* bar = m_list->verticalScrollBar();
    // Loading starts one page before the end, so new rows are there before the user reaches the
    // bottom.
    if (position >= bar->maximum() - bar->pageStep())
        ShowMoreContacts();
}

void CContactChooserDlg::ShowNumbers(CEOID oid, const Text& name) {
    std::vector<CPhoneNumber> numbers;
    // On a failed read or an empty result the contact list stays as it is.
    if (FAILED(m_db.ReadNumbers(oid, &numbers)) || numbers.empty())
        return;
    if (numbers.size() == 1) {
        Pick(oid, name, numbers.front());
        return;
    }
    // The view is switched before the rows are deleted: emptying the list can move the scroll bar,
    // and OnListScrolled must then find m_numbersOf set, or it could append contacts.
    m_numbers = std::move(numbers);
    m_numbersOf = oid;
    m_numbersName = name;
    m_list->DeleteAllItems();
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        m_list->InsertItem(static_cast<int>(i), NumberRow(m_numbers[i]), -1,
                           static_cast<std::intptr_t>(i));
    m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->setFocus(Qt::OtherFocusReason);
    SetWindowText(name);
}

void CContactChooserDlg::Activate(int row) {
    // The negative test comes first, so the -1 that FrameCommand passes when there is no list
    // never reaches m_list.
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    const auto index = static_cast<std::size_t>(m_list->GetItemData(row));
    if (m_numbersOf != 0) {
        if (index < m_numbers.size())
            Pick(m_numbersOf, m_numbersName, m_numbers[index]);
        return;
    }
    if (index < m_contacts.size())
        ShowNumbers(m_contacts[index].oid, m_contacts[index].name);
}

void CContactChooserDlg::Pick(CEOID oid, const Text& name, const CPhoneNumber& number) {
    // The number's own propid goes along, so the requester learns which property was picked as
    // well as its value.
    m_choice = CContactChoice{oid, name, number.propid, number.number};
    m_chosen = true;
    EndDialog(IDOK);
}

bool CContactChooserDlg::OnCommand(int id, int notifyCode) {
    if (id == kSearchId && notifyCode == EN_CHANGE) {
        // A change notice with unchanged text is ignored, which spares a reload and keeps the
        // selection.
        if (m_search && m_search->WindowText() != m_filter) {
            m_filter = m_search->WindowText();
            ShowContacts();
        }
        return true;
    }
    if (id == kImportCommand) {
        OnImport();
        return true;
    }
    return false;
}

bool CContactChooserDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != kListId)
        return false;
    if (code == NM_CLICK) {
        Activate(item);
        return true;
    }
    if (code == NM_RETURN) {
        // The return key acts on the selected row, whereas a click above uses the row in the
        // notification.
        Activate(m_list->GetSelectedIndex());
        return true;
    }
    return false;
}

bool CContactChooserDlg::FrameCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case IDOK:
        Activate(m_list ? m_list->GetSelectedIndex() : -1);
        return true;
    case kCancelCommand:
    case IDCANCEL:
        // Cancel steps back one view at a time: from numbers to the contacts, and from the
        // contacts out of the dialog. Going back reloads the first page with the current filter.
        if (m_numbersOf != 0)
            ShowContacts();
        else
            EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

void CContactChooserDlg::OnImport() {
    CContactImportDlg import(m_db);
    import.DoModal(this);
    // Also when the user leaves the import's account of what it left out with Cancel.
    if (import.Imported() > 0) {
        m_problem.clear();
        ShowContacts();
    }
}
