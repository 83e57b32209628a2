#pragma once

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/transports/reply_source.h"

#include <QStringList>

#include <memory>

// A transport's way of giving back replies, as tmail_app makes it: the source (none for a
// transport that cannot read them, with the reason) and the names it is kept under.
struct ReplyChannel {
    std::unique_ptr<IReplySource> source;
    Text transport; // stored with each reply: "gammu-smsd", "gammu-sql", ...
    Text scope;     // tells this inbox or database apart from another of the same transport
    Text why;       // why replies cannot be read, when there is no source
    Text advice;    // what to change so that they come whole, for --status
};

// Reads what came in through one channel and keeps it in the store, each read with its
// cursor in one transaction. Replies never stop a run: failures are only told.
class CReplyReader {
public:
    struct Tally {
        int read = 0; // stored anew
        int linked = 0;
        int optedOut = 0;
        int optedIn = 0;
        QStringList skipped; // one line each for what could not be read
        Text failure;        // why the peer could not be asked, or the store not written
    };

    CReplyReader(CMessagesDb& db, ReplyChannel& channel, int windowDays);
    // Until the source has nothing more (bounded by a number of pages).
    Tally ReadAll();
    // What the source has that the store does not keep yet, without storing it.
    Tally Peek(std::vector<IncomingSms>* waiting);

private:
    HRESULT ReadOnce(ReplyBatch* batch, Text* detail);

    CMessagesDb& m_db;
    ReplyChannel& m_channel;
    int m_windowDays;
};
