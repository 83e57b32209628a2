#pragma once

#include "platform/os/text.h"

#include <QStringList>

// tmail.conf in the device folder: which transport carries the messages and how.
class CTmailSettings {
public:
    enum class Transport { None, GammuSpool, Command, ModemManager, Auto };

    static Text DefaultPath();

    // A missing file means the automatic choice. False with *error for a value that cannot be used;
    // unknown keys only add a warning.
    bool Load(const Text& path, Text* error);
    bool Parse(const QByteArray& content, const Text& origin, Text* error);

    Transport transport = Transport::Auto;
    Text gammuConfig;
    // The program and its arguments; "{number}" and "{text}" stand for each SMS's own.
    QStringList command;
    Text modem; // equipment identifier or index of ModemManager's modem
    int modemTimeoutSeconds = 120;
    int ratePerMinute = 0;
    int retries = 3;
    int retryDelaySeconds = 30;
    QStringList warnings;
};
