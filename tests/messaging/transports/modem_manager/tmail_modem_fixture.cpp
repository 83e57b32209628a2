#include "tests/messaging/transports/modem_manager/tmail_modem_fixture.h"

#include <QProcessEnvironment>

#include <utility>

void TmailModemFixture::SetUp() {
    TmailFixture::SetUp();
    m_isolated = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

void TmailModemFixture::TearDown() {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_isolated);
}

void TmailModemFixture::Start(const QStringList& options) {
    const Text error = m_standIn.Start(options);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_standIn.Address().toUtf8());
}

void TmailModemFixture::StartEmptyBus() {
    const Text error = m_standIn.StartBus();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_standIn.Address().toUtf8());
}

void TmailModemFixture::Settings(const QByteArray& lines) {
    WriteConfig("transport = modemmanager\nretry-delay = 0\n" + lines);
}

TmailFixture::Run TmailModemFixture::LaunchWithoutLocale(const QStringList& args) {
    QList<std::pair<QByteArray, QByteArray>> saved;
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys())
        if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_")) {
            saved.push_back({name.toLatin1(), qgetenv(name.toLatin1().constData())});
            qunsetenv(name.toLatin1().constData());
        }
    const Run run = Launch(args);
    for (const auto& [name, value] : saved)
        qputenv(name.constData(), value);
    return run;
}

int TmailModemFixture::SendsTo(const Text& number) const {
    return static_cast<int>(m_standIn.SentNumbers().count(number));
}
