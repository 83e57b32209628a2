#pragma once

#include "platform/os/errors.h"
#include "platform/os/runtime_folder.h"
#include "platform/os/text.h"
#include "platform/os/window_handle.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

// The top-level window of this instance as other processes see it: a socket named after the
// window's title in the runtime folder (mode 0600), which exists exactly while this object is
// created. Only processes of the same user are answered. Requests are handled by the event
// loop of the thread that created the window.
class CInstanceWindow {
public:
    // Answers a copy-data record; the result goes back to the sender.
    using CopyDataHandler = std::function<std::int64_t(const CopyData& data)>;
    // Brings the instance to the front with its last active screen; true when it did.
    using ForegroundHandler = std::function<bool()>;

    CInstanceWindow();
    ~CInstanceWindow();
    CInstanceWindow(const CInstanceWindow&) = delete;
    CInstanceWindow& operator=(const CInstanceWindow&) = delete;

    // Starts answering as the window `title`. ERROR_ALREADY_EXISTS when a live window of
    // that title is answering already (it is left alone); a socket of this user left behind
    // by an ended instance is replaced. Anything else in the way, or a socket of another
    // user, is left alone and refused. `problem` gets a sentence for the user on failure.
    Win32Error Create(const Text& title, Text* problem = nullptr);
    void Destroy();
    bool IsCreated() const { return m_listenFd >= 0; }
    Text SocketPath() const { return m_path; }

    // Without a handler, copy data is answered with 0 and foreground requests are refused.
    void SetCopyDataHandler(CopyDataHandler handler) { m_onCopyData = std::move(handler); }
    void SetForegroundHandler(ForegroundHandler handler) { m_onForeground = std::move(handler); }

private:
    struct Connection;

    void OnAcceptable();
    void OnReadable(Connection* connection);
    void CloseConnection(Connection* connection);
    void BuryNotifier(QSocketNotifier* notifier);

    CRuntimeFolder m_folder;
    QByteArray m_name;
    Text m_path;
    std::uint64_t m_inode = 0;
    int m_listenFd = -1;
    QSocketNotifier* m_listenNotifier = nullptr;
    std::vector<std::unique_ptr<Connection>> m_connections;
    // Notifiers that may still be inside their own signal; freed at the next event.
    std::vector<std::unique_ptr<QSocketNotifier>> m_graveyard;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    CopyDataHandler m_onCopyData;
    ForegroundHandler m_onForeground;
};
