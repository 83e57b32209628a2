// Replies at the scale of a busy user: 10,000 read from the daemon's inbox and tied to their
// Sends among 10,000 messages of 100 recipients each, and the listing of 10,000 replies to
// one message.
#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/store/reply_link.h"
#include "platform/messaging/tmail/reply_reader.h"
#include "platform/messaging/tmail/reply_views.h"
#include "platform/messaging/transports/gammu_spool/gammu_inbox_reader.h"
#include "platform/sqlite/sql_statement.h"
#include "platform/sqlite/sql_transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <utime.h>

namespace {

constexpr int kMessages = 10000;
constexpr int kRecipients = 100;
constexpr int kReplies = 10000;

Text Number(int i) {
    return QStringLiteral("+49170%1").arg(i, 7, 10, QChar(u'0'));
}

// 10,000 messages of 100 recipients, all sent within the last days.
void FillSends(CMessagesDb& db, std::int64_t now) {
    CSqlTransaction transaction(db.Db());
    CSqlStatement message(db.Db(), "INSERT INTO messages(folder_id, submitted, submitted_at)"
                                   " VALUES ((SELECT id FROM folders WHERE name = 'Sent'), 1, '')");
    CSqlStatement recipient(db.Db(), "INSERT INTO recipients(message_id, position, address,"
                                     " display_name, status, handed_at, number_key)"
                                     " VALUES (?, ?, ?, ?, 'sent', ?, ?)");
    for (int m = 0; m < kMessages; ++m) {
        (void)message.Run();
        const std::int64_t id = db.Db().LastInsertId();
        for (int r = 0; r < kRecipients; ++r) {
            const Text number = Number((m * 37 + r * 101) % 20000);
            recipient.BindInt(1, id);
            recipient.BindInt(2, r);
            recipient.BindText(3, number);
            recipient.BindText(4, QStringLiteral("Person %1").arg(r));
            recipient.BindInt(5, now - 5 * 86400 + m * 30);
            recipient.BindText(6, CReplyLink::NumberKey(number));
            (void)recipient.Run();
        }
    }
    (void)transaction.Commit();
}

// A store in dir with the Sends; false (the benchmark skipped) when it cannot be made.
bool OpenWithSends(benchmark::State& state, const QTemporaryDir& dir, CMessagesDb& db,
                   std::int64_t now) {
    if (db.Open(dir.filePath("messages.db")) != S_OK) {
        state.SkipWithError("no store");
        return false;
    }
    FillSends(db, now);
    return true;
}

void BM_ReadAndLinkTenThousandSpoolReplies(benchmark::State& state) {
    QTemporaryDir dir;
    CMessagesDb db;
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    if (!OpenWithSends(state, dir, db, now))
        return;
    const Text inbox = dir.filePath("inbox");
    QDir().mkpath(inbox);
    const std::time_t old = std::time(nullptr) - 60;
    for (int i = 0; i < kReplies; ++i) {
        const Text stamp =
            QDateTime::fromSecsSinceEpoch(now - 3600 + i / 5).toString(u"yyyyMMdd_HHmmss");
        const Text path = QStringLiteral("%1/IN%2_%3_%4_00.txt")
                              .arg(inbox, stamp)
                              .arg(i % 5, 2, 10, QChar(u'0'))
                              .arg(Number(i % 20000));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray content("\xFE\xFF", 2);
        for (const QChar c : QStringLiteral("Yes, I come! %1").arg(i))
            content.append(static_cast<char>(c.unicode() >> 8))
                .append(static_cast<char>(c.unicode()));
        file.write(content);
        file.close();
        const utimbuf times{old, old};
        ::utime(QFile::encodeName(path).constData(), &times);
    }
    for (auto _ : state) {
        state.PauseTiming();
        (void)db.Db().Exec("DELETE FROM replies; DELETE FROM reply_cursors; DELETE FROM opt_outs");
        state.ResumeTiming();
        ReplyChannel channel{std::make_unique<CGammuInboxReader>(CGammuInboxReader::Options{inbox}),
                             QStringLiteral("gammu-smsd"),
                             inbox,
                             {},
                             {}};
        const CReplyReader::Tally tally = CReplyReader(db, channel, 14).ReadAll();
        if (tally.read != kReplies || tally.linked != kReplies)
            state.SkipWithError("not every reply was kept and linked");
    }
}
BENCHMARK(BM_ReadAndLinkTenThousandSpoolReplies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListTenThousandRepliesToOneMessage(benchmark::State& state) {
    QTemporaryDir dir;
    CMessagesDb db;
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    if (!OpenWithSends(state, dir, db, now))
        return;
    {
        CSqlTransaction transaction(db.Db());
        CSqlStatement reply(db.Db(), "INSERT INTO replies(transport, transport_key, sender, number,"
                                     " text, received_at, stored_at, message_id, position)"
                                     " VALUES ('gammu-smsd', ?, ?, ?, ?, ?, 0, 1, ?)");
        for (int i = 0; i < kReplies; ++i) {
            reply.BindText(1, QString::number(i));
            reply.BindText(2, Number(i));
            reply.BindText(3, Number(i));
            reply.BindText(4, QStringLiteral("Yes, I come!\nSee you %1").arg(i));
            reply.BindInt(5, now - i);
            reply.BindInt(6, i % kRecipients);
            (void)reply.Run();
        }
        (void)transaction.Commit();
    }
    const bool json = state.range(0) != 0;
    for (auto _ : state) {
        QString text;
        QTextStream out(&text);
        QString errors;
        QTextStream err(&errors);
        WriteReplies(db, 1, json, out, err);
        out.flush();
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_ListTenThousandRepliesToOneMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
