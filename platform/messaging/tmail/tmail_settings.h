#pragma once

#include "platform/messaging/transports/android_gateway/android_gateway_settings.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_settings.h"
#include "platform/os/text.h"

#include <QStringList>

// tmail.conf: which transport carries the messages and how. It lives in
// $XDG_CONFIG_HOME/velotext (else ~/.config/velotext); one in the device folder, where older
// versions kept it, is still read, with a note.
class CTmailSettings {
public:
    enum class Transport {
        None,
        GammuSpool,
        Command,
        ModemManager,
        Auto,
        GammuSql,
        KdeConnect,
        AndroidGateway
    };

    static Text DefaultPath();
    // Where older versions kept it.
    static Text LegacyPath();

    // Reads the file at DefaultPath, else at LegacyPath; Path() tells which one counts.
    bool LoadDefault(Text* error);
    // A missing file means the automatic choice. False with *error for a file that cannot be
    // read or a value that cannot be used; unknown keys only add a warning.
    bool Load(const Text& path, Text* error);
    bool Parse(const QByteArray& content, const Text& origin, Text* error);
    const Text& Path() const { return m_path; }
    // The rate-limit a run with this transport keeps: the one set, else the transport's own (a
    // phone paired through KDE Connect gets at most one SMS a second).
    int RatePerMinuteFor(Transport chosen) const;

    Transport transport = Transport::Auto;
    Text gammuConfig;
    // The program and its arguments; "{number}" and "{text}" stand for each SMS's own.
    QStringList command;
    int commandTimeoutSeconds = 60;
    Text modem; // equipment identifier or index of ModemManager's modem
    int modemTimeoutSeconds = 120;
    Text kdeconnectDevice; // id or name of the paired phone
    int kdeconnectTimeoutSeconds = 25;
    CGammuSqlSettings sql;
    CAndroidGatewaySettings gateway;
    int ratePerMinute = 0;
    bool rateLimitSet = false;
    int retries = 3;
    int retryDelaySeconds = 30;
    int watchSeconds = 600;
    // A reply answers a Send at most this many days old.
    int replyWindowDays = 14;
    // A number that replied STOP gets no more SMS.
    bool honourStop = true;
    QStringList warnings;
    QStringList notes;

private:
    Text m_path;
};
