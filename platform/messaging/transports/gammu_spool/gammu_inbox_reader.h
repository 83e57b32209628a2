#pragma once

#include "platform/messaging/transports/reply_source.h"

// Reads the SMS the daemon saved in its InboxPath, one file per part. It never removes or
// changes a file there (the user's own SMS program may read them too); its cursor names the
// files already read. A part younger than settleMs may still be being written, and a long SMS
// with a part missing waits for it, at most gapWaitSeconds; then it is kept as it stands.
class CGammuInboxReader final : public IReplySource {
public:
    struct Options {
        Text inboxPath;
        int settleMs = 2000;
        int gapWaitSeconds = 3600;
        int pageSize = 2000; // messages per read, each kept in one transaction
    };
    explicit CGammuInboxReader(Options options);

    HRESULT Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) override;

    // What --status says of the daemon's InboxFormat: characters outside its locale arrive as
    // '?' unless it writes unicode; empty when nothing needs doing.
    static Text FormatAdvice(const Text& inboxFormat);

private:
    Options m_options;
};
