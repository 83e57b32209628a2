#pragma once

#include <QStringList>
#include <QTextStream>

// The messaging application: `tmail` sends what waits in the Outbox, `tmail --status` lists
// every message per recipient, `tmail --help` explains the settings. Returns the exit status.
int RunTmail(const QStringList& args, QTextStream& out, QTextStream& err);

// What waits, what was sent and what failed, per recipient.
class CMessagesDb;
void WriteTmailStatus(CMessagesDb& db, QTextStream& out);
