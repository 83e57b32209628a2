/*
 * Makes this instance reachable through a Unix stream socket and answers the requests that arrive
 * there. Create() claims the name and starts listening; from then on Qt notifiers drive
 * everything. OnAcceptable() turns each waiting peer of the same user into a Connection, and
 * OnReadable() collects its bytes, cuts them into requests, runs the handler and sends the reply.
 * A handler may close or destroy the window while OnReadable() is still running, so closed
 * notifiers are parked in m_graveyard, and m_alive shows whether the object still exists.
 */
#include "platform/os/instance_window.h"

#include "platform/os/error_output.h"
#include "platform/os/runtime_folder.h"
#include "platform/os/window_protocol.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace wp = window_protocol;

// One accepted peer. `buffer` holds received bytes that don't yet make up a handled request.
// CloseConnection() closes the descriptor and passes the notifier to the graveyard; the struct has
// no destructor that would do so.
struct CInstanceWindow::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray buffer;
};

namespace {

// Whether a process answers on the socket at `address`.
bool SomeoneListens(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // EAGAIN means that the listener's queue is full, so somebody is there; a socket file nobody
    // listens on refuses the connection. The result is taken before close(), which may change
    // errno.
    const bool listens = rc == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listens;
}

} // namespace

CInstanceWindow::CInstanceWindow() = default;

CInstanceWindow::~CInstanceWindow() {
    Destroy();
    m_graveyard.clear();
    m_alive.reset();
}

// The members are set only after every system call has succeeded, so after a failure on a new
// object IsCreated() stays false.
Win32Error CInstanceWindow::Create(const Text& title, Text* problem) {
    Text unused;
    Text& why = problem ? *problem : unused;
    if (IsCreated()) {
        why = QStringLiteral("the window is made already");
        return ERROR_ALREADY_EXISTS;
    }
    if (!IsValidRuntimeObjectName(title, wp::kSuffix)) {
        why = QStringLiteral("%1 cannot name a window socket").arg(title);
        return ERROR_INVALID_NAME;
    }
    CRuntimeFolder folder = CRuntimeFolder::Open();
    if (!folder.IsValid()) {
        why = folder.Problem();
        return folder.Error();
    }
    const QByteArray name = QFile::encodeName(title) + wp::kSuffix;
    const Text shown = folder.Path() + QLatin1Char('/') + QFile::decodeName(name);
    sockaddr_un address;
    // A Unix socket address has a small fixed room for its path, so a valid title can still be too
    // long here.
    if (!folder.SocketAddressOf(name, &address)) {
        why = QStringLiteral("the window socket %1 has too long a name").arg(shown);
        return ERROR_FILENAME_EXCED_RANGE;
    }

    const int dir = folder.Descriptor();
    struct stat st;
    // The link itself is examined, not its target, so a symbolic link under this name counts as
    // something in the way.
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            why = QStringLiteral("%1 is in the way of the window socket").arg(shown);
            return ERROR_INVALID_HANDLE;
        }
        if (st.st_uid != ::geteuid()) {
            why = QStringLiteral("the window socket %1 belongs to another user (uid %2)")
                      .arg(shown)
                      .arg(st.st_uid);
            return ERROR_ACCESS_DENIED;
        }
        // Asked only once the entry is known to be a socket of this user. A socket file that
        // nobody answers has to go, because bind() fails on an existing name.
        if (SomeoneListens(address)) {
            why = QStringLiteral("another instance answers at %1").arg(shown);
            return ERROR_ALREADY_EXISTS;
        }
        // Left behind by an instance of ours that ended without cleaning up.
        if (::unlinkat(dir, name.constData(), 0) != 0 && errno != ENOENT) {
            const int err = errno;
            why = ProblemWith("cannot remove the old window socket", QFile::encodeName(shown), err);
            return Win32ErrorFromErrno(err);
        }
    }

    // Non-blocking, so that the accept loop in OnAcceptable() ends when no peer is waiting instead
    // of stalling the event loop.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        const int err = errno;
        why = ProblemWith("cannot make the window socket", QFile::encodeName(shown), err);
        return Win32ErrorFromErrno(err);
    }
    // The runtime folder is private already; the socket's own mode says so again.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fchmodat(dir, name.constData(), 0600, 0) != 0 || ::listen(fd, 8) != 0 ||
        ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int err = errno;
        ::close(fd);
        why = ProblemWith("cannot make the window socket", QFile::encodeName(shown), err);
        // The name was free or freed above, so EADDRINUSE means that somebody took it in between;
        // this is reported like a live instance.
        return err == EADDRINUSE ? ERROR_ALREADY_EXISTS : Win32ErrorFromErrno(err);
    }
    m_listenFd = fd;
    m_folder = std::move(folder);
    m_name = name;
    m_path = shown;
    // Lets Destroy() tell this socket file from one that was later made under the same name.
    m_inode = st.st_ino;
    m_listenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(m_listenNotifier, &QSocketNotifier::activated,
                     [this](QSocketDescriptor, QSocketNotifier::Type) { OnAcceptable(); });
    return ERROR_SUCCESS;
}

