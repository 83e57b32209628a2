#include "platform/messaging/tmail/tmail_settings.h"

#include "platform/os/device_folder.h"
#include "platform/os/settings_file.h"
#include "platform/os/shown_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

bool ParseCount(const Text& value, int low, int high, int* out) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

} // namespace

Text CTmailSettings::DefaultPath() {
    const Text xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const Text config = xdg.startsWith(u'/') ? xdg : QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/velotext/tmail.conf");
}

Text CTmailSettings::LegacyPath() {
    const Text folder = DeviceFolder();
    return folder.isEmpty() ? Text() : folder + QStringLiteral("/tmail.conf");
}

bool CTmailSettings::LoadDefault(Text* error) {
    const Text path = DefaultPath();
    const Text legacy = LegacyPath();
    const bool legacyThere = !legacy.isEmpty() && QFileInfo(legacy).isFile();
    if (legacyThere && QFileInfo::exists(path)) {
        warnings << QStringLiteral("%1 is ignored; the settings are read from %2")
                        .arg(ShownText(legacy), ShownText(path));
    } else if (legacyThere) {
        notes << QStringLiteral("reading %1; move it to %2, where tmail looks first")
                     .arg(ShownText(legacy), ShownText(path));
        return Load(legacy, error);
    }
    return Load(path, error);
}

bool CTmailSettings::Load(const Text& path, Text* error) {
    m_path = path;
    QByteArray content;
    const HRESULT hr = CSettingsFile::Read(path, &content, error);
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        return true;
    if (FAILED(hr))
        return false;
    return Parse(content, ShownText(path), error);
}

int CTmailSettings::RatePerMinuteFor(Transport chosen) const {
    if (rateLimitSet || chosen != Transport::KdeConnect)
        return ratePerMinute;
    return 60;
}

bool CTmailSettings::Parse(const QByteArray& content, const Text& origin, Text* error) {
    const QStringList lines = Text::fromUtf8(content).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Text line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        const Text where = QStringLiteral("%1:%2").arg(origin).arg(i + 1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            *error = QStringLiteral("%1: expected key = value").arg(where);
            return false;
        }
        const Text key = line.left(eq).trimmed().toLower();
        const Text value = line.mid(eq + 1).trimmed();
        if (key == u"transport") {
            if (value == u"gammu-smsd")
                transport = Transport::GammuSpool;
            else if (value == u"command")
                transport = Transport::Command;
            else if (value == u"modemmanager")
                transport = Transport::ModemManager;
            else if (value == u"gammu-sql")
                transport = Transport::GammuSql;
            else if (value == u"kdeconnect")
                transport = Transport::KdeConnect;
            else if (value == u"android-gateway")
                transport = Transport::AndroidGateway;
            else if (value == u"auto" || value.isEmpty())
                transport = Transport::Auto;
            else if (value == u"none")
                transport = Transport::None;
            else {
                *error =
                    QStringLiteral("%1: unknown transport '%2' (auto, modemmanager, kdeconnect, "
                                   "gammu-smsd, gammu-sql, android-gateway, command or none)")
                        .arg(where, ShownText(value, 60));
                return false;
            }
        } else if (key == u"gammu-smsd-config") {
            gammuConfig = value;
        } else if (key == u"command") {
            command = QProcess::splitCommand(value);
            if (command.isEmpty()) {
                *error = QStringLiteral("%1: the command is empty").arg(where);
                return false;
            }
        } else if (key == u"modem") {
            modem = value;
        } else if (key == u"modem-timeout") {
            if (!ParseCount(value, 1, 3600, &modemTimeoutSeconds)) {
                *error =
                    QStringLiteral("%1: modem-timeout wants seconds from 1 to 3600").arg(where);
                return false;
            }
        } else if (key == u"kdeconnect-device") {
            kdeconnectDevice = value;
        } else if (key == u"kdeconnect-timeout") {
            if (!ParseCount(value, 1, 3600, &kdeconnectTimeoutSeconds)) {
                *error = QStringLiteral("%1: kdeconnect-timeout wants seconds from 1 to 3600")
                             .arg(where);
                return false;
            }
        } else if (key == u"command-timeout") {
            if (!ParseCount(value, 1, 86400, &commandTimeoutSeconds)) {
                *error =
                    QStringLiteral("%1: command-timeout wants seconds from 1 to 86400").arg(where);
                return false;
            }
        } else if (key == u"watch-timeout") {
            if (!ParseCount(value, 0, 86400, &watchSeconds)) {
                *error =
                    QStringLiteral("%1: watch-timeout wants seconds from 0 to 86400").arg(where);
                return false;
            }
        } else if (key == u"rate-limit") {
            if (!ParseCount(value, 0, 100000, &ratePerMinute)) {
                *error = QStringLiteral("%1: rate-limit wants messages per minute, 0 or more")
                             .arg(where);
                return false;
            }
            rateLimitSet = true;
        } else if (key == u"retries") {
            if (!ParseCount(value, 0, 1000, &retries)) {
                *error = QStringLiteral("%1: retries wants a count from 0 to 1000").arg(where);
                return false;
            }
        } else if (key == u"retry-delay") {
            if (!ParseCount(value, 0, 86400, &retryDelaySeconds)) {
                *error = QStringLiteral("%1: retry-delay wants seconds from 0 to 86400").arg(where);
                return false;
            }
        } else if (key == u"reply-window") {
            if (!ParseCount(value, 0, 3650, &replyWindowDays)) {
                *error = QStringLiteral("%1: reply-window wants days from 0 to 3650").arg(where);
                return false;
            }
        } else if (key == u"honour-stop") {
            if (value == u"yes" || value == u"true" || value == u"1")
                honourStop = true;
            else if (value == u"no" || value == u"false" || value == u"0")
                honourStop = false;
            else {
                *error = QStringLiteral("%1: honour-stop wants yes or no").arg(where);
                return false;
            }
        } else if (bool ok = true; sql.Take(key, value, where, &ok, error)) {
            if (!ok)
                return false;
        } else if (bool ok = true; gateway.Take(key, value, where, &ok, error)) {
            if (!ok)
                return false;
        } else {
            warnings
                << QStringLiteral("%1: unknown key '%2' ignored").arg(where, ShownText(key, 60));
        }
    }
    if (transport == Transport::GammuSpool && gammuConfig.isEmpty()) {
        *error = QStringLiteral("%1: transport gammu-smsd needs gammu-smsd-config").arg(origin);
        return false;
    }
    if (transport == Transport::GammuSql && !sql.Complete(origin, error))
        return false;
    if (transport == Transport::AndroidGateway && !gateway.Complete(origin, error))
        return false;
    if (transport == Transport::Command && command.isEmpty()) {
        *error = QStringLiteral("%1: transport command needs command").arg(origin);
        return false;
    }
    return true;
}
