#include "platform/messaging/transports/modem_manager/modem_manager_transport.h"

#include "platform/messaging/transports/modem_manager/delivery_reports.h"
#include "platform/messaging/transports/modem_manager/modem_manager_errors.h"
#include "platform/messaging/transports/modem_manager/modem_manager_names.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

using namespace ModemManagerNames;

namespace {

const QByteArray kBeginLine = "begin";
const QByteArray kSmsLine = "sms ";
const QByteArray kSentLine = "sent";
const QByteArray kFailedLine = "failed ";

HandResult Down(const Text& why) {
    return {HandResult::Outcome::TransportDown, why, Text()};
}

HandResult SentResult(const SmsJob& job, const Text& reportRef) {
    if (reportRef.isEmpty())
        return {HandResult::Outcome::Sent,
                job.deliveryReport ? QStringLiteral("no delivery report can be matched") : Text(),
                Text()};
    return {HandResult::Outcome::Sent, QStringLiteral("delivery report requested"), reportRef};
}

} // namespace

CModemManagerTransport::CModemManagerTransport(QDBusConnection bus, Options options)
    : m_bus(std::move(bus)), m_options(std::move(options)) {}

Text CModemManagerTransport::NotePath(const SmsJob& job) const {
    return CHandoffNote::PathFor(m_options.noteFolder, job);
}

HandResult CModemManagerTransport::Check() {
    Text why;
    CModemDirectory directory(m_bus, m_options.callTimeoutMs);
    if (!directory.Choose(m_options.modem, &m_modem, &why)) {
        m_modem = ModemInfo();
        return Down(why);
    }
    if (!QDir().mkpath(m_options.noteFolder))
        return Down(QStringLiteral("cannot create %1").arg(m_options.noteFolder));
    return {HandResult::Outcome::Handed, Text(), Text()};
}

