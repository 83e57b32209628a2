#pragma once

#include <QStringList>
#include <QTextStream>

// The messaging application: `tmail` sends what waits in the Outbox and learns what became of
// what it handed on, `tmail --watch` also waits for that, `tmail --status` lists every message
// per recipient, `tmail --help` explains the settings. Returns the exit status.
int RunTmail(const QStringList& args, QTextStream& out, QTextStream& err);
