#pragma once

#include <QByteArray>

// Creates the folder `path` and its missing parents; only the folders made here get mode
// 0700. 0 when the folder exists afterwards, else the errno value of the step that failed.
int MakePrivateFolders(const QByteArray& path);
