#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform reports harmless limitations once per window.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the user's own runtime, config or data folders.
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("VELOTEXT_KEEP_HOME") && home.isValid()) {
        const QByteArray base = QFile::encodeName(home.path());
        for (const char* sub : {"runtime", "config", "data"})
            QDir().mkpath(home.path() + '/' + sub);
        QFile::setPermissions(home.path() + "/runtime",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", base + "/runtime");
        qputenv("XDG_CONFIG_HOME", base + "/config");
        qputenv("XDG_DATA_HOME", base + "/data");
    }
    // Nor, also where the folders are kept, the machine's modems or the desktop's session bus,
    // its notifications and the phones paired with it: a test that wants a bus brings its own.
    const QByteArray noBus =
        "unix:path=" + (home.isValid() ? QFile::encodeName(home.path()) : "/nonexistent");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", noBus + "/no-system-bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBus + "/no-session-bus");
    g_previousHandler = qInstallMessageHandler(FilterQtMessages);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
