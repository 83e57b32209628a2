#include "platform/os/device_folder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "VELOTEXT_DEVICE_DIR";

// Built on first use, so it does not depend on the order in which static objects are initialized.
QString& Problem() {
    static QString problem;
    return problem;
}

// Before main, while the working directory is still the one the user started from.
const bool g_madeAbsolute = [] {
    const char* value = std::getenv(kVariable);
    if (!value || !*value || value[0] == '/')
        return true;
    char cwd[PATH_MAX];
    // When getcwd fails, the empty string is refused, the value stays relative, and DeviceFolder()
    // reports it.
    return MakeDeviceFolderAbsolute(::getcwd(cwd, sizeof cwd) ? QFile::decodeName(cwd) : QString());
}();

} // namespace

bool MakeDeviceFolderAbsolute(const QString& workingDir) {
    const QString dir = qEnvironmentVariable(kVariable);
    if (dir.isEmpty() || QDir::isAbsolutePath(dir))
        return true;
    if (workingDir.isEmpty() || !QDir::isAbsolutePath(workingDir))
        return false;
    // Dots are resolved by text alone: /home/u with ../data gives /home/data.
    const QString absolute = QDir::cleanPath(workingDir + u'/' + dir);
    return qputenv(kVariable, QFile::encodeName(absolute));
}

QString DeviceFolder() {
    (void)g_madeAbsolute;
    QString dir = qEnvironmentVariable(kVariable);
    if (dir.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + QStringLiteral("/.local/share");
        dir = data + QStringLiteral("/velotext-device");
    } else if (!QDir::isAbsolutePath(dir)) {
        // Which folder it names would depend on where the program happens to be.
        Problem() = QStringLiteral("VELOTEXT_DEVICE_DIR \"%1\" is not an absolute path").arg(dir);
        return {};
    }
    // A folder that already exists keeps its mode; only one made here is narrowed to its owner.
    if (!QFileInfo(dir).isDir()) {
        if (!QDir().mkpath(dir)) {
            Problem() = QStringLiteral("the device folder %1 cannot be made").arg(dir);
            return {};
        }
        ::chmod(QFile::encodeName(dir).constData(), 0700);
    }
    return dir;
}

QString DeviceFolderProblem() {
    return Problem().isEmpty() ? QStringLiteral("there is no device folder") : Problem();
}
