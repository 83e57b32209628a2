#pragma once

// The seam between tmail and the ways an SMS comes back. A transport that can read incoming
// SMS offers an IReplySource beside its ISmsTransport. It only reads: nothing that belongs to
// the daemon or the phone is deleted, moved or marked, since the user's own SMS program may
// rely on it. tmail stores what a read gives, with the new cursor, in one transaction, so a
// kill between reading and storing loses nothing and a reply read twice is kept once (by its
// key).

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <cstdint>
#include <vector>

// One SMS that came in, every part joined in order.
struct IncomingSms {
    Text sender;                 // as received (a number, an alphanumeric name or empty)
    Text text;                   // exact, whole
    std::int64_t receivedAt = 0; // seconds since the epoch (UTC): the network's time where the
                                 // transport gives one, else when it was read
    Text key;                    // the transport's own name for it, unique within the transport
};

// What a number was last sent to: lets a source that reads by conversation ask for only those.
struct SentNumber {
    Text number;                 // normalized, as the recipients keep it
    std::int64_t handedAt = 0;   // seconds since the epoch (UTC)
};

struct ReplyRead {
    // What the source kept of its last read (an id, a time, a list of names...), as it left it.
    Text cursor;
    // The numbers sent to within the reply window, newest first.
    std::vector<SentNumber> sentNumbers;
    // Seconds since the epoch: nothing received before this can answer a Send still in the window.
    std::int64_t since = 0;
};

struct ReplyBatch {
    std::vector<IncomingSms> replies;
    Text cursor;                 // stored with the replies; given back on the next read
    std::vector<Text> skipped;   // one line each for what could not be read, for --status
    bool more = false;           // a page limit stopped the read: read again at once
};

class IReplySource {
public:
    virtual ~IReplySource() = default;

    // Why replies cannot be read this way (GSConnect, an older phone app...), for --status; empty
    // when they can.
    virtual Text Unavailable() { return Text(); }

    // Whether Read looks at ReplyRead::sentNumbers (a source that reads by conversation);
    // gathering them costs a pass over every recipient, so others go without.
    virtual bool WantsSentNumbers() const { return false; }

    // What came in since read.cursor. S_OK with the batch (empty when nothing came); a failure
    // with detail set when the peer cannot be asked now (the next run asks again). Bounded by
    // the transport's timeout.
    virtual HRESULT Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) = 0;
};
