#include "platform/os/bus_answers.h"

#include "platform/os/unique_fd.h"

#include <QByteArrayList>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The bus's local socket from its address ("unix:path=..." or "unix:abstract=..."); empty for
// any other kind.
QByteArray LocalSocketOf(const QByteArray& address, bool* abstract) {
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            const qsizetype eq = pair.indexOf('=');
            const QByteArray key = pair.left(eq);
            if (eq > 0 && (key == "path" || key == "abstract")) {
                *abstract = key == "abstract";
                return QByteArray::fromPercentEncoding(pair.mid(eq + 1));
            }
        }
    }
    return QByteArray();
}

} // namespace

bool BusAnswers(const QByteArray& address, std::chrono::milliseconds limit) {
    bool abstract = false;
    const QByteArray path = LocalSocketOf(address, &abstract);
    if (path.isEmpty())
        return true; // not a local socket: left to the library
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    if (path.size() + offset >= static_cast<qsizetype>(sizeof where.sun_path))
        return false;
    std::memcpy(where.sun_path + offset, path.constData(), path.size());
    // An abstract name is exactly its bytes; a path ends with its NUL.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                    path.size() + (abstract ? 0 : 1));
    CUniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto wait = [&](short events) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{fd.Get(), events, 0};
            const int n = ::poll(&p, 1, static_cast<int>(left.count()));
            if (n > 0)
                return true;
            if (n == 0 || errno != EINTR)
                return false;
        }
    };
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&where), length) != 0 &&
        (errno != EINPROGRESS || !wait(POLLOUT)))
        return false;
    // The start of the bus's own greeting: any answer means it is alive.
    const QByteArray hello =
        QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    if (::send(fd.Get(), hello.constData(), hello.size(), MSG_NOSIGNAL) != hello.size() ||
        !wait(POLLIN))
        return false;
    char answer[64];
    return ::recv(fd.Get(), answer, sizeof answer, 0) > 0;
}

