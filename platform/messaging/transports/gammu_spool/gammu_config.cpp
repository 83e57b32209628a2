#include "platform/messaging/transports/gammu_spool/gammu_config.h"

#include "platform/os/settings_file.h"
#include "platform/os/shown_text.h"

#include <QDir>
#include <QFileInfo>

namespace {

Text Resolve(const QDir& base, const Text& path) {
    return path.isEmpty() ? path : QDir::cleanPath(base.absoluteFilePath(path));
}

} // namespace

bool CGammuConfig::Load(const Text& path, Text* error) {
    QByteArray content;
    Text why;
    const HRESULT hr = CSettingsFile::Read(path, &content, &why);
    if (FAILED(hr)) {
        *error = QStringLiteral("the gammu-smsd config: %1")
                     .arg(hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)
                              ? QStringLiteral("%1 does not exist").arg(ShownText(path))
                              : why);
        return false;
    }
    Text section;
    Text service;
    const QStringList lines = Text::fromUtf8(content).split(u'\n');
    for (const Text& raw : lines) {
        const Text line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || section != u"smsd")
            continue;
        const Text key = line.left(eq).trimmed().toLower();
        const Text value = line.mid(eq + 1).trimmed();
        if (key == u"outboxpath")
            outboxPath = value;
        else if (key == u"sentsmspath")
            sentPath = value;
        else if (key == u"errorsmspath")
            errorPath = value;
        else if (key == u"transmitformat")
            transmitFormat = value.toLower();
        else if (key == u"inboxpath")
            inboxPath = value;
        else if (key == u"inboxformat")
            inboxFormat = value.toLower();
        else if (key == u"logfile")
            logFile = value;
        else if (key == u"service")
            service = value.toLower();
    }
    if (service != u"files") {
        *error = QStringLiteral("%1: tmail needs the daemon's files service (service = files)")
                     .arg(ShownText(path));
        return false;
    }
    // The daemon's own defaults: sent beside the outbox, errors beside the sent ones.
    const QDir base = QFileInfo(path).absoluteDir();
    outboxPath = Resolve(base, outboxPath.isEmpty() ? QStringLiteral(".") : outboxPath);
    inboxPath = Resolve(base, inboxPath.isEmpty() ? QStringLiteral(".") : inboxPath);
    sentPath = sentPath.isEmpty() ? outboxPath : Resolve(base, sentPath);
    errorPath = errorPath.isEmpty() ? sentPath : Resolve(base, errorPath);
    if (logFile == u"stderr" || logFile == u"syslog" || logFile.startsWith(u"eventlog"))
        logFile.clear();
    logFile = Resolve(base, logFile);
    return true;
}
