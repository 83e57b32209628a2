#pragma once

#include "platform/pim/contact_chooser.h"
#include "platform/pim/contacts_db.h"
#include "platform/ui/dialog.h"

#include <vector>

class CEdit;
class CListView;
class CStatic;
class QWidget;

// The device's contact chooser: a search field, the contacts that have a phone number in
// name order, then the numbers of the tapped contact (skipped when it has one). ok picks,
// Cancel goes back from the numbers or cancels. With no contacts it offers a vCard import.
// The contacts come a page at a time, the next as the list is scrolled to its end.
class CContactChooserDlg : public CDialog {
public:
    CContactChooserDlg(CContactsDb& db, const CContactChooserRequest& request);

    bool HasChoice() const { return m_chosen; }
    const CContactChoice& Choice() const { return m_choice; }
    bool ShowsNumbers() const { return m_numbersOf != 0; }
    // Why the contacts database cannot be read: shown where the contacts would be.
    void SetProblem(const Text& problem) { m_problem = problem; }

    static constexpr int kSearchId = 1101;
    static constexpr int kListId = 1102;
    static constexpr int kEmptyId = 1103;
    static constexpr int kImportCommand = 1104;
    static constexpr int kCancelCommand = 1105;
    static constexpr int kPageRows = 200;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;
    bool FrameCommand(int id, int notifyCode) override;

private:
    void ShowContacts();
    void ShowMoreContacts();
    void OnListScrolled(int position);
    void ShowNumbers(CEOID oid, const Text& name);
    void Activate(int row);
    void Pick(CEOID oid, const Text& name, const CPhoneNumber& number);
    void OnImport();
    void LayOut();

    CContactsDb& m_db;
    Text m_filter;
    CEdit* m_search = nullptr;
    CListView* m_list = nullptr;
    CStatic* m_empty = nullptr;
    std::vector<CContactSummary> m_contacts;
    bool m_moreContacts = false;
    std::vector<CPhoneNumber> m_numbers;
    CEOID m_numbersOf = 0;
    Text m_numbersName;
    CContactChoice m_choice;
    bool m_chosen = false;
    Text m_problem;
};
