#pragma once

#include "platform/os/text.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/screen.h"

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QEventLoop;
class QPainter;
class QWidget;
class CControl;
class CDialogWindow;
class CEdit;
class CListView;
class CMenuBar;
class CStatic;
class IResourceModule;

// A screen of the device: a window built from a dialog template, shown modally over its
// owner or as the modeless bottom screen. Events reach the screen's own handlers first;
// what they leave goes to the frame handlers.
class CDialog : public IScreen {
public:
    explicit CDialog(int templateId);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // The resources templates, strings and icons are taken from (the program's module).
    static void SetResourceModule(const IResourceModule* module);
    static const IResourceModule* ResourceModule();

    // Runs the screen modally over owner (null: the active screen) and returns its end
    // code; -1 when it could not be started.
    int DoModal(CDialog* owner);
    // Creates the screen as the modeless bottom screen; false when it could not be made.
    bool Create(CDialog* owner);
    void ShowWindow();
    void EndDialog(int code) override;
    void DestroyWindow();

    bool IsWindow() const;
    bool IsModal() const override { return m_modal; }
    // True once EndDialog was called; the window stays until the modal loop returns.
    bool IsEnded() const { return m_ended; }
    int TemplateId() const { return m_templateId; }
    // Different for every showing of every screen.
    unsigned Serial() const { return m_serial; }
    QWidget* Window() const override;
    CDialog* Owner() const { return m_owner; }

    Text WindowText() const override { return m_caption; }
    void SetWindowText(const Text& text);
    QWidget* GetDlgItem(int id) const;
    CListView* ListView(int id) const;
    CEdit* Edit(int id) const;
    CStatic* Static(int id) const;
    std::vector<CControl*> Controls() const;

    QRect ClientRect() const;
    void MoveWindow(const QRect& rect) override;
    // Resolution of the screen's device context; -1 when there is none.
    int LogPixelsX() const;
    int LogPixelsY() const;
    void Invalidate();

    // Navigation bar state set by SHInitDialog.
    std::uint32_t InitFlags() const override { return m_initFlags; }
    void SetInitFlags(std::uint32_t flags) { m_initFlags = flags; }
    // A full-screen screen follows the device's screen area when it changes size.
    bool IsFullScreen() const override { return m_fullScreen; }
    void SetFullScreen(bool fullScreen) { m_fullScreen = fullScreen; }
    CMenuBar* MenuBar() const override;
    void SetMenuBar(CMenuBar* bar);
    int DefaultCommand() const { return m_defaultCommand; }
    void SetDefaultCommand(int id) { m_defaultCommand = id; }

    // Entry points of the device: input, the navigation bar, menu bars and controls.
    void SendCommand(int id, int notifyCode = 0) override;
    void SendNotify(int controlId, int code, int item) override;
    void SendSize(int type, int width, int height);
    void SendSettingChange(int code) override;
    void SendClose() override;
    void SendActivate(bool active);
    void SendPaint(QPainter& painter);

protected:
    // The screen's own handlers; true when the event was handled. For a size change the
    // frame's rules are applied first, so that the screen sees its controls' new sizes.
    virtual bool OnInitDialog() { return false; }
    virtual bool OnCommand(int /*id*/, int /*notifyCode*/) { return false; }
    virtual bool OnNotify(int /*controlId*/, int /*code*/, int /*item*/) { return false; }
    virtual void OnSize(int /*type*/, int /*width*/, int /*height*/) {}
    virtual bool OnPaint(QPainter& /*painter*/) { return false; }
    virtual void OnDestroy() {}
    virtual bool OnSettingChange(int /*code*/) { return false; }
    virtual bool OnClose() { return false; }
    virtual void OnActivate(bool /*active*/) {}

    // The frame's handlers, reached after the screen's own.
    virtual void FrameInitDialog() {}
    virtual bool FrameCommand(int id, int notifyCode);
    virtual void FrameSize(int /*type*/, int /*width*/, int /*height*/) {}
    virtual void FramePaint(QPainter& /*painter*/) {}
    virtual void FrameDestroy() {}
    virtual bool FrameSettingChange(int /*code*/) { return false; }
    virtual void FrameClose();

    // A template built in code instead of one from the resources.
    void SetTemplate(const DialogTemplate& dialogTemplate);

private:
    bool Build(CDialog* owner, bool modal);
    void FocusFirstTabStop();
    void TearDown();

    int m_templateId;
    std::unique_ptr<DialogTemplate> m_ownTemplate;
    Text m_caption;
    QPointer<CDialogWindow> m_window;
    std::map<int, CControl*> m_controls;
    std::vector<CControl*> m_controlOrder;
    CDialog* m_owner = nullptr;
    QPointer<CMenuBar> m_menuBar;
    QEventLoop* m_loop = nullptr;
    std::uint32_t m_initFlags = 0;
    int m_defaultCommand = 1;
    int m_endCode = 0;
    bool m_modal = false;
    bool m_ended = false;
    bool m_destroying = false;
    bool m_fullScreen = false;
    QSize m_lastSize;
    unsigned m_serial = 0;
};
