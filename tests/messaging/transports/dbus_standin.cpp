#include "tests/messaging/transports/dbus_standin.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>
#include <utility>

namespace {

// Reads the first line of a started process, waiting at most ten seconds.
QByteArray FirstLine(QProcess& process) {
    for (int i = 0; i < 100 && !process.canReadLine(); ++i)
        if (!process.waitForReadyRead(100) && process.state() != QProcess::Running)
            break;
    return process.readLine().trimmed();
}

Text ReadAll(const Text& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Text::fromUtf8(file.readAll()) : Text();
}

// A test that dies takes the bus and the stand-in with it.
void EndWithParent(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void End(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished();
}

} // namespace

CDbusStandIn::CDbusStandIn(Text script, QByteArray busVariable)
    : m_script(std::move(script)), m_busVariable(std::move(busVariable)) {}

CDbusStandIn::~CDbusStandIn() {
    End(m_service);
    End(m_bus);
}

Text CDbusStandIn::StartBus() {
    if (!m_address.isEmpty())
        return Text();
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    EndWithParent(m_bus);
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                 QStringLiteral("--address=unix:path=%1/bus").arg(m_dir.path())});
    if (!m_bus.waitForStarted())
        return QStringLiteral("dbus-daemon cannot be started (is it installed?)");
    m_address = Text::fromUtf8(FirstLine(m_bus));
    if (m_address.isEmpty())
        return QStringLiteral("dbus-daemon gave no address: %1")
            .arg(Text::fromUtf8(m_bus.readAllStandardError()));
    return Text();
}

Text CDbusStandIn::Start(const QStringList& options) {
    Text error = StartBus();
    if (!error.isEmpty())
        return error;
    End(m_service);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(m_busVariable), m_address);
    m_service.setProcessEnvironment(env);
    EndWithParent(m_service);
    m_service.setStandardErrorFile(m_dir.filePath("standin.err"));
    m_service.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{m_script, QStringLiteral("--log"), m_dir.filePath("calls.log")} +
                        options);
    if (!m_service.waitForStarted())
        return QStringLiteral("/usr/bin/python3 cannot be started");
    if (FirstLine(m_service) != "READY")
        return QStringLiteral("the stand-in did not start: %1")
            .arg(ReadAll(m_dir.filePath("standin.err")));
    return Text();
}

void CDbusStandIn::Stop() {
    End(m_service);
}

std::vector<QJsonObject> CDbusStandIn::Logged() const {
    std::vector<QJsonObject> lines;
    QFile log(m_dir.filePath("calls.log"));
    if (!log.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QJsonObject one = QJsonDocument::fromJson(line).object();
        if (!one.isEmpty())
            lines.push_back(one);
    }
    return lines;
}
