#pragma once

#include "platform/os/text.h"

#include <QByteArray>

// A file that holds a password on its first line, named by a setting such as pg-password-file.
// It must be a regular file of the user's own that nobody else can read or write; a link is
// not followed.
class CSecretFile {
public:
    // The first line of the file at path ("~/" is the home folder). False with *error naming
    // the setting `key` and the path, never the content.
    static bool ReadFirstLine(const Text& key, const Text& path, QByteArray* secret, Text* error);
};
