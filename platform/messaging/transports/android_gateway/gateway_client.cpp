#include "platform/messaging/transports/android_gateway/gateway_client.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace {

Text TooLarge() {
    return QStringLiteral("the gateway's answer is larger than 1 MiB");
}

// Errors below HTTP (network, proxy): an answer, if one began, is not whole. The others
// stand for an HTTP status, which the answer carries.
bool IsTransportError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return code >= 1 && code < 200;
}

Text Describe(QNetworkReply::NetworkError error, const Text& fallback) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("host name not found");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the connection was closed before the whole answer came");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("the connection timed out");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("no network");
    default:
        return fallback;
    }
}

} // namespace

CGatewayClient::CGatewayClient(Options options) : m_options(std::move(options)) {
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager.setAutoDeleteReplies(false);
    // Plain http goes only to the phone nearby; a proxy (http_proxy) could be anywhere and
    // would see the password.
    if (m_options.base.scheme() == u"http")
        m_manager.setProxy(QNetworkProxy::NoProxy);
}

std::vector<GatewayAnswer> CGatewayClient::Exchange(const std::vector<GatewayRequest>& requests) {
    std::vector<GatewayAnswer> answers(requests.size());
    if (requests.empty())
        return answers;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_options.cas.isEmpty())
        tls.setCaCertificates(m_options.cas);

    QEventLoop loop;
    std::size_t next = 0;
    std::size_t done = 0;
    int running = 0;
    // Once the gateway cannot be reached, the requests not started yet are not tried: each
    // would wait as long.
    const GatewayAnswer* unreachable = nullptr;
    std::function<void()> startNext;
    const auto finish = [&](std::size_t i, QNetworkReply* reply, const Text& cut,
                            const QList<QSslError>& sslErrors) {
        GatewayAnswer& answer = answers[i];
        const QNetworkReply::NetworkError error = reply->error();
        if (!cut.isEmpty()) {
            answer.failure = cut;
            answer.tooLarge = cut == TooLarge();
        } else if (!sslErrors.isEmpty()) {
            QStringList why;
            for (const QSslError& e : sslErrors)
                why << e.errorString();
            answer.failure = QStringLiteral("the certificate of %1 does not check: %2")
                                 .arg(m_options.base.host(), why.join(QStringLiteral("; ")));
            answer.tls = true;
        } else if (IsTransportError(error)) {
            answer.failure = Describe(error, reply->errorString());
            answer.tls = error == QNetworkReply::SslHandshakeFailedError;
        } else {
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.body = reply->readAll();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (answer.body.size() > kLargestAnswer) {
                answer.body.clear();
                answer.failure = TooLarge();
                answer.tooLarge = true;
            } else if (answer.status == 0) {
                answer.failure = Describe(error, reply->errorString());
            } else if (length.isValid() && length.toLongLong() != answer.body.size()) {
                // Qt does not always say so when the connection closes short of the length.
                answer.body.clear();
                answer.failure = Describe(QNetworkReply::RemoteHostClosedError, Text());
            }
        }
        if (!answer.ok())
            answer.status = 0;
        if (!answer.ok() && !answer.tooLarge && !unreachable)
            unreachable = &answer;
        reply->deleteLater();
        --running;
        ++done;
        startNext();
    };
    startNext = [&] {
        while (unreachable && next < requests.size()) {
            answers[next].failure = unreachable->failure;
            answers[next].tls = unreachable->tls;
            ++next;
            ++done;
        }
        if (done == requests.size()) {
            loop.quit();
            return;
        }
        while (next < requests.size() && running < m_options.inFlight) {
            const std::size_t i = next++;
            const GatewayRequest& r = requests[i];
            QUrl url = m_options.base;
            const qsizetype query = r.path.indexOf(u'?');
            url.setPath(m_options.base.path() + (query < 0 ? r.path : r.path.left(query)));
            if (query >= 0)
                url.setQuery(r.path.mid(query + 1));
            QNetworkRequest request(url);
            request.setRawHeader("Authorization", m_options.authorization);
            request.setRawHeader("Accept", "application/json");
            // Uncompressed, so that the body can be held to its Content-Length.
            request.setRawHeader("Accept-Encoding", "identity");
            request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                 QNetworkRequest::AlwaysNetwork);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                 QNetworkRequest::Manual);
            request.setSslConfiguration(tls);
            QNetworkReply* reply = nullptr;
            if (r.method == "POST") {
                request.setHeader(QNetworkRequest::ContentTypeHeader,
                                  QByteArrayLiteral("application/json"));
                reply = m_manager.post(request, r.body);
            } else {
                reply = m_manager.sendCustomRequest(request, r.method);
            }
            ++running;
            // Shared by the handlers of this reply: what cut it short, and the TLS errors.
            auto cut = std::make_shared<Text>();
            auto sslErrors = std::make_shared<QList<QSslError>>();
            auto* timer = new QTimer(reply);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, reply, [reply, cut, this] {
                *cut = QStringLiteral("no answer within %1 s").arg(m_options.timeoutMs / 1000);
                reply->abort();
            });
            timer->start(m_options.timeoutMs);
            QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                             [sslErrors](const QList<QSslError>& errors) { *sslErrors = errors; });
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, cut] {
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (reply->bytesAvailable() > kLargestAnswer ||
                    (length.isValid() && length.toLongLong() > kLargestAnswer)) {
                    *cut = TooLarge();
                    reply->abort();
                }
            });
            QObject::connect(
                reply, &QNetworkReply::finished, &loop,
                [&finish, i, reply, cut, sslErrors] { finish(i, reply, *cut, *sslErrors); });
        }
    };
    startNext();
    if (done < requests.size())
        loop.exec();
    return answers;
}
