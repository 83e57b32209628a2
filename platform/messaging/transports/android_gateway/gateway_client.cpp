#include "platform/messaging/transports/android_gateway/gateway_client.h"

#include "platform/messaging/transports/android_gateway/gateway_message.h"
#include "platform/os/secret_file.h"
#include "platform/os/shown_text.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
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

namespace {

struct Unreachable {
    qint64 untilMs = 0;
    Text why;
};

QHash<QString, Unreachable>& UnreachableNotes() {
    static QHash<QString, Unreachable> notes;
    return notes;
}

} // namespace

void CGatewayClient::NoteUnreachable(const QUrl& base, qint64 untilMs, const Text& why) {
    UnreachableNotes().insert(base.toString(), {untilMs, why});
}

bool CGatewayClient::KnownUnreachable(const QUrl& base, Text* why) {
    const auto it = UnreachableNotes().constFind(base.toString());
    if (it == UnreachableNotes().constEnd() || QDateTime::currentMSecsSinceEpoch() >= it->untilMs)
        return false;
    *why = it->why;
    return true;
}

Text CGatewayClient::Problem(const CAndroidGatewaySettings& settings, const GatewayAnswer& answer) {
    if (!answer.ok()) {
        if (answer.tooLarge)
            return QStringLiteral("%1; check gateway-url").arg(answer.failure);
        if (answer.tls && !settings.caFile.isEmpty())
            return QStringLiteral("%1; check that gateway-ca-file %2 holds the CA that signed "
                                  "the server's certificate")
                .arg(answer.failure, ShownText(settings.caFile, 200));
        if (answer.tls)
            return QStringLiteral("%1; for a private server with its own CA, set "
                                  "gateway-ca-file")
                .arg(answer.failure);
        const Text hint =
            settings.IsLocal()
                ? QStringLiteral("Is the phone on the same Wi-Fi and the app's local server "
                                 "started?")
                : QStringLiteral("Is the server up and this computer online?");
        return QStringLiteral("cannot reach the gateway at %1: %2. %3")
            .arg(settings.url.toDisplayString(), answer.failure, hint);
    }
    const Text said = GatewayMessage::ErrorText(answer.body);
    const Text what = said.isEmpty() ? QString::number(answer.status)
                                     : QStringLiteral("%1: %2").arg(answer.status).arg(said);
    switch (answer.status) {
    case 401:
        return QStringLiteral("the gateway refused user %1 and its password")
            .arg(ShownText(settings.user, 60));
    case 403:
        return QStringLiteral("the gateway refused user %1 and its password (403)")
            .arg(ShownText(settings.user, 60));
    case 404:
        return QStringLiteral("the gateway at %1 has no messages API (404); check gateway-url")
            .arg(settings.url.toDisplayString());
    case 429:
        return QStringLiteral("the gateway asks to send more slowly (%1); set rate-limit")
            .arg(what);
    case 503:
        return QStringLiteral("the gateway cannot take more messages now (%1)").arg(what);
    default:
        break;
    }
    if (answer.status >= 300 && answer.status < 400)
        return QStringLiteral("the gateway answered with a redirect (%1), which tmail does not "
                              "follow; set gateway-url to the API's own address")
            .arg(answer.status);
    if (answer.status >= 500)
        return QStringLiteral("the gateway failed (%1)").arg(what);
    return QStringLiteral("the gateway gave an unexpected answer (%1)").arg(what);
}

std::unique_ptr<CGatewayClient> CGatewayClient::Make(const CAndroidGatewaySettings& settings,
                                                     Text* error) {
    if (settings.url.scheme() == u"https" && !QSslSocket::supportsSsl()) {
        *error = QStringLiteral("this system's Qt cannot speak TLS (%1); install libqt6network6 "
                                "and libssl3")
                     .arg(QSslSocket::activeBackend());
        return nullptr;
    }
    QByteArray password;
    if (!CSecretFile::ReadFirstLine(QStringLiteral("gateway-password-file"), settings.passwordFile,
                                    &password, error))
        return nullptr;
    Options options;
    options.base = settings.url;
    options.timeoutMs = settings.timeoutSeconds * 1000;
    options.authorization = "Basic " + (settings.user.toUtf8() + ':' + password).toBase64();
    password.fill('\0');
    if (!settings.caFile.isEmpty()) {
        const Text path = settings.caFile.startsWith(QStringLiteral("~/"))
                              ? QDir::homePath() + settings.caFile.mid(1)
                              : settings.caFile;
        options.cas =
            QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        if (options.cas.isEmpty()) {
            *error = QStringLiteral("gateway-ca-file %1 holds no PEM certificate")
                         .arg(ShownText(settings.caFile, 200));
            return nullptr;
        }
    }
    return std::make_unique<CGatewayClient>(std::move(options));
}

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
            bool counted = false;
            const qint64 total = reply->rawHeader("X-Total-Count").trimmed().toLongLong(&counted);
            if (counted && total >= 0)
                answer.totalCount = total;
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
