#include "platform/messaging/transports/android_gateway/gateway_reply_source.h"

#include "platform/messaging/transports/android_gateway/gateway_inbox.h"
#include "platform/messaging/transports/iso_time.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <utility>

namespace {

// The cursor: "<from>" once every reply up to the newest was read, or "<from> <until>
// <newest>" while older ones between from and until are still to read (times in seconds).
struct Cursor {
    std::int64_t from = 0;
    std::int64_t until = -1; // -1: up to now
    std::int64_t newest = 0;

    static Cursor Parse(const Text& text, std::int64_t since) {
        Cursor c;
        c.from = since;
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        bool ok[3] = {false, false, false};
        if (words.size() == 1) {
            const std::int64_t from = words[0].toLongLong(ok);
            if (ok[0])
                c.from = from;
        } else if (words.size() == 3) {
            Cursor read{words[0].toLongLong(ok), words[1].toLongLong(ok + 1),
                        words[2].toLongLong(ok + 2)};
            if (ok[0] && ok[1] && ok[2] && read.from <= read.until)
                c = read;
        }
        c.newest = std::max(c.newest, c.from);
        return c;
    }
    Text ToText() const {
        if (until < 0)
            return QString::number(from);
        return QStringLiteral("%1 %2 %3").arg(from).arg(until).arg(newest);
    }
};

} // namespace

CGatewayReplySource::CGatewayReplySource(CAndroidGatewaySettings settings, Options options)
    : m_settings(std::move(settings)), m_options(std::move(options)) {}

bool CGatewayReplySource::Refused(int* status, std::int64_t* at) const {
    QFile file(m_options.stateFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> words = file.read(4096).trimmed().split(' ');
    bool ok[2] = {false, false};
    // What another gateway-url answered says nothing about this one.
    if (words.size() != 4 || words[0] != "refused" ||
        words[3] != m_settings.url.toString(QUrl::FullyEncoded).toUtf8())
        return false;
    *status = words[1].toInt(ok);
    *at = words[2].toLongLong(ok + 1);
    return ok[0] && ok[1] && (*status == 404 || *status == 501);
}

void CGatewayReplySource::Remember(int status) const {
    if (m_options.stateFile.isEmpty())
        return;
    if (status == 0) {
        QFile::remove(m_options.stateFile);
        return;
    }
    QDir().mkpath(QFileInfo(m_options.stateFile).absolutePath());
    QSaveFile file(m_options.stateFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral("refused %1 %2 %3\n")
                       .arg(status)
                       .arg(QDateTime::currentSecsSinceEpoch())
                       .arg(m_settings.url.toString(QUrl::FullyEncoded))
                       .toUtf8());
        file.commit();
    }
}

Text CGatewayReplySource::Unavailable() {
    int status = 0;
    std::int64_t at = 0;
    if (!Refused(&status, &at))
        return Text();
    const Text when =
        QDateTime::fromSecsSinceEpoch(at).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (status == 404)
        return QCoreApplication::translate(
                   "tmail", "replies cannot be read: the SMS gateway app on the phone does not "
                            "list received SMS (GET /inbox answered 404 at %1); update the app "
                            "to version 1.59.0 or later, or check gateway-url")
            .arg(when);
    return QCoreApplication::translate(
               "tmail", "replies cannot be read: the SMS gateway's server does not list "
                        "received SMS (GET /inbox answered 501 at %1); set gateway-url to the "
                        "phone's local server (http://<phone>:8080) to read them")
        .arg(when);
}

HRESULT CGatewayReplySource::Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) {
    *batch = ReplyBatch();
    batch->cursor = read.cursor;
    int status = 0;
    std::int64_t at = 0;
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // An app that cannot list them now will not in a minute: asked again an hour later.
    if (Refused(&status, &at) && now - at < m_options.askAgainAfterSeconds && now >= at)
        return S_OK;
    if (CGatewayClient::KnownUnreachable(m_settings.url, detail))
        return E_FAIL;
    if (!m_client) {
        m_client = CGatewayClient::Make(m_settings, detail);
        if (!m_client)
            return E_FAIL;
    }
    Cursor cursor = Cursor::Parse(read.cursor, read.since);
    int limit = std::clamp(m_options.pageSize, 1, 500);
    std::int64_t offset = 0;
    bool any = false;
    std::int64_t oldest = 0;
    for (int page = 0; page < m_options.mostPages; ++page) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("type"), QStringLiteral("SMS"));
        query.addQueryItem(QStringLiteral("from"), IsoTimeUtc(cursor.from));
        if (cursor.until >= 0)
            query.addQueryItem(QStringLiteral("to"), IsoTimeUtc(cursor.until));
        query.addQueryItem(QStringLiteral("limit"), QString::number(limit));
        query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
        const GatewayAnswer answer = m_client->Exchange(
            {{"GET", QStringLiteral("/inbox?") + query.toString(QUrl::FullyEncoded), {}}})[0];
        if (answer.tooLarge) {
            // A page too large to take: smaller pages, down to the one entry that is.
            if (limit > 1) {
                limit = std::max(1, limit / 2);
                continue;
            }
            batch->skipped.push_back(QStringLiteral("android-gateway: an SMS in the phone's inbox "
                                                    "is larger than 1 MiB; skipped"));
            ++offset;
            continue;
        }
        if (answer.ok() && (answer.status == 404 || answer.status == 501)) {
            Remember(answer.status);
            batch->replies.clear();
            batch->cursor = read.cursor;
            return S_OK;
        }
        if (!answer.ok() || answer.status != 200) {
            *detail = CGatewayClient::Problem(m_settings, answer);
            if (!answer.ok())
                CGatewayClient::NoteUnreachable(m_settings.url,
                                                QDateTime::currentMSecsSinceEpoch() +
                                                    m_settings.timeoutSeconds * 1000,
                                                *detail);
            return E_FAIL;
        }
        GatewayInboxPage entries;
        Text error;
        if (!GatewayInboxPage::Parse(answer.body, &entries, &error)) {
            // Nothing of it can be read; what came before it is kept, and read again next time.
            batch->skipped.push_back(QStringLiteral("android-gateway: %1").arg(error));
            batch->cursor = read.cursor;
            return S_OK;
        }
        for (const Text& line : entries.skipped)
            batch->skipped.push_back(line);
        if (!entries.replies.empty()) {
            oldest = any ? std::min(oldest, entries.oldest) : entries.oldest;
            cursor.newest = std::max(cursor.newest, entries.newest);
            any = true;
        }
        for (IncomingSms& in : entries.replies)
            batch->replies.push_back(std::move(in));
        offset += entries.entries;
        const bool last =
            entries.entries < limit || (answer.totalCount >= 0 && offset >= answer.totalCount);
        if (last) {
            // All of [from, until] is read: next time from the newest on.
            batch->cursor = Cursor{cursor.newest, -1, cursor.newest}.ToText();
            Remember(0);
            return S_OK;
        }
    }
    Remember(0);
    // Stopped by the page limit: the older ones, down to from, are read next.
    if (any) {
        batch->cursor = Cursor{cursor.from, std::max(cursor.from, oldest), cursor.newest}.ToText();
        batch->more = true;
    }
    return S_OK;
}
