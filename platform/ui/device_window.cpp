#include "platform/ui/device_window.h"

#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/soft_key_shortcuts.h"
#include "platform/ui/ui_constants.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

CDeviceWindow* g_device = nullptr;

constexpr int kBarHeight = 26;
constexpr int kInputPanelHeight = 80;
// Below the time a second start waits for the answer.
constexpr int kFrontTimeoutMs = 1500;

// Rounds to the nearest pixel: 26 at 120 dpi is (3120 + 48) / 96 = 33, where plain division would
// give 32. The sign is put back afterwards, so -26 gives -33.
int ScaleAt(int value, int dpi) {
    const int magnitude = (std::abs(value) * dpi + 48) / 96;
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

CDeviceWindow& CDeviceWindow::Instance() {
    // g_device is set only once the constructor has returned, so nothing run from the constructor
    // may call Instance().
    if (!g_device)
        g_device = new CDeviceWindow();
    return *g_device;
}

bool CDeviceWindow::Exists() {
    return g_device != nullptr;
}

void CDeviceWindow::Reset() {
    delete g_device;
    g_device = nullptr;
}

CDeviceWindow::CDeviceWindow()
    : m_navigationBar(new CNavigationBar(this)), m_screenArea(new QWidget(this)),
      m_menuArea(new QWidget(this)), m_inputPanel(new CInputPanel(this)) {
    setWindowTitle(QStringLiteral("Velotext"));
    setAccessibleName(QStringLiteral("Velotext"));
    m_screenArea->setAutoFillBackground(true);
    // The soft keys are buttons in the colours of the palette's buttons, whatever the theme.
    m_menuArea->setAutoFillBackground(true);
    m_menuArea->setBackgroundRole(QPalette::Button);
    m_menuArea->setForegroundRole(QPalette::ButtonText);
    connect(m_navigationBar, &CNavigationBar::CommandPressed, this,
            [this](int command) { OnNavigationCommand(command); });
    connect(m_inputPanel, &CInputPanel::Changed, this, [this] {
        const std::vector<IScreen*> screens = m_screens;
        for (IScreen* screen : screens)
            screen->SendSettingChange(SPI_SETSIPINFO);
    });
    new CSoftKeyShortcuts(this, [this] {
        IScreen* active = ActiveScreen<IScreen>();
        return active ? active->MenuBar() : nullptr;
    });
    resize(ScaleAt(240, logicalDpiX()), ScaleAt(320, logicalDpiY()));
    LayOut();
}

CDeviceWindow::~CDeviceWindow() {
    if (g_device == this)
        g_device = nullptr;
}

int CDeviceWindow::Scaled(int value) const {
    return ScaleAt(value, logicalDpiY());
}

QRect CDeviceWindow::FullScreenRect() const {
    return QRect(QPoint(0, 0), m_screenArea->size());
}

SIPINFO CDeviceWindow::SipInfo() const {
    return m_inputPanel->Info(FullScreenRect(),
                              std::min(Scaled(kInputPanelHeight), m_screenArea->height()));
}

void CDeviceWindow::LayOut() {
    const int bar = Scaled(kBarHeight);
    m_navigationBar->setGeometry(0, 0, width(), bar);
    m_screenArea->setGeometry(0, bar, width(), std::max(0, height() - 2 * bar));
    m_menuArea->setGeometry(0, height() - bar, width(), bar);
    for (QWidget* child : m_menuArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_menuArea->rect());
    const std::vector<IScreen*> screens = m_screens;
    for (IScreen* screen : screens)
        if (screen->IsFullScreen())
            screen->MoveWindow(FullScreenRect());
}

void CDeviceWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void CDeviceWindow::closeEvent(QCloseEvent* event) {
    // The program decides how it ends; the window stays until its screens are gone.
    event->ignore();
    CloseFromOutside();
}

void CDeviceWindow::CloseFromOutside() {
    const std::vector<IScreen*> screens = m_screens;
    bool modalOpen = false;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if ((*it)->IsModal()) {
            (*it)->EndDialog(IDCANCEL);
            modalOpen = true;
        }
    }
    auto closeBottom = [this] {
        if (IScreen* bottom = BottomScreen<IScreen>())
            bottom->SendClose();
    };
    // The bottom screen hears of it once the modal loops have unwound.
    if (modalOpen)
        QTimer::singleShot(0, this, closeBottom);
    else
        closeBottom();
}

void CDeviceWindow::PushScreen(IScreen* screen) {
    if (std::find(m_screens.begin(), m_screens.end(), screen) == m_screens.end())
        m_screens.push_back(screen);
    Refresh();
}

void CDeviceWindow::RemoveScreen(IScreen* screen) {
    m_screens.erase(std::remove(m_screens.begin(), m_screens.end(), screen), m_screens.end());
    Refresh();
}

void CDeviceWindow::Refresh() {
    IScreen* active = ActiveScreen<IScreen>();
    m_navigationBar->SetTitle(active ? active->WindowText() : Text());
    int button = 0;
    if (active) {
        if (active->InitFlags() & SHIDIF_DONEBUTTON)
            button = IDOK;
        else if (active->InitFlags() & SHIDIF_CANCELBUTTON)
            button = IDCANCEL;
    }
    m_navigationBar->SetButton(button);
    CMenuBar* shown = active ? active->MenuBar() : nullptr;
    for (CMenuBar* bar : m_menuArea->findChildren<CMenuBar*>(Qt::FindDirectChildrenOnly)) {
        bar->setGeometry(m_menuArea->rect());
        bar->setVisible(bar == shown);
    }
    if (active && active->Window())
        active->Window()->raise();
}

void CDeviceWindow::OnNavigationCommand(int command) {
    if (IScreen* active = ActiveScreen<IScreen>())
        active->SendCommand(command);
}

void CDeviceWindow::Rotate() {
    // 240 x 320 becomes 320 x 240, which at 96 dpi leaves 320 x 188 for the screens.
    resize(height(), width());
}

bool CDeviceWindow::IsShown() const {
    const QWindow* handle = windowHandle();
    // isVisible() is already true once show() was called; isExposed() tells what the window system
    // does, and the handle is null until the native window exists.
    return isVisible() && !isMinimized() && handle && handle->isExposed();
}

void CDeviceWindow::ShowInFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (IScreen* active = ActiveScreen<IScreen>(); active && active->Window())
        active->Window()->raise();
}

bool CDeviceWindow::WaitUntilInFront(const QDeadlineTimer& deadline) {
    // The nested loop handles other events while it waits. The window manager may refuse the
    // focus, so a window shown but not active waits out the deadline and still counts as success.
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if ((IsShown() && isActiveWindow()) || deadline.hasExpired())
            loop.quit();
    });
    poll.start(10);
    if (!(IsShown() && isActiveWindow()))
        loop.exec();
    return IsShown();
}

bool CDeviceWindow::BringToFront() {
    // The window system restores and activates the window a moment later; until it has
    // done so the user sees nothing, so that is what the answer waits for.
    ShowInFront();
    // The two waits take 500 and 1000 ms, together the 1500 of kFrontTimeoutMs.
    if (WaitUntilInFront(QDeadlineTimer(kFrontTimeoutMs / 3)))
        return true;
    // Still not shown: it is on a desktop the user does not look at, which a window
    // manager does not leave for a program's request. Shown anew, a window comes to the
    // desktop in view.
    hide();
    ShowInFront();
    return WaitUntilInFront(QDeadlineTimer(kFrontTimeoutMs * 2 / 3));
}

QImage CDeviceWindow::Grab() {
    return grab().toImage();
}
