#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "send/recipient_fields.h"
#include "shell/sorted_name_rows.h"
#include "shell/std_dialog_resize_impl_cancel.h"
#include "store/contact_ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>
#include <unordered_set>

class CEdit;
class CListView;
class CMessageFields;
class CStatic;

// The composer (dialog 220): the current message (draft id 1) and its recipients (the
// members of group 1), both kept in the stores and loaded at every opening. Every command
// opens the store it needs and closes it again, so the screens it opens see its changes.
//
//     CSendStatusDlg composer;
//     composer.DoModal(owner);    // 1 after a Send or ok, 2 after X
//
// "Send" is enabled while the message and the list are both non-empty and no Send has
// begun. A Send that queues the message ends the screen with 1; one that cannot (the text
// not stored as shown, the members unreadable, no recipient, the message store refusing)
// queues nothing, says why in a message box and leaves the screen open.
// A command whose change cannot be stored says why in a message box and leaves the list,
// the field and the files as they were.
class CSendStatusDlg : public CStdDialogResizeImplCancel {
public:
    CSendStatusDlg();
    ~CSendStatusDlg() override;

    // The name a row shows when its contact could not be read because the contact service
    // is down; its member records stay.
    static Text UnreadableContactName();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    void OnSize(int type, int width, int height) override;
    void OnDestroy() override;

private:
    // The empty text, and the store's error in `error` if asked, when the draft cannot be
    // read.
    static Text LoadMessage(std::int32_t draftId, Win32Error* error = nullptr);
    static Win32Error SaveMessage(const Text& text);
    // Puts the text into the field once it is stored as the current message; says why not
    // and keeps the field otherwise.
    void TakeMessage(const Text& text);
    // Stores the text as the current message unless it is what the screen showed or what
    // the store holds.
    Win32Error SaveChangedMessage(const Text& text);
    // Whether the screen may end: the message is stored, or the user has been told once that
    // it cannot be.
    bool MessageStoredOrLetGo();
    void LoadRecipients();
    void AddRecipientRow(std::int32_t memberId, const Text& name);
    void ResizeColumns();
    void UpdateSendButton();

    // The contact of every member id, as finding the member by its id gives it; the store's
    // error when the file cannot be read to its end.
    static Win32Error ReadRecipientContacts(std::unordered_map<std::int32_t, ContactRef>* contacts);
    // Says why a Send queued nothing.
    void ShowSendFailure(int stringId);
    // The recipients that replied STOP are named in one question before anything is queued;
    // false when the Send stops (the user said No, or every recipient opted out). `leftOut`
    // gets their member ids.
    bool AskAboutOptedOut(std::unordered_set<std::int32_t>* leftOut);

    // Fields of the text: the counter line under it, and what Send checks before it asks
    // anything else.
    void UpdateCounter();
    // The recipients changed: their field values are read again when next needed.
    void ForgetRecipientValues();
    // The values of every row that has them, in list order.
    std::vector<FieldValues> RowValues();
    // False when the text cannot go as it is (an unknown field, a text too long once filled
    // in) or the user does not want it sent with values missing; nothing is queued then.
    bool FieldsReadyToSend(const CMessageFields& fields);
    void OnInsertField(int command);
    void OnPreview();

    // With sendAt (seconds since the epoch), the message waits for that time.
    void OnSend(std::int64_t sendAt = 0);
    void OnSendLater();
    void OnDrafts();
    void OnAddContact();
    void OnAddFromGroup();
    void OnClearMessage();
    void OnClearRecipients();
    void OnDeleteRecipient();

    CEdit* m_edit = nullptr;
    CImageList m_images;
    CListView* m_list = nullptr;
    // The recipients, in name order, with the status each Send gives them.
    CSortedNameRows m_rows;
    CStatic* m_counter = nullptr;
    CRecipientFields m_fields;
    bool m_sending = false;
    // The message as the edit showed it after it was last loaded from or stored in the store.
    Text m_shownMessage;
    // The user was told that the message could not be stored; and left all the same.
    bool m_toldNotSaved = false;
    bool m_messageLost = false;
};
