#pragma once

#include "platform/messaging/transports/android_gateway/android_gateway_settings.h"
#include "platform/messaging/transports/android_gateway/gateway_client.h"
#include "platform/messaging/transports/reply_source.h"

#include <cstdint>
#include <memory>

// Reads the SMS the phone received from its local server's GET /inbox (app 1.59.0 or later),
// newest first, page by page, from the time of the last reply read (the cursor) on. The
// same login, timeouts and size limit as sending. An app too old for it (404) or a server
// that does not offer it (501) is no error: Unavailable() says what to update, and the
// gateway is asked again at most once an hour (the time is kept in a small state file).
class CGatewayReplySource final : public IReplySource {
public:
    struct Options {
        Text stateFile;     // where the last "cannot read" answer is kept
        int pageSize = 50;  // entries per GET (the app takes 1 to 500)
        int mostPages = 40; // per read; more are left for the next read ("more")
        std::int64_t askAgainAfterSeconds = 3600;
    };
    CGatewayReplySource(CAndroidGatewaySettings settings, Options options);

    Text Unavailable() override;
    HRESULT Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) override;

private:
    // The state file's answer: 404 or 501, and when; false when there is none.
    bool Refused(int* status, std::int64_t* at) const;
    void Remember(int status) const;

    CAndroidGatewaySettings m_settings;
    Options m_options;
    std::unique_ptr<CGatewayClient> m_client;
};