HandResult CModemManagerTransport::Hand(const SmsJob& job) {
    if (m_modem.path.isEmpty()) {
        const HandResult ready = Check();
        if (ready.outcome != HandResult::Outcome::Handed)
            return ready;
    }
    // The note's file exists before the SMS does, so that recording the SMS just before Send
    // takes one write and no more.
    CHandoffNote note(NotePath(job));
    Text error;
    if (!note.Append(kBeginLine, &error)) {
        note.Remove();
        return Down(error);
    }
    QVariantMap properties;
    properties.insert(QStringLiteral("number"), job.number);
    properties.insert(QStringLiteral("text"), job.text);
    properties.insert(QStringLiteral("delivery-report-request"), job.deliveryReport);
    QDBusMessage create = QDBusMessage::createMethodCall(kService, m_modem.path, kMessaging,
                                                         QStringLiteral("Create"));
    create << properties;
    const QDBusReply<QDBusObjectPath> created =
        m_bus.call(create, QDBus::Block, m_options.callTimeoutMs);
    if (!created.isValid()) {
        const HandResult::Outcome outcome = ModemManagerErrors::OfCreate(created.error());
        const Text why = ModemManagerErrors::Describe(created.error());
        if (outcome == HandResult::Outcome::TransportDown)
            return Gone(why);
        return {outcome, QStringLiteral("the modem did not take the SMS: %1").arg(why), Text()};
    }
    const Text smsPath = created.value().path();
    if (!note.Append(kSmsLine + m_modem.path.toUtf8() + ' ' + smsPath.toUtf8() + ' ' +
                         QByteArray::number(QDateTime::currentMSecsSinceEpoch()),
                     &error)) {
        note.Remove();
        DeleteSms(m_modem.path, smsPath);
        return Down(error);
    }
    const QDBusMessage send =
        QDBusMessage::createMethodCall(kService, smsPath, kSms, QStringLiteral("Send"));
    const QDBusMessage reply = m_bus.call(send, QDBus::Block, m_options.sendTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Sent(job, m_modem.path, smsPath, note);
    const QDBusError failure(reply);
    const HandResult result = OfSendError(failure);
    if (result.outcome == HandResult::Outcome::Unconfirmed)
        return result; // the modem may still be sending it: the object stays
    note.Append(kFailedLine + failure.name().toUtf8() + ' ' + failure.message().toUtf8(), &error);
    DeleteSms(m_modem.path, smsPath);
    return result.outcome == HandResult::Outcome::TransportDown
               ? Gone(ModemManagerErrors::Describe(failure))
               : result;
}

HandResult CModemManagerTransport::Gone(const Text& why) {
    // What the modems look like now says more than the error of the call.
    const HandResult now = Check();
    m_modem = ModemInfo();
    return Down(now.outcome == HandResult::Outcome::TransportDown
                    ? now.detail
                    : QStringLiteral("the modem cannot send now (%1)").arg(why));
}

HandResult CModemManagerTransport::OfSendError(const QDBusError& failure) const {
    const HandResult::Outcome outcome = ModemManagerErrors::OfSend(failure);
    const Text why = ModemManagerErrors::Describe(failure);
    switch (outcome) {
    case HandResult::Outcome::Unconfirmed:
        return {outcome,
                QStringLiteral("ModemManager gave no answer within %1 s; the SMS may "
                               "have been sent (%2)")
                    .arg(m_options.sendTimeoutMs / 1000)
                    .arg(why),
                Text()};
    case HandResult::Outcome::TransportDown:
        return Down(QStringLiteral("the modem is gone or cannot send now (%1)").arg(why));
    default:
        return {outcome, why, Text()};
    }
}

HandResult CModemManagerTransport::Sent(const SmsJob& job, const Text& modemPath,
                                        const Text& smsPath, CHandoffNote& note) {
    QByteArray line = kSentLine;
    Text ref;
    if (job.deliveryReport) {
        QDBusMessage get =
            QDBusMessage::createMethodCall(kService, smsPath, kProperties, QStringLiteral("Get"));
        get << kSms << QStringLiteral("MessageReference");
        const QDBusReply<QVariant> reference =
            m_bus.call(get, QDBus::Block, m_options.callTimeoutMs);
        if (reference.isValid()) {
            line += ' ' + QByteArray::number(reference.value().toUInt());
            ref = DeliveryReportRef(modemPath, reference.value().toUInt());
        }
    }
    Text error;
    // Without the note a restart learns the outcome from the SMS object, so it stays then.
    if (note.Append(line, &error))
        DeleteSms(modemPath, smsPath);
    return SentResult(job, ref);
}

void CModemManagerTransport::DeleteSms(const Text& modemPath, const Text& smsPath) {
    QDBusMessage remove =
        QDBusMessage::createMethodCall(kService, modemPath, kMessaging, QStringLiteral("Delete"));
    remove << QVariant::fromValue(QDBusObjectPath(smsPath));
    m_bus.call(remove, QDBus::Block, m_options.callTimeoutMs);
}

HandResult CModemManagerTransport::Recover(const SmsJob& job) {
    Text modemPath;
    Text smsPath;
    std::int64_t sendAt = 0;
    for (const QByteArray& line : CHandoffNote(NotePath(job)).Lines()) {
        if (line.startsWith(kSmsLine)) {
            const QByteArrayList words = line.split(' ');
            modemPath = Text::fromUtf8(words.value(1));
            smsPath = Text::fromUtf8(words.value(2));
            sendAt = words.value(3).toLongLong();
        } else if (line.startsWith(kSentLine)) {
            const QByteArray reference = line.mid(kSentLine.size()).trimmed();
            return SentResult(job, reference.isEmpty()
                                       ? Text()
                                       : DeliveryReportRef(modemPath, reference.toUInt()));
        } else if (line.startsWith(kFailedLine)) {
            const QByteArray rest = line.mid(kFailedLine.size());
            const qsizetype space = rest.indexOf(' ');
            return OfSendError(QDBusError(QDBusMessage::createError(
                Text::fromUtf8(rest.left(space)), Text::fromUtf8(rest.mid(space + 1)))));
        }
    }
    if (smsPath.isEmpty())
        return {HandResult::Outcome::NotHanded, Text(), Text()};
    // The modem may still be at it: it has as long as the interrupted Send would have waited.
    const std::int64_t until = sendAt + m_options.sendTimeoutMs;
    for (;;) {
        QDBusMessage getAll = QDBusMessage::createMethodCall(kService, smsPath, kProperties,
                                                             QStringLiteral("GetAll"));
        getAll << kSms;
        const QDBusReply<QVariantMap> sms =
            m_bus.call(getAll, QDBus::Block, m_options.callTimeoutMs);
        // A restarted ModemManager numbers its SMS from 0 again: the path may name another one.
        if (!sms.isValid() ||
            sms.value().value(QStringLiteral("Number")).toString() != job.number ||
            sms.value().value(QStringLiteral("Text")).toString() != job.text)
            break;
        if (sms.value().value(QStringLiteral("State")).toUInt() == kSmsStateSent) {
            CHandoffNote note(NotePath(job));
            return Sent(job, modemPath, smsPath, note);
        }
        if (QDateTime::currentMSecsSinceEpoch() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return {HandResult::Outcome::Unconfirmed,
            QStringLiteral("tmail stopped while ModemManager was sending; the SMS may have "
                           "been sent"),
            Text()};
}

void CModemManagerTransport::Settled(const SmsJob& job) {
    CHandoffNote(NotePath(job)).Remove();
}

void CModemManagerTransport::Idle() {
    CHandoffNote::RemoveAll(m_options.noteFolder);
}
