#include "tests/support/reply_spool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

QByteArray Utf16BeWithMark(const QString& text) {
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

} // namespace

CReplySpool::CReplySpool(const QString& root) : m_root(root) {
    for (const char* sub : {"inbox", "outbox", "sent", "error", "config/velotext"})
        EXPECT_TRUE(QDir().mkpath(m_root + '/' + sub));
    const QByteArray d = QFile::encodeName(m_root);
    QFile rc(m_root + "/smsdrc");
    EXPECT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("[gammu]\nconnection = none\nmodel = dummy\n[smsd]\nservice = files\n"
             "inboxformat = unicode\ninboxpath = " +
             d + "/inbox/\noutboxpath = " + d + "/outbox/\nsentsmspath = " + d +
             "/sent/\nerrorsmspath = " + d + "/error/\n");
    rc.close();
    QFile conf(m_root + "/config/velotext/tmail.conf");
    EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("transport = gammu-smsd\ngammu-smsd-config = " + d + "/smsdrc\n");
    conf.close();
    m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", d + "/config");
}

CReplySpool::~CReplySpool() {
    if (m_hadConfig)
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString CReplySpool::TmailPath() {
    return QStringLiteral(VELOTEXT_TMAIL);
}

int CReplySpool::RunTmail(const QStringList& args) {
    QProcess tmail;
    tmail.setProcessChannelMode(QProcess::MergedChannels);
    tmail.start(TmailPath(), args);
    if (!tmail.waitForFinished(60000)) {
        tmail.kill();
        tmail.waitForFinished();
        ADD_FAILURE() << "tmail did not end";
        return -1;
    }
    m_output = QString::fromUtf8(tmail.readAll());
    return tmail.exitStatus() == QProcess::NormalExit ? tmail.exitCode() : -1;
}

void CReplySpool::PlaceReply(const QString& number, const QString& text) {
    // The daemon names a file by the time it came, the sender, the message and the part.
    const QDateTime now = QDateTime::currentDateTime();
    const QString name =
        QStringLiteral("IN%1_%2_%3_%4_00.txt")
            .arg(now.toString(QStringLiteral("yyyyMMdd")), now.toString(QStringLiteral("HHmmss")))
            .arg(m_serial++ % 100, 2, 10, QLatin1Char('0'))
            .arg(number);
    const QString path = m_root + "/inbox/" + name;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(Utf16BeWithMark(text));
    file.close();
    // A file still being written is left for the next pass; this one is done.
    const time_t old = static_cast<time_t>(now.toSecsSinceEpoch() - 10);
    const utimbuf times{old, old};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}
