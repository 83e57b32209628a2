#include "tests/messaging/transports/android_gateway/gateway_standin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

#include <csignal>
#include <sys/prctl.h>

namespace {

Text Script() {
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("gateway_standin.py"));
}

Text ReadAll(const Text& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Text::fromUtf8(file.readAll()) : Text();
}

// Runs openssl; empty on success, else its complaint.
Text OpenSsl(const Text& folder, const QStringList& args) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), args);
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2")
            .arg(args.join(u' '), Text::fromUtf8(openssl.readAll()));
    return Text();
}

} // namespace

CGatewayStandIn::CGatewayStandIn() = default;

CGatewayStandIn::~CGatewayStandIn() {
    Stop();
}

Text CGatewayStandIn::MakeCertificates() {
    if (QFile::exists(m_dir.filePath("server.pem")))
        return Text();
    const Text dir = m_dir.path();
    Text error = OpenSsl(dir, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key",
                               "-out", "ca.pem", "-days", "2", "-subj", "/CN=Stand-in private CA",
                               "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                               "keyUsage=critical,keyCertSign,cRLSign"});
    if (error.isEmpty())
        error = OpenSsl(dir, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key",
                              "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
    QFile ext(m_dir.filePath("server.ext"));
    if (error.isEmpty() && ext.open(QIODevice::WriteOnly))
        ext.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
    ext.close();
    if (error.isEmpty())
        error = OpenSsl(dir, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey",
                              "ca.key", "-CAcreateserial", "-out", "server.pem", "-days", "2",
                              "-extfile", "server.ext"});
    return error;
}

Text CGatewayStandIn::Start(const QStringList& options, bool tls) {
    Stop();
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    QFile password(PasswordFile());
    if (!password.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write the password file");
    password.write(QByteArray(kPassword) + "\n");
    password.close();
    QFile::setPermissions(PasswordFile(), QFile::ReadOwner | QFile::WriteOwner);
    QStringList args{Script(),
                     QStringLiteral("--log"),
                     m_dir.filePath("requests.log"),
                     QStringLiteral("--control"),
                     m_dir.filePath("control.json"),
                     QStringLiteral("--password-file"),
                     PasswordFile()};
    m_tls = tls;
    if (tls) {
        const Text error = MakeCertificates();
        if (!error.isEmpty())
            return error;
        args << QStringLiteral("--tls") << m_dir.filePath("server.pem")
             << m_dir.filePath("server.key");
    }
    // A test that dies takes the stand-in with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.setStandardErrorFile(m_dir.filePath("standin.err"));
    m_process.start(QStringLiteral("/usr/bin/python3"), args + options);
    if (!m_process.waitForStarted())
        return QStringLiteral("/usr/bin/python3 cannot be started");
    for (int i = 0; i < 100 && !m_process.canReadLine(); ++i)
        if (!m_process.waitForReadyRead(100) && m_process.state() != QProcess::Running)
            break;
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("READY "))
        return QStringLiteral("the stand-in did not start: %1")
            .arg(ReadAll(m_dir.filePath("standin.err")));
    m_port = line.mid(6).toInt();
    return Text();
}

void CGatewayStandIn::Stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

Text CGatewayStandIn::Url() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port);
}

void CGatewayStandIn::Control(const QJsonObject& control) {
    QSaveFile file(m_dir.filePath("control.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(control).toJson());
        file.commit();
    }
}

std::vector<CGatewayStandIn::Request> CGatewayStandIn::Requests() const {
    std::vector<Request> requests;
    QFile log(m_dir.filePath("requests.log"));
    if (!log.open(QIODevice::ReadOnly))
        return requests;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QJsonObject one = QJsonDocument::fromJson(line).object();
        if (one.isEmpty())
            continue;
        requests.push_back({one.value("conn").toInt(), one.value("method").toString(),
                            one.value("path").toString(), one.value("query").toString(),
                            one.value("auth").toBool(), one.value("authSent").toBool(),
                            one.value("body").toObject(), one.value("answer").toInt(),
                            one.value("accepted").toBool()});
    }
    return requests;
}

QStringList CGatewayStandIn::AcceptedNumbers() const {
    QStringList numbers;
    for (const Request& r : Requests())
        if (r.accepted)
            numbers << r.body.value("phoneNumbers").toArray().first().toString();
    return numbers;
}

int CGatewayStandIn::Connections() const {
    QSet<int> connections;
    for (const Request& r : Requests())
        connections.insert(r.connection);
    return static_cast<int>(connections.size());
}
