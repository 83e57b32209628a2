#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

// The application folder, where this user's record files live: $VELOTEXT_APP_DIR, else
// $XDG_DATA_HOME/velotext, else ~/.local/share/velotext (a relative XDG_DATA_HOME is
// ignored). Only named here, not made; an empty text when no folder can be named.
Text ApplicationFolder();

// Makes sure the application folder is a folder this user can write in, making it and its
// missing parents with mode 0700. On failure `problem` gets a sentence for the user.
Win32Error PrepareApplicationFolder(Text* problem);

// Makes ApplicationFolder() name `path` while the object lives (through VELOTEXT_APP_DIR,
// the way a test run of the program is pointed elsewhere too).
class CAppFolderOverride {
public:
    explicit CAppFolderOverride(const Text& path);
    ~CAppFolderOverride();
    CAppFolderOverride(const CAppFolderOverride&) = delete;
    CAppFolderOverride& operator=(const CAppFolderOverride&) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};
