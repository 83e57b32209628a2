#include "platform/messaging/gammu_spool_transport.h"

#include "platform/messaging/gsm_alphabet.h"
#include "platform/os/errors.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const Text& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

Text ErrnoText(int err) {
    return Text::fromLocal8Bit(std::strerror(err));
}

// Written under a name the daemon ignores; it sees the file only once complete and on disk.
HRESULT WriteHidden(const QByteArray& path, const QByteArray& data, int* err) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *err = errno;
        return E_FAIL;
    }
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(path.constData());
            return E_FAIL;
        }
        done += n;
    }
    if (::close(fd) != 0) {
        *err = errno;
        ::unlink(path.constData());
        return E_FAIL;
    }
    return S_OK;
}

} // namespace

CGammuSpoolTransport::CGammuSpoolTransport(CGammuConfig config, QTextStream& log)
    : m_config(std::move(config)), m_log(log) {}

Text CGammuSpoolTransport::FileName(const SmsJob& job) {
    return QStringLiteral("OUTA_%1_%2.txt%3")
        .arg(job.number, job.serial, job.deliveryReport ? QStringLiteral("d") : Text());
}

HandResult CGammuSpoolTransport::Check() {
    const QByteArray outbox = QFile::encodeName(m_config.outboxPath);
    struct stat st;
    if (::stat(outbox.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("the spool folder %1 is missing").arg(m_config.outboxPath)};
    if (::access(outbox.constData(), W_OK | X_OK) != 0)
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("the spool folder %1 is not writable").arg(m_config.outboxPath)};
    return {HandResult::Outcome::Handed, Text()};
}

HandResult CGammuSpoolTransport::Recover(const SmsJob& job) {
    SmsJob plain = job;
    for (const bool report : {false, true}) {
        plain.deliveryReport = report;
        const Text name = FileName(plain);
        for (const Text& dir : {m_config.outboxPath, m_config.sentPath, m_config.errorPath})
            if (Exists(dir + u'/' + name))
                return {HandResult::Outcome::Handed, Text()};
    }
    return {HandResult::Outcome::NotHanded, Text()};
}

HandResult CGammuSpoolTransport::Hand(const SmsJob& job) {
    return HandBatch({job}).front();
}

std::vector<HandResult> CGammuSpoolTransport::HandBatch(const std::vector<SmsJob>& jobs) {
    std::vector<HandResult> results(jobs.size());
    auto fail = [&](std::size_t from, int err) {
        const HandResult down{HandResult::Outcome::TransportDown,
                              QStringLiteral("cannot write to the spool folder %1: %2")
                                  .arg(m_config.outboxPath, ErrnoText(err))};
        for (std::size_t i = from; i < jobs.size(); ++i)
            results[i] = down;
    };
    std::vector<std::pair<QByteArray, QByteArray>> written; // hidden name, final name
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const SmsJob& job = jobs[i];
        if (!m_warnedFormat && m_config.transmitFormat != u"auto" &&
            m_config.transmitFormat != u"unicode" && NeedsUnicode(job.text)) {
            m_warnedFormat = true;
            m_log << "tmail: warning: the gammu-smsd config does not set transmitformat = auto;"
                     " the daemon will turn characters outside the GSM alphabet into '?'\n";
            m_log.flush();
        }
        const Text name = FileName(job);
        const QByteArray hidden =
            QFile::encodeName(m_config.outboxPath + QStringLiteral("/.") + name);
        int err = 0;
        if (FAILED(WriteHidden(hidden, job.text.toUtf8(), &err))) {
            fail(i, err);
            break;
        }
        written.emplace_back(hidden, QFile::encodeName(m_config.outboxPath + u'/' + name));
    }
    // One flush for the whole batch before any file gets its final name.
    const int dir = ::open(QFile::encodeName(m_config.outboxPath).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::syncfs(dir) != 0) {
        const int err = errno;
        for (const auto& [hidden, final] : written)
            ::unlink(hidden.constData());
        if (dir >= 0)
            ::close(dir);
        fail(0, err);
        return results;
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (::rename(written[i].first.constData(), written[i].second.constData()) != 0) {
            const int err = errno;
            for (std::size_t k = i; k < written.size(); ++k)
                ::unlink(written[k].first.constData());
            fail(i, err);
            break;
        }
        results[i] = {HandResult::Outcome::Handed, Text()};
    }
    ::fsync(dir);
    ::close(dir);
    return results;
}
