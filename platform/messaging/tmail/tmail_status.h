#pragma once

#include <QTextStream>

class CMessagesDb;
class ISmsTransport;

// What waits, what was handed, sent, failed or is unconfirmed, per recipient, with names,
// numbers and texts escaped for a terminal. With a transport, handed recipients are shown as
// the transport finds them now (only looking: the store may be open read-only).
void WriteTmailStatus(CMessagesDb& db, ISmsTransport* transport, QTextStream& out);
