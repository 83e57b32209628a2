/*
 * Works out from the environment where the user's records live and gets that folder ready for
 * writing. The path is worked out anew on each call, which is what lets CAppFolderOverride
 * redirect it by changing one variable. That variable belongs to the whole process, so an override
 * reaches beyond the code that made it.
 */
#include "platform/os/app_folder.h"

#include "platform/os/error_output.h"
#include "platform/os/make_folders.h"
#include "platform/os/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kOverride[] = "VELOTEXT_APP_DIR";

} // namespace

Text ApplicationFolder() {
    const Text chosen = qEnvironmentVariable(kOverride);
    // A relative override is resolved against the current directory, so the result changes if the
    // process moves. An empty one counts as unset.
    if (!chosen.isEmpty())
        return QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    Text data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!data.startsWith(QLatin1Char('/'))) {
        const Text home = qEnvironmentVariable("HOME");
        if (!home.startsWith(QLatin1Char('/')))
            return {};
        data = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(data + QStringLiteral("/velotext"));
}

Win32Error PrepareApplicationFolder(Text* problem) {
    const Text folder = ApplicationFolder();
    if (folder.isEmpty()) {
        *problem = QStringLiteral("neither XDG_DATA_HOME nor HOME names a folder to keep the "
                                  "drafts and groups in");
        return ERROR_PATH_NOT_FOUND;
    }
    const QByteArray path = QFile::encodeName(folder);
    if (const int err = MakePrivateFolders(path)) {
        *problem = ProblemWith("cannot make the folder for the drafts and groups", path, err);
        return Win32ErrorFromErrno(err);
    }
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *problem =
            QStringLiteral("%1, meant for the drafts and groups, is not a folder").arg(folder);
        return ERROR_DIRECTORY;
    }
    // The folder may have been there before. Another user's folder is refused even if its
    // permissions would allow writing, so a process running as root is refused there too.
    if (st.st_uid != ::geteuid()) {
        *problem = QStringLiteral("the folder for the drafts and groups %1 belongs to another "
                                  "user (uid %2)")
                       .arg(folder)
                       .arg(st.st_uid);
        return ERROR_ACCESS_DENIED;
    }
    // Making files in a folder takes both write and search permission.
    if (::access(path.constData(), W_OK | X_OK) != 0) {
        const int err = errno;
        *problem = ProblemWith("cannot write the drafts and groups into", path, err);
        return Win32ErrorFromErrno(err);
    }
    return ERROR_SUCCESS;
}

// Overrides may nest if they end in reverse order, each putting back the value it found. m_had
// tells a variable that was set but empty from one that was not set, as m_previous is empty for
// both.
CAppFolderOverride::CAppFolderOverride(const Text& path)
    : m_had(qEnvironmentVariableIsSet(kOverride)), m_previous(qgetenv(kOverride)) {
    qputenv(kOverride, QFile::encodeName(path));
}

CAppFolderOverride::~CAppFolderOverride() {
    if (m_had)
        qputenv(kOverride, m_previous);
    else
        qunsetenv(kOverride);
}
