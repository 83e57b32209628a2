#pragma once

#include "platform/ui/idle_handler.h"
#include "platform/ui/image_list.h"
#include "platform/ui/message_filter.h"
#include "shell/app_std_dialog_resize_impl_cancel.h"

class CListView;

// The home screen: Message, Groups, Drafts and History, with Exit and About on its menu bar.
class CVelotextDialog : public CAppStdDialogResizeImplCancel,
                        public CMessageFilter,
                        public CIdleHandler {
public:
    CVelotextDialog();
    ~CVelotextDialog() override;

    bool PreTranslateMessage(QObject* receiver, QEvent* event) override;
    bool OnIdle() override;

    // Null until OnInitDialog has found the control, and again after OnDestroy.
    CListView* List() const { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnSettingChange(int code) override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;

private:
    void ActivateRow(int row);
    void OnAbout();

    // Filled in OnInitDialog; the icon order must match the image numbers in the home entry table.
    CImageList m_images;
    // Looked up by control id and never deleted by this class.
    CListView* m_list = nullptr;
};
