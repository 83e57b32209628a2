#include "platform/ui/dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/dialog_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/icon_control.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"

#include <QApplication>
#include <QEventLoop>
#include <QStyle>

namespace {

// Not owned; the module has to live as long as dialogs are built from it.
const IResourceModule* g_resources = nullptr;
unsigned g_nextSerial = 0;

enum class Kind { List, Edit, Static, Icon, Button, Unknown };

Kind KindOf(const ControlTemplate& control) {
    if (control.className.compare(QLatin1String(WC_LISTVIEW), Qt::CaseInsensitive) == 0)
        return Kind::List;
    if (control.className.compare(QLatin1String(WC_EDIT), Qt::CaseInsensitive) == 0)
        return Kind::Edit;
    if (control.className.compare(QLatin1String(WC_BUTTON), Qt::CaseInsensitive) == 0)
        return Kind::Button;
    // The low five bits of a static's style are its type; the bits above are flags and have to be
    // masked off.
    if (control.className.compare(QLatin1String(WC_STATIC), Qt::CaseInsensitive) == 0)
        return (control.style & 0x1F) == SS_ICON ? Kind::Icon : Kind::Static;
    return Kind::Unknown;
}

} // namespace

CDialog::CDialog(int templateId) : m_templateId(templateId) {}

CDialog::~CDialog() {
    // A subclass is already gone here, so its own OnDestroy no longer runs; one that needs it must
    // call DestroyWindow earlier.
    if (m_window)
        TearDown();
}

void CDialog::SetResourceModule(const IResourceModule* module) {
    g_resources = module;
}
const IResourceModule* CDialog::ResourceModule() {
    return g_resources;
}

void CDialog::SetTemplate(const DialogTemplate& dialogTemplate) {
    m_ownTemplate = std::make_unique<DialogTemplate>(dialogTemplate);
}

bool CDialog::Build(CDialog* owner, bool modal) {
    const DialogTemplate* tmpl = m_ownTemplate.get();
    if (!tmpl && g_resources)
        tmpl = g_resources->Dialog(m_templateId);
    if (!tmpl || m_window)
        return false;
    // Checked before anything is made, so a bad template leaves no half-built window, and made is
    // never null below.
    for (const ControlTemplate& control : tmpl->controls)
        if (KindOf(control) == Kind::Unknown)
            return false;

    CDeviceWindow& device = CDeviceWindow::Instance();
    auto* window = new CDialogWindow(this, device.ScreenArea());
    // Hidden explicitly, as showing the device window would otherwise show this child along with
    // it.
    window->hide();
    const QFont font = CDialogUnits::DialogFont(tmpl->fontName, tmpl->fontSize);
    window->setFont(font);
    const CDialogUnits units(font, window);
    const QRect frame = units.ToPixels(0, 0, tmpl->cx, tmpl->cy);
    QPoint origin(0, 0);
    if (tmpl->style & DS_CENTER)
        origin = QPoint((device.ScreenArea()->width() - frame.width()) / 2,
                        (device.ScreenArea()->height() - frame.height()) / 2);
    window->setGeometry(QRect(origin, frame.size()));
    m_lastSize = frame.size();
    m_window = window;
    m_serial = ++g_nextSerial;
    m_caption = tmpl->caption;
    m_owner = owner;
    m_modal = modal;
    // Reset because the object may have been shown and torn down before, which leaves m_destroying
    // true.
    m_ended = false;
    m_destroying = false;
    m_endCode = 0;

    CStatic* lastLabel = nullptr;
    const int iconSize = device.Scaled(32);
    for (const ControlTemplate& control : tmpl->controls) {
        CControl* made = nullptr;
        switch (KindOf(control)) {
        case Kind::List:
            made = new CListView(this, control.id, control.style, window);
            break;
        case Kind::Edit: {
            auto* edit = new CEdit(this, control.id, control.style, window);
            edit->SetWindowText(control.text);
            made = edit;
            break;
        }
        case Kind::Static: {
            auto* label = new CStatic(this, control.id, control.style, window);
            label->SetWindowText(control.text);
            lastLabel = label;
            made = label;
            break;
        }
        case Kind::Icon:
            made = new CIconControl(this, control.id,
                                    g_resources ? g_resources->Icon(control.iconId) : QIcon(),
                                    iconSize, window);
            break;
        case Kind::Button:
            made = new CButton(this, control.id, control.text, window);
            break;
        case Kind::Unknown:
            break;
        }
        QWidget* widget = made->Widget();
        widget->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
        widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
        // An edit or list is named by the label that stands before it.
        if (KindOf(control) == Kind::List || KindOf(control) == Kind::Edit) {
            if (lastLabel) {
                widget->setAccessibleName(lastLabel->PlainText());
                if (auto* edit = dynamic_cast<CEdit*>(made))
                    edit->Input()->setAccessibleName(lastLabel->PlainText());
            }
            // One label names one field: in the order label, edit, edit the second edit gets no
            // name from it.
            lastLabel = nullptr;
        }
        // Controls with id -1 cannot be looked up, and of two with the same id GetDlgItem finds
        // the first; m_controlOrder still holds them all.
        if (control.id != -1 && m_controls.find(control.id) == m_controls.end())
            m_controls[control.id] = made;
        m_controlOrder.push_back(made);
    }

    // On the stack before OnInitDialog, so a modal dialog opened in there without an owner gets
    // this one.
    device.PushScreen(this);
    OnInitDialog();
    FrameInitDialog();
    // OnInitDialog may have destroyed the window or set the focus itself.
    if (m_window && !m_window->focusWidget())
        FocusFirstTabStop();
    device.Refresh();
    return true;
}

