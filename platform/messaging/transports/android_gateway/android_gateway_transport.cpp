#include "platform/messaging/transports/android_gateway/android_gateway_transport.h"

#include "platform/os/shown_text.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

#include <utility>

namespace {

constexpr qsizetype kLongestId = 36;
const Text kRefPrefix = QStringLiteral("gateway ");

Text PhoneRefused(const Text& error) {
    if (error.isEmpty())
        return QStringLiteral("the phone reports that sending failed");
    Text why = QStringLiteral("the phone refused: %1").arg(ShownText(error, 200));
    if (error.contains(QStringLiteral("LIMIT_EXCEEDED")))
        why += QStringLiteral(" (Android's limit of SMS per 30 minutes: raise it with adb shell "
                              "settings put global sms_outgoing_check_max_count, and pace the "
                              "sends with rate-limit; see the README)");
    return why;
}

} // namespace

CAndroidGatewayTransport::CAndroidGatewayTransport(CAndroidGatewaySettings settings)
    : m_settings(std::move(settings)) {}

Text CAndroidGatewayTransport::MessageId(const SmsJob& job) {
    if (job.serial.size() <= kLongestId)
        return job.serial;
    return Text::fromLatin1(
        QCryptographicHash::hash(job.serial.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(kLongestId));
}

Text CAndroidGatewayTransport::RefOf(const Text& id) {
    return kRefPrefix + id;
}

Text CAndroidGatewayTransport::IdOf(const Text& ref) {
    return ref.startsWith(kRefPrefix) ? ref.mid(kRefPrefix.size()) : Text();
}

HandResult CAndroidGatewayTransport::DownBecause(const Text& why) {
    m_lastProblem = why;
    return {HandResult::Outcome::TransportDown, why, Text()};
}

HandResult CAndroidGatewayTransport::Check() {
    if (m_client)
        return {HandResult::Outcome::Handed, Text(), Text()};
    Text error;
    m_client = CGatewayClient::Make(m_settings, &error);
    if (!m_client)
        return DownBecause(error);
    return {HandResult::Outcome::Handed, Text(), Text()};
}

QByteArray CAndroidGatewayTransport::Body(const SmsJob& job) const {
    QJsonObject body;
    body.insert(QStringLiteral("id"), MessageId(job));
    body.insert(QStringLiteral("textMessage"), QJsonObject{{QStringLiteral("text"), job.text}});
    body.insert(QStringLiteral("phoneNumbers"), QJsonArray{job.number});
    body.insert(QStringLiteral("withDeliveryReport"), job.deliveryReport);
    if (m_settings.sim > 0)
        body.insert(QStringLiteral("simNumber"), m_settings.sim);
    if (!m_settings.device.isEmpty())
        body.insert(QStringLiteral("deviceId"), m_settings.device);
    if (job.sendAt > 0)
        body.insert(QStringLiteral("scheduleAt"),
                    QDateTime::fromSecsSinceEpoch(job.sendAt).toUTC().toString(Qt::ISODate));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

Text CAndroidGatewayTransport::Problem(const GatewayAnswer& answer) const {
    return CGatewayClient::Problem(m_settings, answer);
}

HandResult CAndroidGatewayTransport::Down(const GatewayAnswer& answer) {
    return DownBecause(Problem(answer));
}

HandResult CAndroidGatewayTransport::OfState(const SmsJob& job, const Text& id,
                                             const GatewayMessage& message) {
    const Text& state = message.state;
    const Text ref = RefOf(message.id.isEmpty() ? id : message.id);
    if (state == u"Pending" && job.sendAt > 0)
        return {HandResult::Outcome::Handed,
                QStringLiteral("on the phone until its time (Pending)"), ref};
    if (state == u"Pending" || state == u"Processed") {
        return {HandResult::Outcome::Handed,
                state == u"Pending" ? QStringLiteral("waiting on the phone (Pending)")
                                    : QStringLiteral("handed to Android on the phone (Processed)"),
                ref};
    }
    if (state == u"Sent") {
        if (job.deliveryReport)
            return {HandResult::Outcome::Sent, QStringLiteral("delivery report requested"), ref};
        return {HandResult::Outcome::Sent, Text(), Text()};
    }
    if (state == u"Delivered")
        return {HandResult::Outcome::Sent, QStringLiteral("delivered"), Text()};
    if (state == u"Failed")
        return {HandResult::Outcome::Failed, PhoneRefused(message.error), Text()};
    if (state == u"Cancelled")
        return {HandResult::Outcome::Failed, QStringLiteral("cancelled on the phone"), Text()};
    if (state == u"Cancelling")
        return {HandResult::Outcome::Handed, QStringLiteral("being cancelled on the phone"), ref};
    return {HandResult::Outcome::Handed,
            QStringLiteral("the phone reports state '%1'").arg(ShownText(state, 40)), ref};
}

HandResult CAndroidGatewayTransport::OfPost(const SmsJob& job, const GatewayAnswer& answer) {
    const Text id = MessageId(job);
    if (answer.ok() && answer.status >= 200 && answer.status < 300) {
        GatewayMessage message;
        Text error;
        // The phone may have it: the next attempt, with the same id, finds out.
        if (!GatewayMessage::Parse(answer.body, &message, &error))
            return DownBecause(QStringLiteral("%1 (HTTP %2)").arg(error).arg(answer.status));
        return OfState(job, id, message);
    }
    if (answer.ok() && answer.status == 409)
        return {HandResult::Outcome::Handed, QStringLiteral("the phone already had it"), RefOf(id)};
    // An app that does not know the field may refuse it; at its time it goes without.
    if (answer.ok() && answer.status == 400 && job.sendAt > 0)
        return {HandResult::Outcome::CannotHold,
                QStringLiteral("the gateway refused to keep it until its time: %1")
                    .arg(GatewayMessage::ErrorText(answer.body)),
                Text()};
    if (answer.ok() && answer.status == 400)
        return {HandResult::Outcome::Failed,
                QStringLiteral("the gateway refused it: %1")
                    .arg(GatewayMessage::ErrorText(answer.body)),
                Text()};
    return Down(answer);
}

HandResult CAndroidGatewayTransport::Hand(const SmsJob& job) {
    return HandBatch({job}).front();
}

std::vector<HandResult> CAndroidGatewayTransport::HandBatch(const std::vector<SmsJob>& jobs) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return std::vector<HandResult>(jobs.size(), ready);
    std::vector<HandResult> results(jobs.size());
    std::vector<GatewayRequest> requests;
    std::vector<std::size_t> posted;
    requests.reserve(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Text refusal = jobs[i].sendAt > 0 ? CannotHold() : Text();
        if (!refusal.isEmpty()) {
            results[i] = {HandResult::Outcome::CannotHold, refusal, Text()};
            continue;
        }
        requests.push_back(
            {"POST", QStringLiteral("/messages?skipPhoneValidation=true"), Body(jobs[i])});
        posted.push_back(i);
    }
    if (requests.empty())
        return results;
    const std::vector<GatewayAnswer> answers = m_client->Exchange(requests);
    for (std::size_t k = 0; k < posted.size(); ++k) {
        const SmsJob& job = jobs[posted[k]];
        HandResult result = OfPost(job, answers[k]);
        if (job.sendAt > 0 && result.outcome == HandResult::Outcome::Handed) {
            Text version;
            result.hold = AppAtLeast(1, 67, &version) ? HandResult::Hold::Cancellable
                                                      : HandResult::Hold::NotCancellable;
        }
        results[posted[k]] = result;
    }
    return results;
}

bool CAndroidGatewayTransport::AppAtLeast(int major, int minor, Text* version) {
    if (!m_versionAsked) {
        m_versionAsked = true;
        const GatewayAnswer answer =
            m_client->Exchange({{"GET", QStringLiteral("/health"), QByteArray()}}).front();
        if (answer.ok() && answer.status == 200)
            m_appVersion = QJsonDocument::fromJson(answer.body)
                               .object()
                               .value(QStringLiteral("version"))
                               .toString();
    }
    *version = m_appVersion;
    const QStringList parts = m_appVersion.split(u'.');
    bool okMajor = false;
    bool okMinor = false;
    const int foundMajor = parts.value(0).toInt(&okMajor);
    const int foundMinor = parts.value(1).toInt(&okMinor);
    if (!okMajor || !okMinor)
        return false;
    return foundMajor > major || (foundMajor == major && foundMinor >= minor);
}

Text CAndroidGatewayTransport::CannotHold() {
    // An app that ignores the field would send at once: only one known to keep it is given it.
    Text version;
    if (AppAtLeast(1, 61, &version))
        return Text();
    if (version.isEmpty())
        return QStringLiteral("the gateway does not tell its app's version, and only the app "
                              "from 1.61.0 on keeps a message until its time");
    return QStringLiteral("the phone's app %1 cannot keep a message until its time (that needs "
                          "1.61.0 or later)")
        .arg(ShownText(version, 40));
}

HandResult CAndroidGatewayTransport::Cancel(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    const Text id = IdOf(job.ref);
    if (id.isEmpty())
        return {HandResult::Outcome::Unconfirmed,
                QStringLiteral("handed through another transport, which alone can take it back"),
                Text()};
    const GatewayAnswer answer =
        m_client
            ->Exchange(
                {{"DELETE",
                  QStringLiteral("/messages/%1").arg(Text::fromLatin1(QUrl::toPercentEncoding(id))),
                  QByteArray()}})
            .front();
    if (answer.ok() && answer.status >= 200 && answer.status < 300)
        return {HandResult::Outcome::NotHanded, Text(), Text()};
    if (answer.ok() && answer.status == 409) {
        // No longer pending: what it became decides.
        const HandResult found = Recover(job);
        if (found.outcome == HandResult::Outcome::Failed)
            return {HandResult::Outcome::NotHanded, found.detail, Text()};
        if (found.outcome == HandResult::Outcome::Sent)
            return found;
        return {HandResult::Outcome::Transient, QStringLiteral("the phone is sending it"), job.ref};
    }
    if (answer.ok() && (answer.status == 404 || answer.status == 405))
        return {HandResult::Outcome::Unconfirmed,
                QStringLiteral("cancelled, but the phone cannot take it back and sends it at its "
                               "time (that needs app 1.67.0 or later)"),
                Text()};
    return Down(answer);
}

HandResult CAndroidGatewayTransport::Recover(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    const Text id = MessageId(job);
    const GatewayAnswer answer =
        m_client
            ->Exchange(
                {{"GET",
                  QStringLiteral("/messages/%1").arg(Text::fromLatin1(QUrl::toPercentEncoding(id))),
                  QByteArray()}})
            .front();
    if (answer.ok() && answer.status == 404)
        return {HandResult::Outcome::NotHanded, Text(), Text()};
    if (!answer.ok() || answer.status != 200)
        return Down(answer);
    GatewayMessage message;
    Text error;
    if (!GatewayMessage::Parse(answer.body, &message, &error))
        return DownBecause(error);
    return OfState(job, id, message);
}

HandResult CAndroidGatewayTransport::Reconcile(const SmsJob& job) {
    return ReconcileBatch({job}).front();
}

std::vector<HandResult> CAndroidGatewayTransport::ReconcileBatch(const std::vector<SmsJob>& jobs) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return StillHanded(jobs, ready.detail);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now < m_quietUntil)
        return StillHanded(jobs, m_lastProblem);
    std::vector<HandResult> results = StillHanded(jobs);
    std::vector<GatewayRequest> requests;
    std::vector<std::size_t> asked;
    // Beyond the bound, each run starts elsewhere, so that no recipient waits for ever behind
    // others the phone keeps pending.
    const std::size_t start = jobs.size() > kMostLooks
                                  ? static_cast<std::size_t>(QRandomGenerator::global()->bounded(
                                        static_cast<quint64>(jobs.size())))
                                  : 0;
    for (std::size_t k = 0; k < jobs.size() && asked.size() < kMostLooks; ++k) {
        const std::size_t i = (start + k) % jobs.size();
        const Text id = IdOf(jobs[i].ref);
        if (id.isEmpty()) {
            results[i].detail = QStringLiteral("handed through another transport, which alone "
                                               "can tell what became of it");
            continue;
        }
        const auto last = m_lookedAt.constFind(id);
        if (last != m_lookedAt.constEnd() && now - *last < kLookAgainMs)
            continue;
        m_lookedAt.insert(id, now);
        requests.push_back(
            {"GET",
             QStringLiteral("/messages/%1").arg(Text::fromLatin1(QUrl::toPercentEncoding(id))),
             QByteArray()});
        asked.push_back(i);
    }
    if (requests.empty())
        return results;
    const std::vector<GatewayAnswer> answers = m_client->Exchange(requests);
    m_lastProblem.clear();
    // A 404 says the phone forgot the message only where the messages API itself answers: a
    // gateway-url beside it answers 404 to everything.
    bool forgotten = false;
    for (const GatewayAnswer& answer : answers)
        forgotten = forgotten || (answer.ok() && answer.status == 404);
    if (forgotten) {
        const GatewayAnswer list =
            m_client->Exchange({{"GET", QStringLiteral("/messages?limit=1"), QByteArray()}})
                .front();
        forgotten = list.ok() && list.status == 200;
    }
    for (std::size_t k = 0; k < asked.size(); ++k) {
        const SmsJob& job = jobs[asked[k]];
        HandResult& out = results[asked[k]];
        const GatewayAnswer& answer = answers[k];
        if (answer.ok() && answer.status == 404 && forgotten) {
            out = {HandResult::Outcome::Unconfirmed,
                   QStringLiteral("the phone no longer knows this message (it drops what waits "
                                  "for more than a day); it may not have been sent"),
                   Text()};
            continue;
        }
        GatewayMessage message;
        Text error;
        if (!answer.ok() || answer.status != 200) {
            m_lastProblem = Problem(answer);
            out.detail = m_lastProblem;
            // Each further look would wait as long again, in --status too.
            if (!answer.ok()) {
                m_quietUntil =
                    QDateTime::currentMSecsSinceEpoch() + m_settings.timeoutSeconds * 1000;
                CGatewayClient::NoteUnreachable(m_settings.url, m_quietUntil, m_lastProblem);
            }
        } else if (!GatewayMessage::Parse(answer.body, &message, &error)) {
            m_lastProblem = error;
            out.detail = error;
        } else {
            out = OfState(job, IdOf(job.ref), message);
        }
    }
    return results;
}

Text CAndroidGatewayTransport::HandedWaitReason() {
    // The phone holding a message for a while is no news; the gateway out of reach is.
    return m_lastProblem;
}
