#include "platform/os/device_folder.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

QString DeviceFolder() {
    QString dir = qEnvironmentVariable("VELOTEXT_DEVICE_DIR");
    if (dir.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + QStringLiteral("/.local/share");
        dir = data + QStringLiteral("/velotext-device");
    }
    if (!QFileInfo(dir).isDir()) {
        if (!QDir().mkpath(dir))
            return {};
        ::chmod(QFile::encodeName(dir).constData(), 0700);
    }
    return dir;
}