void CDialog::FocusFirstTabStop() {
    for (CControl* control : m_controlOrder) {
        QWidget* widget = control->Widget();
        if (widget->focusPolicy() != Qt::NoFocus && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A screen of text alone takes the keys itself (Enter, Escape), or they would go nowhere.
    if (m_window)
        m_window->setFocus(Qt::OtherFocusReason);
}

int CDialog::DoModal(CDialog* owner) {
    CDeviceWindow& device = CDeviceWindow::Instance();
    if (!owner)
        owner = device.ActiveScreen();
    QPointer<QWidget> ownerWindow = owner ? owner->Window() : nullptr;
    QPointer<QWidget> ownerFocus = ownerWindow ? ownerWindow->focusWidget() : nullptr;
    if (!Build(owner, true))
        return -1;
    if (ownerWindow)
        ownerWindow->setEnabled(false);
    if (!m_ended && m_window) {
        m_window->show();
        m_window->raise();
        // Disabling the owner took the keyboard away; the screen's own choice gets it.
        if (QWidget* focus = m_window->focusWidget(); focus && !focus->hasFocus())
            focus->setFocus(Qt::OtherFocusReason);
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    if (ownerWindow)
        ownerWindow->setEnabled(true);
    TearDown();
    if (ownerFocus)
        ownerFocus->setFocus(Qt::ActiveWindowFocusReason);
    return m_endCode;
}

bool CDialog::Create(CDialog* owner) {
    return Build(owner, false);
}

void CDialog::ShowWindow() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    CDeviceWindow& device = CDeviceWindow::Instance();
    if (device.BottomScreen() == this)
        device.setWindowTitle(m_caption);
    device.show();
}

void CDialog::EndDialog(int code) {
    // Only recorded here: DoModal tears the window down after its loop returns, and a dialog made
    // by Create stays until DestroyWindow or its destructor.
    m_endCode = code;
    m_ended = true;
    if (m_loop)
        m_loop->exit(code);
}

void CDialog::DestroyWindow() {
    if (m_window)
        TearDown();
}

void CDialog::TearDown() {
    if (m_destroying || !m_window)
        return;
    // Set first, so IsWindow() turns false and a second TearDown from OnDestroy returns at once,
    // while the window and controls can still be read there.
    m_destroying = true;
    OnDestroy();
    FrameDestroy();
    CDeviceWindow::Instance().RemoveScreen(this);
    // The widgets live on until deleteLater takes effect, when this dialog may be gone, so they
    // must lose their pointer to it now.
    for (CControl* control : m_controlOrder)
        control->Detach();
    m_controls.clear();
    m_controlOrder.clear();
    // Deleted once the event that ended the screen has been handled.
    if (m_menuBar) {
        m_menuBar->Detach();
        m_menuBar->hide();
        m_menuBar->deleteLater();
    }
    m_menuBar = nullptr;
    m_window->Detach();
    m_window->hide();
    m_window->deleteLater();
    m_window = nullptr;
}

bool CDialog::IsWindow() const {
    return m_window != nullptr && !m_destroying;
}

QWidget* CDialog::Window() const {
    return m_window;
}

void CDialog::SetWindowText(const Text& text) {
    // Build overwrites this with the template's caption, so a caption set before it is lost; set
    // it from OnInitDialog or later.
    m_caption = text;
    if (m_window) {
        m_window->update();
        CDeviceWindow::Instance().Refresh();
    }
}

QWidget* CDialog::GetDlgItem(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second->Widget();
}

CListView* CDialog::ListView(int id) const {
    return qobject_cast<CListView*>(GetDlgItem(id));
}
CEdit* CDialog::Edit(int id) const {
    return qobject_cast<CEdit*>(GetDlgItem(id));
}
CStatic* CDialog::Static(int id) const {
    return qobject_cast<CStatic*>(GetDlgItem(id));
}
std::vector<CControl*> CDialog::Controls() const {
    return m_controlOrder;
}

QRect CDialog::ClientRect() const {
    return m_window ? QRect(QPoint(0, 0), m_window->size()) : QRect();
}

void CDialog::MoveWindow(const QRect& rect) {
    if (!m_window)
        return;
    m_window->setGeometry(rect);
    // A move to another place with the same size sends nothing. m_lastSize is set before SendSize,
    // so an OnSize that moves the window to this same size does not recurse.
    if (rect.size() != m_lastSize) {
        m_lastSize = rect.size();
        SendSize(SIZE_RESTORED, rect.width(), rect.height());
    }
}

// Answers -1 while there is no window, so a caller must check before scaling with it.
int CDialog::LogPixelsX() const {
    return m_window ? m_window->logicalDpiX() : -1;
}
int CDialog::LogPixelsY() const {
    return m_window ? m_window->logicalDpiY() : -1;
}

void CDialog::Invalidate() {
    if (m_window)
        m_window->update();
}

CMenuBar* CDialog::MenuBar() const {
    return m_menuBar;
}

void CDialog::SetMenuBar(CMenuBar* bar) {
    // Setting the bar already in place must not delete it; a replaced one is deleted later, once
    // the event under way is done.
    if (m_menuBar && m_menuBar != bar)
        m_menuBar->deleteLater();
    m_menuBar = bar;
    CDeviceWindow::Instance().Refresh();
}

void CDialog::SendCommand(int id, int notifyCode) {
    if (!IsWindow())
        return;
    // True means handled. A handler that deletes the dialog must return true, as FrameCommand
    // would otherwise run on a dead object.
    if (!OnCommand(id, notifyCode))
        FrameCommand(id, notifyCode);
}

void CDialog::SendNotify(int controlId, int code, int item) {
    if (IsWindow())
        OnNotify(controlId, code, item);
}

void CDialog::SendSize(int type, int width, int height) {
    if (!IsWindow())
        return;
    // The frame goes first here, unlike in the other Send methods, so OnSize runs after the frame
    // has dealt with the new size.
    FrameSize(type, width, height);
    OnSize(type, width, height);
}

void CDialog::SendSettingChange(int code) {
    if (IsWindow() && !OnSettingChange(code))
        FrameSettingChange(code);
}

void CDialog::SendClose() {
    if (IsWindow() && !OnClose())
        FrameClose();
}

void CDialog::SendActivate(bool active) {
    if (IsWindow())
        OnActivate(active);
}

void CDialog::SendPaint(QPainter& painter) {
    if (!OnPaint(painter))
        FramePaint(painter);
}

bool CDialog::FrameCommand(int /*id*/, int /*notifyCode*/) {
    return false;
}

void CDialog::FrameClose() {
    // Closing counts as Cancel by default; if neither OnCommand nor FrameCommand acts on it, the
    // dialog stays open.
    SendCommand(IDCANCEL);
}
