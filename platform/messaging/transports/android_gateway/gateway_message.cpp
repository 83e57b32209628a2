#include "platform/messaging/transports/android_gateway/gateway_message.h"

#include "platform/os/shown_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool GatewayMessage::Parse(const QByteArray& body, GatewayMessage* message, Text* error) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        *error = QStringLiteral("the gateway's answer is not a JSON object");
        return false;
    }
    const QJsonObject object = document.object();
    const QJsonValue state = object.value(QStringLiteral("state"));
    const QJsonValue recipients = object.value(QStringLiteral("recipients"));
    if (!state.isString() || (!recipients.isUndefined() && !recipients.isArray())) {
        *error = QStringLiteral("the gateway's answer has no message state");
        return false;
    }
    *message = GatewayMessage();
    message->id = object.value(QStringLiteral("id")).toString();
    message->state = state.toString();
    // One recipient per message: its own state says more than the message's.
    const QJsonArray list = recipients.toArray();
    if (!list.isEmpty()) {
        const QJsonObject first = list.first().toObject();
        if (first.value(QStringLiteral("state")).isString())
            message->state = first.value(QStringLiteral("state")).toString();
        message->error = first.value(QStringLiteral("error")).toString();
    }
    return true;
}

Text GatewayMessage::ErrorText(const QByteArray& body) {
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const Text text = object.value(QStringLiteral("message")).toString();
    if (!text.isEmpty())
        return ShownText(text, 300);
    return ShownText(Text::fromUtf8(body.left(300)).trimmed(), 300);
}
