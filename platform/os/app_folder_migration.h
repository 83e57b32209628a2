#pragma once

#include "platform/os/text.h"

#include <QStringList>

// Moves this user's files `names` that an older install kept beside the executable into the
// application folder, each on its own and atomically: a file is either still in its old
// place or complete in the new one, and nothing in the application folder is overwritten.
// When a name is in both places, both are kept: the newer under the name, the older beside
// it as NAME.older-<its time>. Files of other users and anything but plain files are left
// alone. Returns a sentence for the user about each file moved, kept aside or left behind.
QStringList MoveFilesBesideExecutable(const QStringList& names);
