#pragma once

#include "platform/os/text.h"

#include <QByteArray>

// Tells the user on standard error what keeps the program from going on, as one line
// beginning with the program's name.
void WriteErrorLine(const Text& line);

// "`what` `path`: " and what `err` (an errno value) means.
Text ProblemWith(const char* what, const QByteArray& path, int err);
