#include "platform/os/settings_file.h"

#include "platform/os/shown_text.h"
#include "platform/os/unique_fd.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HRESULT CSettingsFile::Read(const Text& path, QByteArray* content, Text* error) {
    content->clear();
    const Text shown = ShownText(path);
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    CUniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int err = errno;
        if (err == ENOENT)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *error = QStringLiteral("cannot read %1: %2")
                     .arg(shown, Text::fromLocal8Bit(std::strerror(err)));
        return HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = QStringLiteral("%1 is not a regular file").arg(shown);
        return HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER);
    }
    if (st.st_size > kLimit) {
        *error = QStringLiteral("%1 is larger than %2 KiB").arg(shown).arg(kLimit / 1024);
        return HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    }
    content->resize(kLimit + 1);
    qsizetype done = 0;
    while (done <= kLimit) {
        const ssize_t n = ::read(fd.Get(), content->data() + done, content->size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            *error = QStringLiteral("cannot read %1: %2")
                         .arg(shown, Text::fromLocal8Bit(std::strerror(err)));
            content->clear();
            return HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
        }
        if (n == 0)
            break;
        done += n;
    }
    if (done > kLimit) { // it grew while being read
        *error = QStringLiteral("%1 is larger than %2 KiB").arg(shown).arg(kLimit / 1024);
        content->clear();
        return HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    }
    content->truncate(done);
    return S_OK;
}
