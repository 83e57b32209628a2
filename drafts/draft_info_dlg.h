#pragma once

#include "platform/os/text.h"
#include "shell/std_dialog_resize_impl.h"

class CEdit;
class CStatic;

// The editor of one draft text (dialog 214): a multi-line edit with a live character count.
// It never touches the drafts store; the caller hands the text in and reads it back.
//
//     CDraftInfoDlg editor;
//     editor.m_text = text;              // empty for a new draft
//     const int code = editor.DoModal(nullptr);
//     if (code == ID_MENU_OK || code == IDOK)
//         save(editor.m_text);
//
// End codes: 59280 (Done), 1 (the navigation bar's ok, also with an empty text),
// 59281 (Cancel), 2 (a cancel reaching the frame). m_text holds the edit's final text after
// any of them.
class CDraftInfoDlg : public CStdDialogResizeImpl {
public:
    CDraftInfoDlg();
    ~CDraftInfoDlg() override;

    // In: the text to edit. Out: the edit's text when the screen ended, CR LF line breaks.
    Text m_text;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    void OnDestroy() override;

private:
    void UpdateCounter();

    CEdit* m_edit = nullptr;
    CStatic* m_counter = nullptr;
    // The label's own template text, used as the counter's format.
    Text m_counterFormat;
};
