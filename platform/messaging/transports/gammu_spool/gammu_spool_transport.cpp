#include "platform/messaging/transports/gammu_spool/gammu_spool_transport.h"

#include "platform/messaging/sms/gsm_alphabet.h"
#include "platform/os/errors.h"
#include "platform/os/shown_text.h"
#include "platform/os/unique_fd.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool IsFile(const Text& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

Text ErrnoText(int err) {
    return Text::fromLocal8Bit(std::strerror(err));
}

Text TemporaryPrefix(const Text& ownTag) {
    return QStringLiteral(".tmail-%1-").arg(ownTag);
}

// A new file under a name no one can guess, never through a link someone planted; the daemon
// ignores it (no OUT prefix) until it is complete, on disk and renamed.
int CreateHidden(const Text& folder, const Text& prefix, QByteArray* path) {
    for (int tries = 0; tries < 16; ++tries) {
        const quint64 random = QRandomGenerator::system()->generate64();
        *path = QFile::encodeName(
            QStringLiteral("%1/%2%3").arg(folder, prefix).arg(random, 16, 16, QChar(u'0')));
        const int fd =
            ::open(path->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

HRESULT WriteHidden(const Text& folder, gid_t group, const Text& prefix, const QByteArray& data,
                    QByteArray* path, int* err) {
    CUniqueFd fd(CreateHidden(folder, prefix, path));
    if (!fd.Valid()) {
        *err = errno;
        return E_FAIL;
    }
    // The daemon must read it, whatever the umask: a shared outbox belongs to the daemon's
    // group, which the file does not get by itself; a file the daemon cannot read stalls it.
    ::fchown(fd.Get(), static_cast<uid_t>(-1), group);
    ::fchmod(fd.Get(), 0660);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd.Get(), data.constData() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            ::unlink(path->constData());
            return E_FAIL;
        }
        done += n;
    }
    if (::close(fd.Release()) != 0) {
        *err = errno;
        ::unlink(path->constData());
        return E_FAIL;
    }
    return S_OK;
}

} // namespace

CGammuSpoolTransport::CGammuSpoolTransport(CGammuConfig config, Text ownTag, QTextStream& log)
    : m_config(std::move(config)), m_ownTag(std::move(ownTag)), m_log(log) {}

Text CGammuSpoolTransport::FileName(const SmsJob& job) {
    return QStringLiteral("OUTA_%1_%2.txt%3")
        .arg(job.number, job.serial, job.deliveryReport ? QStringLiteral("d") : Text());
}

