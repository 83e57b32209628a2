#pragma once

#include "platform/os/text.h"

#include <QUrl>

// The tmail.conf lines of the android-gateway transport: where the phone's SMS gateway answers
// (its local server on the Wi-Fi, or a server's API base) and as whom tmail logs in. The
// password is only ever read from gateway-password-file.
class CAndroidGatewaySettings {
public:
    // True when key belongs to this transport; then false in *ok with *error for a bad value.
    bool Take(const Text& key, const Text& value, const Text& where, bool* ok, Text* error);
    // What the transport needs is there, and the URL may carry a password: plain http only to
    // the loopback, private, link-local and .local hosts.
    bool Complete(const Text& origin, Text* error) const;
    // "http://192.168.1.20:8080, user sms", for --status.
    Text Where() const;
    // The local server on the Wi-Fi rather than a server on the internet.
    bool IsLocal() const;

    QUrl url; // without a trailing slash
    Text user = QStringLiteral("sms");
    Text passwordFile;
    int sim = 0; // 0: the phone's default
    Text device; // a server's device id; empty: the server chooses
    Text caFile; // PEM of a private server's own CA; empty: the system's CAs
    int timeoutSeconds = 30;

private:
    Text m_urlError; // why gateway-url cannot be used; checked once the transport is known
};
