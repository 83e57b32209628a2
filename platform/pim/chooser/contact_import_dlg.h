#pragma once

#include "platform/pim/contacts_db.h"
#include "platform/ui/dialog.h"

// Asks for a vCard or CSV file and imports its contacts, making the contacts database when
// there is none; a file that cannot be read, or a sheet without a header naming its columns,
// is named with the reason and nothing is imported. What an import left out or skipped is
// shown, and ok then closes.
class CContactImportDlg : public CDialog {
public:
    explicit CContactImportDlg(CContactsDb& db);

    // Contacts added or updated by the import.
    int Imported() const { return m_imported; }

    static constexpr int kPathId = 1201;
    static constexpr int kStatusId = 1202;
    static constexpr int kCancelCommand = 1203;

protected:
    bool OnInitDialog() override;
    void OnSize(int type, int width, int height) override;
    bool FrameCommand(int id, int notifyCode) override;

private:
    void OnImport();

    CContactsDb& m_db;
    int m_imported = 0;
    bool m_done = false;
};