QByteArray CGammuSpoolTransport::FileContent(const Text& text) {
    QByteArray bytes;
    bytes.reserve(2 + 2 * text.size());
    bytes.append('\xFF').append('\xFE');
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

HandResult CGammuSpoolTransport::Check() {
    const QByteArray outbox = QFile::encodeName(m_config.outboxPath);
    struct stat st;
    if (::stat(outbox.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {
            HandResult::Outcome::TransportDown,
            QStringLiteral("the spool folder %1 is missing").arg(ShownText(m_config.outboxPath)),
            {}};
    if (::access(outbox.constData(), W_OK | X_OK) != 0)
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("the spool folder %1 is not writable")
                    .arg(ShownText(m_config.outboxPath)),
                {}};
    if (!m_cleaned) {
        m_cleaned = true;
        RemoveOwnTemporaries();
    }
    return {HandResult::Outcome::Handed, {}, {}};
}

// Only one tmail works on a message store at a time, so a temporary of ours found here is
// left over from one that was stopped.
void CGammuSpoolTransport::RemoveOwnTemporaries() {
    if (m_ownTag.isEmpty())
        return;
    QDir outbox(m_config.outboxPath);
    const QStringList names = outbox.entryList({TemporaryPrefix(m_ownTag) + u'*'},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const Text& name : names)
        ::unlink(QFile::encodeName(outbox.filePath(name)).constData());
}

void CGammuSpoolTransport::Settled(const SmsJob& job) {
    if (job.ref.isEmpty() || job.ref.contains(u'/'))
        return;
    const QByteArray left = QFile::encodeName(m_config.outboxPath + u'/' + job.ref);
    struct stat st;
    if (::lstat(left.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(left.constData());
}

void CGammuSpoolTransport::Idle() {
    RemoveOwnTemporaries();
}

HandResult CGammuSpoolTransport::Recover(const SmsJob& job) {
    SmsJob plain = job;
    for (const bool report : {false, true}) {
        plain.deliveryReport = report;
        const Text name = FileName(plain);
        for (const Text& dir : {m_config.outboxPath, m_config.sentPath, m_config.errorPath})
            if (IsFile(dir + u'/' + name))
                return {HandResult::Outcome::Handed, {}, name};
    }
    return {HandResult::Outcome::NotHanded, {}, {}};
}

HandResult CGammuSpoolTransport::Reconcile(const SmsJob& job) {
    return ReconcileBatch({job}).front();
}

std::vector<HandResult> CGammuSpoolTransport::ReconcileBatch(const std::vector<SmsJob>& jobs) {
    m_logRead = false; // read once, when a first file needs it
    std::vector<HandResult> results;
    results.reserve(jobs.size());
    for (const SmsJob& job : jobs)
        results.push_back(ReconcileOne(job));
    return results;
}

HandResult CGammuSpoolTransport::ReconcileOne(const SmsJob& job) {
    const Text name = job.ref.isEmpty() ? FileName(job) : job.ref;
    // The daemon moves a file out of the outbox: looking there first cannot miss it in between.
    if (IsFile(m_config.outboxPath + u'/' + name)) {
        // A daemon that cannot move a file out of its outbox sends it again on every loop;
        // once it has sent it, Settled takes the file away.
        if (LogFor(name).transmitted)
            return {HandResult::Outcome::Sent,
                    QStringLiteral("gammu-smsd transmitted it but could not move it out of %1")
                        .arg(ShownText(m_config.outboxPath)),
                    name};
        return {HandResult::Outcome::Handed, {}, name};
    }
    if (m_config.sentPath != m_config.outboxPath && IsFile(m_config.sentPath + u'/' + name))
        return {HandResult::Outcome::Sent, {}, name};
    if (m_config.errorPath != m_config.outboxPath && IsFile(m_config.errorPath + u'/' + name)) {
        const LogVerdict log = LogFor(name);
        // It left the phone; the daemon only failed to file it among the sent ones.
        if (log.transmitted)
            return {HandResult::Outcome::Sent,
                    QStringLiteral("gammu-smsd transmitted it, then moved it to %1")
                        .arg(ShownText(m_config.errorPath)),
                    name};
        return {HandResult::Outcome::Failed,
                log.reason.isEmpty() ? QStringLiteral("gammu-smsd could not send it (moved to %1)")
                                           .arg(ShownText(m_config.errorPath))
                                     : QStringLiteral("gammu-smsd: %1").arg(log.reason),
                name};
    }
    // Without a sent folder of its own the daemon drops what it sent; its log still tells.
    if (LogFor(name).transmitted)
        return {HandResult::Outcome::Sent, QStringLiteral("gammu-smsd logged it as transmitted"),
                name};
    return {HandResult::Outcome::Unconfirmed,
            QStringLiteral("%1 is no longer in the daemon's folders").arg(ShownText(name)), name};
}

// "Transmitted <file> (total: n)" tells that a file's last part went out. At higher debug
// levels the daemon also logs each message from "New message to send: <file>" on; the last
// such block of a file gives the first error the daemon had with it.
void CGammuSpoolTransport::ReadLog() {
    m_verdicts.clear();
    m_logRead = true;
    if (m_config.logFile.isEmpty())
        return;
    // Never wait on a FIFO or read a device as the log.
    CUniqueFd fd(
        ::open(QFile::encodeName(m_config.logFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    constexpr off_t kTail = 1 << 20;
    const off_t from = st.st_size > kTail ? st.st_size - kTail : 0;
    QByteArray tail(static_cast<qsizetype>(std::min<off_t>(st.st_size, kTail)), '\0');
    const ssize_t got = ::pread(fd.Get(), tail.data(), tail.size(), from);
    tail.truncate(got > 0 ? got : 0);

    const QByteArray start = "New message to send: ";
    const QByteArray transmitted = "Transmitted ";
    QByteArray name;
    LogVerdict verdict;
    const auto keep = [&] {
        if (!name.isEmpty())
            m_verdicts.insert(name, verdict);
    };
    for (const QByteArray& line : tail.split('\n')) {
        const qsizetype at = line.indexOf(start);
        if (at >= 0) {
            keep();
            name = line.mid(at + start.size()).trimmed();
            verdict = LogVerdict();
            continue;
        }
        // Logged at every debug level, the start of a message only at higher ones.
        const qsizetype sent = line.indexOf(transmitted);
        if (sent >= 0) {
            const QByteArray file = line.mid(sent + transmitted.size()).split(' ').value(0);
            if (line.contains(file + " (total: ")) {
                if (file == name)
                    verdict.transmitted = true;
                else
                    m_verdicts[file].transmitted = true;
            }
            continue;
        }
        if (name.isEmpty())
            continue;
        // The daemon's own lines ("... gammu-smsd[pid]: text"); lines naming the file only
        // tell where the daemon moved it.
        const qsizetype own = line.indexOf("]: ");
        if (!verdict.reason.isEmpty() || own < 0 || !line.contains("gammu-smsd[") ||
            line.contains(name))
            continue;
        const Text text = Text::fromUtf8(line.mid(own + 3)).trimmed();
        const Text lower = text.toLower();
        if (lower.contains(u"error") || lower.contains(u"fail"))
            verdict.reason = ShownText(text);
    }
    keep();
}

CGammuSpoolTransport::LogVerdict CGammuSpoolTransport::LogFor(const Text& fileName) {
    if (!m_logRead)
        ReadLog();
    return m_verdicts.value(QFile::encodeName(fileName));
}

Text CGammuSpoolTransport::HandedWaitReason() {
    QDir proc(QStringLiteral("/proc"));
    for (const Text& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit())
            continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "gammu-smsd")
            return Text();
    }
    return QStringLiteral("gammu-smsd is not running");
}

HandResult CGammuSpoolTransport::Hand(const SmsJob& job) {
    return HandBatch({job}).front();
}

std::vector<HandResult> CGammuSpoolTransport::HandBatch(const std::vector<SmsJob>& jobs) {
    std::vector<HandResult> results(jobs.size());
    auto fail = [&](std::size_t from, int err) {
        const HandResult down{HandResult::Outcome::TransportDown,
                              QStringLiteral("cannot write to the spool folder %1: %2")
                                  .arg(ShownText(m_config.outboxPath), ErrnoText(err)),
                              {}};
        for (std::size_t i = from; i < jobs.size(); ++i)
            results[i] = down;
    };
    const Text prefix = TemporaryPrefix(m_ownTag);
    struct stat outbox;
    const gid_t group = ::stat(QFile::encodeName(m_config.outboxPath).constData(), &outbox) == 0
                            ? outbox.st_gid
                            : static_cast<gid_t>(-1);
    struct Written {
        QByteArray hidden;
        QByteArray final;
        Text name;
    };
    std::vector<Written> written;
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
        QByteArray hidden;
        int err = 0;
        if (FAILED(WriteHidden(m_config.outboxPath, group, prefix, FileContent(job.text), &hidden,
                               &err))) {
            fail(i, err);
            break;
        }
        written.push_back({hidden, QFile::encodeName(m_config.outboxPath + u'/' + name), name});
    }
    // One flush for the whole batch before any file gets its final name.
    CUniqueFd dir(::open(QFile::encodeName(m_config.outboxPath).constData(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid() || ::syncfs(dir.Get()) != 0) {
        const int err = errno;
        for (const Written& w : written)
            ::unlink(w.hidden.constData());
        fail(0, err);
        return results;
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        // A rename replaces whatever stands at the final name, a planted link included.
        if (::rename(written[i].hidden.constData(), written[i].final.constData()) != 0) {
            const int err = errno;
            for (std::size_t k = i; k < written.size(); ++k)
                ::unlink(written[k].hidden.constData());
            fail(i, err);
            break;
        }
        results[i] = {HandResult::Outcome::Handed, {}, written[i].name};
    }
    ::fsync(dir.Get());
    return results;
}
