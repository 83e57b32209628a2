#include "bench/messaging/tmail_device.h"

#include "platform/messaging/store/sqlite_messaging.h"
#include "send/outbox_writer.h"

#include <QDir>
#include <QFile>

#include <cstdint>

bool PrepareTmailDevice(const QTemporaryDir& dir, const QByteArray& settings, int count) {
    const Text device = dir.filePath("device");
    QDir().mkpath(device);
    QDir().mkpath(dir.filePath("config/velotext"));
    QFile config(dir.filePath("config/velotext/tmail.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(settings) != settings.size())
        return false;
    config.close();
    RecipientList list;
    list.Reserve(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i)
        list.AddRecipient(QStringLiteral("Member %1").arg(i),
                          QStringLiteral("+4917%1").arg(i, 7, 10, QChar(u'0')));
    CSqliteMessaging messaging(device + "/messages.db");
    return SUCCEEDED(SendSmsToOutbox(
        messaging, list, QStringLiteral("The choir meets on Thursday at 7 pm."), false));
}

QProcessEnvironment TmailEnvironment(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELOTEXT_DEVICE_DIR", dir.filePath("device"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}