void CInstanceWindow::Destroy() {
    // CloseConnection() erases the entry it is given, which is what ends this loop.
    while (!m_connections.empty())
        CloseConnection(m_connections.back().get());
    if (m_listenFd >= 0) {
        BuryNotifier(m_listenNotifier);
        m_listenNotifier = nullptr;
        // Only our own socket goes; a later instance may have put its own there.
        struct stat st;
        const int dir = m_folder.Descriptor();
        if (::fstatat(dir, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            st.st_ino == m_inode)
            ::unlinkat(dir, m_name.constData(), 0);
        ::close(m_listenFd);
        m_listenFd = -1;
        // The folder is given up only now, because the lookup and the removal above go through its
        // descriptor.
        m_folder = CRuntimeFolder();
        m_path.clear();
        m_name.clear();
    }
}

void CInstanceWindow::BuryNotifier(QSocketNotifier* notifier) {
    if (!notifier)
        return;
    // Disabled at once, since the caller closes the descriptor next and its number may be reused
    // while the notifier still exists.
    notifier->setEnabled(false);
    m_graveyard.emplace_back(notifier);
}

void CInstanceWindow::OnAcceptable() {
    m_graveyard.clear();
    // Takes every waiting peer in one go. An error other than EINTR ends the round, normally
    // EAGAIN for an empty queue.
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        ucred peer{};
        socklen_t length = sizeof peer;
        // The kernel supplies the peer's user id, not the peer. If it can't be obtained, the
        // connection is dropped as for a foreign user.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        // The lambda can keep this pointer although the vector may grow: reallocation moves the
        // unique_ptrs, not the Connection objects.
        Connection* raw = connection.get();
        QObject::connect(
            connection->notifier, &QSocketNotifier::activated,
            [this, raw](QSocketDescriptor, QSocketNotifier::Type) { OnReadable(raw); });
        m_connections.push_back(std::move(connection));
    }
}

// First drains the socket, then handles the whole requests in the buffer. A sender must keep its
// end open until the reply has come, because an end of stream closes the connection before
// buffered requests are handled.
void CInstanceWindow::OnReadable(Connection* connection) {
    m_graveyard.clear();
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(connection->fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            connection->buffer.append(chunk, n);
            // Limits what one sender can make the process hold. Requests sent back to back count
            // together, so they may exceed the limit even if each is small enough.
            if (connection->buffer.size() > qsizetype(wp::kHeaderSize + wp::kMaxPayload)) {
                CloseConnection(connection);
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        CloseConnection(connection); // the sender is gone, or the socket failed
        return;
    }

    // Taken before any handler runs, because afterwards `this` may be gone. The check below
    // therefore asks `alive` first and looks into m_connections only if the object still exists.
    const std::weak_ptr<int> alive = m_alive;
    while (connection->buffer.size() >= wp::kHeaderSize) {
        std::uint32_t magic, kind, size;
        std::uint64_t id;
        const char* header = connection->buffer.constData();
        // The fields stand at offsets 0, 4, 8 and 16 in the byte order of the machine, which both
        // ends of a Unix socket share. memcpy avoids any demand on alignment.
        std::memcpy(&magic, header, 4);
        std::memcpy(&kind, header + 4, 4);
        std::memcpy(&id, header + 8, 8);
        std::memcpy(&size, header + 16, 4);
        // Checked as soon as the header is in, so a bad size is refused instead of waiting for its
        // payload.
        if (magic != wp::kMagic || size > wp::kMaxPayload ||
            (kind != wp::kCopyData && kind != wp::kForeground)) {
            CloseConnection(connection);
            return;
        }
        // The payload is incomplete; what has come stays in the buffer until the next read event.
        if (connection->buffer.size() < qsizetype(wp::kHeaderSize + size))
            return;
        CopyData data{id, connection->buffer.mid(wp::kHeaderSize, size)};
        // Removed before the handler runs, so that a handler which runs an event loop can't have
        // the same request handled twice. The payload in `data` is a copy and outlives the buffer.
        connection->buffer.remove(0, wp::kHeaderSize + size);

        // Copies, so that a handler may replace itself or end the window.
        std::int64_t reply = 0;
        if (kind == wp::kCopyData) {
            const CopyDataHandler handler = m_onCopyData;
            reply = handler ? handler(data) : 0;
        } else {
            const ForegroundHandler handler = m_onForeground;
            reply = handler && handler() ? 1 : 0;
        }
        // A handler may have closed the window, or destroyed it.
        if (alive.expired() ||
            std::none_of(m_connections.begin(), m_connections.end(),
                         [connection](const auto& c) { return c.get() == connection; }))
            return;
        char answer[wp::kReplySize];
        std::memcpy(answer, &reply, sizeof answer);
        // MSG_NOSIGNAL turns a vanished sender into an error instead of a SIGPIPE, and
        // MSG_DONTWAIT keeps a sender that doesn't read from blocking the event loop. A partly
        // sent reply isn't resumed; the connection is closed.
        if (::send(connection->fd, answer, sizeof answer, MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(sizeof answer)) {
            CloseConnection(connection);
            return;
        }
    }
}

void CInstanceWindow::CloseConnection(Connection* connection) {
    const auto it = std::find_if(m_connections.begin(), m_connections.end(),
                                 [connection](const auto& c) { return c.get() == connection; });
    // The pointer is only compared until it is found here, so one already closed is ignored. After
    // the erase below it is dangling, and callers must return without using it.
    if (it == m_connections.end())
        return;
    BuryNotifier(connection->notifier);
    ::close(connection->fd);
    m_connections.erase(it);
}
