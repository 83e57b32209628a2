#include "platform/os/window_handle.h"

#include "platform/os/runtime_folder.h"
#include "platform/os/window_protocol.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace wp = window_protocol;

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; without it SIGPIPE
        // would by default end the process. A short send is normal on a stream, hence the loop.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size, int timeoutMs) {
    while (size > 0) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the peer closed the connection, so a reply cut short counts as a failure, as
        // does a timed-out poll above.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Request(int fd, std::uint32_t kind, std::uint64_t id, const QByteArray& payload,
             std::int64_t* reply) {
    // An oversized payload is refused before a byte is written, so the receiver never sees half a
    // request and the size fits its 32-bit field. The text "Hi" makes a payload of 6 bytes, thus
    // 26 bytes on the wire.
    if (fd < 0 || static_cast<std::uint64_t>(payload.size()) > wp::kMaxPayload)
        return false;
    const std::uint32_t size = static_cast<std::uint32_t>(payload.size());
    char header[wp::kHeaderSize];
    std::memcpy(header, &wp::kMagic, 4);
    std::memcpy(header + 4, &kind, 4);
    std::memcpy(header + 8, &id, 8);
    std::memcpy(header + 16, &size, 4);
    if (!WriteAll(fd, header, sizeof header) ||
        !WriteAll(fd, payload.constData(), static_cast<std::size_t>(payload.size())))
        return false;
    char answer[wp::kReplySize];
    if (!ReadAll(fd, answer, sizeof answer, wp::kReplyTimeoutMs))
        return false;
    // The result is written only after the whole reply has arrived; on failure the caller's value
    // is untouched.
    std::memcpy(reply, answer, sizeof *reply);
    return true;
}

} // namespace

QByteArray CopyDataFromText(const Text& text) {
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()),
                     static_cast<qsizetype>(2 * text.size()));
    bytes.append(2, '\0');
    return bytes;
}

Text TextFromCopyData(const QByteArray& bytes) {
    // Division drops an odd last byte: 7 bytes give 3 units.
    const qsizetype units = bytes.size() / 2;
    Text text(units, Qt::Uninitialized);
    std::memcpy(text.data(), bytes.constData(), static_cast<std::size_t>(units) * 2);
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    return text;
}

CWindowHandle::~CWindowHandle() {
    Close();
}

CWindowHandle::CWindowHandle(CWindowHandle&& other) noexcept : m_fd(other.m_fd) {
    // The source must give up the descriptor, or its destructor would close the one now owned
    // here.
    other.m_fd = -1;
}

CWindowHandle& CWindowHandle::operator=(CWindowHandle&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void CWindowHandle::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CWindowHandle FindTopLevelWindow(const Text& title) {
    if (!IsValidRuntimeObjectName(title, wp::kSuffix))
        return {};
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    if (!folder.IsValid())
        return {};
    sockaddr_un address;
    if (!folder.SocketAddressOf(QFile::encodeName(title) + wp::kSuffix, &address))
        return {};

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    // From here the handle owns the descriptor, so the early returns below close it.
    CWindowHandle handle(fd);
    // A window whose instance is stuck must not hold up a start for long.
    timeval timeout{wp::kReplyTimeoutMs / 1000, (wp::kReplyTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return {};
    ucred peer{};
    socklen_t length = sizeof peer;
    // The kernel reports the peer's user, so a socket served by another user's process is turned
    // down even if the connection succeeded.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid())
        return {};
    return handle;
}

bool SendCopyData(const CWindowHandle& window, const CopyData& data, std::int64_t* result) {
    std::int64_t reply = 0;
    if (!Request(window.m_fd, wp::kCopyData, data.id, data.bytes, &reply))
        return false;
    if (result)
        *result = reply;
    return true;
}

bool BringWindowToForeground(const CWindowHandle& window) {
    std::int64_t reply = 0;
    // An answer of 0 is a delivered request that the window did not fulfil, and gives false too.
    return Request(window.m_fd, wp::kForeground, 0, {}, &reply) && reply == 1;
}
