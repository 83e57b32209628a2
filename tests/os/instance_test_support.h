#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

// Runs `work` on a thread of its own while this thread's event loop serves the windows it
// talks to, as a second process would; returns what `work` returned.
template <class Work> auto WhileServing(Work work) {
    std::invoke_result_t<Work> result{};
    QEventLoop loop;
    std::thread worker([&] {
        result = work();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}

// A name of objects in the runtime folder that no other test uses.
inline QString UniqueName() {
    return QStringLiteral("Velotext-") +
           QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Sets an environment variable for one scope.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const QByteArray* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    CScopedEnv(const char* name, const QByteArray& value) : CScopedEnv(name, &value) {}
    ~CScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A socket bound at `path` (which must fit an address), or -1; the caller closes it.
inline int BindSocketAt(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}
