#pragma once

#include "platform/os/text.h"

// What tmail needs from the SMS daemon's own configuration file.
class CGammuConfig {
public:
    bool Load(const Text& path, Text* error);

    Text outboxPath;
    Text sentPath;
    Text errorPath;
    Text transmitFormat; // lower case; empty when not set
    Text logFile;        // empty when the daemon logs elsewhere (stderr, syslog)
    Text inboxPath;      // where the daemon keeps what came in
    Text inboxFormat;    // lower case; empty when not set (the daemon's "standard")
};
