/*
 * Runs a Qt event loop with two hooks around it. While Run is active, the object filters the
 * application's events, passing key events to the message filters, and calls the idle handlers
 * when the event dispatcher is about to wait. Run makes this loop the current one and puts the
 * previous one back when it ends. Quit stores the code and ends the loop, or keeps a later Run
 * from entering it.
 */
#include "platform/ui/message_loop.h"

#include "platform/ui/app_module.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/idle_handler.h"
#include "platform/ui/message_filter.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <algorithm>

namespace {

CMessageLoop* g_current = nullptr;

// Qt can send a ShortcutOverride before the KeyPress of the same key, so a filter may see one
// press twice. Mouse events do not count here.
bool IsInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

// Takes out the first match only, so an item added twice must be removed twice.
template <typename T> bool RemoveFrom(std::vector<T*>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

CMessageLoop::CMessageLoop() = default;

CMessageLoop::~CMessageLoop() {
    if (g_current == this)
        g_current = nullptr;
}

// The list stores the bare pointer and does not own it, so a filter must be removed before it is
// destroyed.
bool CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    if (!filter)
        return false;
    m_filters.push_back(filter);
    return true;
}

bool CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    return RemoveFrom(m_filters, filter);
}

bool CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
    if (!handler)
        return false;
    m_idleHandlers.push_back(handler);
    return true;
}

bool CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) {
    return RemoveFrom(m_idleHandlers, handler);
}

CMessageLoop* CMessageLoop::Current() {
    return g_current;
}

int CMessageLoop::Run() {
    CMessageLoop* previous = g_current;
    g_current = this;
    QCoreApplication::instance()->installEventFilter(this);
    QAbstractEventDispatcher* dispatcher =
        QAbstractEventDispatcher::instance(QThread::currentThread());
    const QMetaObject::Connection idle = connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnAboutToBlock(); });
    // A Quit that came before Run skips the loop altogether, and its code is still returned below.
    if (!m_quitPosted) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        // The QEventLoop is a local, so the pointer is cleared before it goes out of scope; a
        // later Quit would otherwise use a dead object.
        m_loop = nullptr;
    }
    disconnect(idle);
    QCoreApplication::instance()->removeEventFilter(this);
    g_current = previous;
    // Cleared so that the same object can run again.
    m_quitPosted = false;
    return m_quitCode;
}

void CMessageLoop::Quit(int code) {
    m_quitCode = code;
    m_quitPosted = true;
    if (m_loop)
        m_loop->exit(code);
}

bool CMessageLoop::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsInput(event))
        return false;
    // Set before the check for a modal screen, so input to that screen asks for an idle pass too.
    m_idleWanted = true;
    // While a modal screen runs, its own loop handles input.
    if (CDeviceWindow::Exists() && CDeviceWindow::Instance().Screens().size() > 1)
        return false;
    // The first filter to return true ends the search. A filter must not add or remove filters
    // during the call, since that would invalidate this iteration.
    for (CMessageFilter* filter : m_filters)
        if (filter->PreTranslateMessage(receiver, event))
            return true;
    return false;
}

void CMessageLoop::OnAboutToBlock() {
    // The flag starts as true, so one pass runs before the first input.
    if (!m_idleWanted || g_current != this)
        return;
    bool again = false;
    // OnIdle stands on the left of the || so that every handler is called even after one has asked
    // for another pass.
    for (CIdleHandler* handler : m_idleHandlers)
        again = handler->OnIdle() || again;
    m_idleWanted = again;
}

void PostQuitMessage(int code) {
    CMessageLoop* loop = CMessageLoop::Current();
    // With no loop running, the quit goes to the application's loop, which remembers it for its
    // next Run.
    if (!loop)
        loop = CAppModule::GetMessageLoop();
    if (loop)
        loop->Quit(code);
}
