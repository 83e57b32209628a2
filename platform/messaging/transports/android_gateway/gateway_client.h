#pragma once

#include "platform/messaging/transports/android_gateway/android_gateway_settings.h"
#include "platform/os/text.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QUrl>

#include <memory>
#include <vector>

// One call of the gateway's API: a method on a path below its base URL.
struct GatewayRequest {
    QByteArray method; // "GET" or "POST"
    Text path;         // "/messages/abc", with any query
    QByteArray body;   // JSON, for POST
};

// What came back: an HTTP status and the body, or why no whole answer came.
struct GatewayAnswer {
    int status = 0;         // 0 when no answer came
    QByteArray body;        // at most kLargestAnswer bytes
    Text failure;           // empty when the answer came whole
    bool tls = false;       // the failure is the server's certificate
    bool tooLarge = false;  // the server answered, with more than kLargestAnswer bytes
    qint64 totalCount = -1; // X-Total-Count of a list, where the answer has it
    bool ok() const { return failure.isEmpty(); }
};

// Speaks HTTP/1.1 to the gateway: the Basic-auth header on every request (never a first one
// without it), connections kept open and reused, a few requests in flight at once, each bound
// by the timeout, no redirect followed, and certificates always checked.
class CGatewayClient {
public:
    static constexpr qint64 kLargestAnswer = 1 << 20;

    struct Options {
        QUrl base;                  // without a trailing slash
        QByteArray authorization;   // the whole header value, "Basic ..."
        QList<QSslCertificate> cas; // empty: the system's
        int timeoutMs = 30000;
        int inFlight = 4;
    };
    explicit CGatewayClient(Options options);
    // A client with the settings' URL, password (read from its file), CAs and timeout; null
    // with *error why not.
    static std::unique_ptr<CGatewayClient> Make(const CAndroidGatewaySettings& settings,
                                                Text* error);
    // Once the gateway at base could not be reached, nothing in this process asks it again
    // before untilMs (each ask would wait as long): sending, looks and reading replies alike.
    static void NoteUnreachable(const QUrl& base, qint64 untilMs, const Text& why);
    // True with *why while such a note holds.
    static bool KnownUnreachable(const QUrl& base, Text* why);
    // An answer that tells nothing about what was asked, for the user: why, and what to check.
    static Text Problem(const CAndroidGatewaySettings& settings, const GatewayAnswer& answer);

    // One answer per request, in order.
    std::vector<GatewayAnswer> Exchange(const std::vector<GatewayRequest>& requests);

private:
    Options m_options;
    QNetworkAccessManager m_manager;
};
