#include "platform/messaging/transports/android_gateway/gateway_inbox.h"

#include "platform/messaging/transports/iso_time.h"
#include "platform/os/shown_text.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// Longer than any number or name a network gives: not a sender.
constexpr qsizetype kLongestSender = 64;

// createdAt as the app writes it (ISO 8601), or as milliseconds since the epoch.
bool ReadTime(const QJsonValue& value, std::int64_t* ms) {
    if (value.isString()) {
        std::int64_t seconds = 0;
        const Text text = value.toString();
        if (!ParseIsoTime(text, &seconds))
            return false;
        int millis = 0;
        const qsizetype dot = text.indexOf(u'.');
        if (dot > 0)
            for (qsizetype i = dot + 1; i < dot + 4 && i < text.size() && text[i].isDigit(); ++i)
                millis += (text[i].unicode() - u'0') * (i == dot + 1 ? 100 : i == dot + 2 ? 10 : 1);
        *ms = seconds * 1000 + millis;
        return true;
    }
    if (value.isDouble()) {
        const double v = value.toDouble();
        // Between 1970 and 2200.
        if (!std::isfinite(v) || v < 0 || v > 7.3e12)
            return false;
        *ms = static_cast<std::int64_t>(v);
        return true;
    }
    return false;
}

} // namespace

Text GatewayInboxPage::KeyOf(const Text& id, std::int64_t createdAtMs, const Text& sender,
                             const Text& text) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(sender.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(text.toUtf8());
    return QStringLiteral("%1 %2 %3")
        .arg(ShownText(id, 80).replace(u' ', u'_'))
        .arg(createdAtMs)
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

bool GatewayInboxPage::Parse(const QByteArray& body, GatewayInboxPage* page, Text* error) {
    *page = GatewayInboxPage();
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray()) {
        *error = QStringLiteral("the gateway's list of received SMS is not a JSON list");
        return false;
    }
    const QJsonArray list = document.array();
    page->entries = static_cast<int>(list.size());
    for (const QJsonValue& entry : list) {
        const QJsonObject item = entry.toObject();
        const QJsonValue type = item.value(QStringLiteral("type"));
        const QJsonValue sender = item.value(QStringLiteral("sender"));
        const QJsonValue text = item.value(QStringLiteral("contentPreview"));
        const QJsonValue id = item.value(QStringLiteral("id"));
        std::int64_t ms = 0;
        if (!entry.isObject() || !sender.isString() || !text.isString() ||
            sender.toString().size() > kLongestSender ||
            !ReadTime(item.value(QStringLiteral("createdAt")), &ms) ||
            (!id.isUndefined() && !id.isString()) || (!type.isUndefined() && !type.isString())) {
            page->skipped.push_back(
                QStringLiteral("android-gateway: an entry of the phone's inbox of another shape "
                               "skipped: %1")
                    .arg(ShownText(
                        Text::fromUtf8(
                            QJsonDocument(QJsonArray{entry}).toJson(QJsonDocument::Compact)),
                        120)));
            continue;
        }
        if (!type.isUndefined() && type.toString() != u"SMS")
            continue; // an MMS or a data SMS: asked for SMS only, but not ours to read
        IncomingSms in;
        in.sender = sender.toString();
        in.text = text.toString();
        in.receivedAt = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
        in.key = KeyOf(id.toString(), ms, in.sender, in.text);
        page->newest =
            page->replies.empty() ? in.receivedAt : std::max(page->newest, in.receivedAt);
        page->oldest =
            page->replies.empty() ? in.receivedAt : std::min(page->oldest, in.receivedAt);
        page->replies.push_back(in);
    }
    return true;
}
