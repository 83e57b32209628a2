#include "platform/messaging/gammu_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An empty path stays empty; resolved, it would become the configuration's own folder and an unset
// log file would look set.
Text Resolve(const QDir& base, const Text& path) {
    return path.isEmpty() ? path : QDir::cleanPath(base.absoluteFilePath(path));
}

} // namespace

bool CGammuConfig::Load(const Text& path, Text* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the gammu-smsd config %1: %2")
                     .arg(path, file.errorString());
        return false;
    }
    Text section;
    Text service;
    const QStringList lines = Text::fromUtf8(file.readAll()).split(u'\n');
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
        else if (key == u"service")
            service = value.toLower();
    }
    if (service != u"files") {
        *error = QStringLiteral("%1: tmail needs the daemon's files service (service = files)")
                     .arg(path);
        return false;
    }
    // The daemon's own defaults: sent beside the outbox, errors beside the sent ones.
    const QDir base = QFileInfo(path).absoluteDir();
    outboxPath = Resolve(base, outboxPath.isEmpty() ? QStringLiteral(".") : outboxPath);
    sentPath = sentPath.isEmpty() ? outboxPath : Resolve(base, sentPath);
    errorPath = errorPath.isEmpty() ? sentPath : Resolve(base, errorPath);
    return true;
}
