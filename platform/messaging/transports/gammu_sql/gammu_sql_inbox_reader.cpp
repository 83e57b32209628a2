#include "platform/messaging/transports/gammu_sql/gammu_sql_inbox_reader.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A row is "settled" when every transaction older than the one that wrote it has ended: an
// "ID" is taken before the insert commits, so a row still being inserted by another daemon may
// hold a lower one. The cursor never passes a row that is not settled, nor the row below it.
const char kRows[] =
    R"(WITH s AS (SELECT age((pg_snapshot_xmin(pg_current_snapshot())::text::numeric
                           % 4294967296)::text::xid) AS a)
SELECT i."ID", i."SenderNumber",
  to_char(i."ReceivingDateTime", 'YYYY-MM-DD"T"HH24:MI:SS'), i."TextDecoded", i."UDH",
  i."Coding", age(i.xmin) > s.a, %1
FROM inbox i, s WHERE i."ID" > $1::bigint ORDER BY i."ID" LIMIT $2::int)";

const char kNoGrouping[] = "NULL, NULL, NULL";
const char kGrouping[] = R"(i."MessageID", i."SequencePosition", i."PartCount")";

// Schema 18 names each part's message; before it only the concatenation header does.
constexpr int kGroupingVersion = 18;

struct Row {
    qint64 id = 0;
    Text sender;
    Text received;
    bool textNull = false;
    Text text;
    Text udh;
    Text coding;
    bool settled = false;
    bool published = true; // schema 18: MessageID is set once all parts are in
    qint64 messageId = 0;
    int position = 0; // from 1; 0 for an SMS of one part
    int count = 1;
};

struct Message {
    std::vector<const Row*> parts;
    int count = 1;
    qint64 firstId = 0;
    bool Complete() const {
        if (static_cast<int>(parts.size()) < count)
            return false;
        for (int k = 0; k < count; ++k)
            if (parts[k]->position != k + 1 && count > 1)
                return false;
        return true;
    }
};

// The concatenation element of a user data header in hex: 00 (8-bit reference) or 08 (16-bit).
struct Concat {
    int reference = -1;
    int total = 0;
    int sequence = 0;
    bool wide = false;
};

bool ParseConcat(const Text& udhHex, Concat* out) {
    const QByteArray udh = QByteArray::fromHex(udhHex.toLatin1());
    if (udh.size() < 2 || static_cast<unsigned char>(udh[0]) + 1 != udh.size())
        return false;
    for (int at = 1; at + 1 < udh.size();) {
        const int tag = static_cast<unsigned char>(udh[at]);
        const int length = static_cast<unsigned char>(udh[at + 1]);
        const int data = at + 2;
        if (data + length > udh.size())
            return false;
        auto byte = [&](int i) { return static_cast<unsigned char>(udh[data + i]); };
        if (tag == 0x00 && length == 3) {
            *out = {byte(0), byte(1), byte(2), false};
        } else if (tag == 0x08 && length == 4) {
            *out = {byte(0) << 8 | byte(1), byte(2), byte(3), true};
        } else {
            at = data + length;
            continue;
        }
        return out->total >= 2 && out->sequence >= 1 && out->sequence <= out->total;
    }
    return false;
}

// Schema 17: parts by sender and reference; a part joins the latest message begun before it
// that lacks its number, since senders reuse references.
std::vector<Message> GroupByHeader(std::vector<Row>& rows) {
    std::vector<Message> messages;
    std::map<std::tuple<Text, int, int, bool>, std::vector<std::size_t>> open;
    for (Row& row : rows) {
        Concat concat;
        if (!ParseConcat(row.udh, &concat)) {
            messages.push_back({{&row}, 1, row.id});
            continue;
        }
        row.position = concat.sequence;
        std::vector<std::size_t>& mine =
            open[{row.sender, concat.reference, concat.total, concat.wide}];
        Message* owner = nullptr;
        for (std::size_t k = mine.size(); k-- > 0 && !owner;) {
            Message& m = messages[mine[k]];
            if (std::none_of(m.parts.begin(), m.parts.end(),
                             [&](const Row* p) { return p->position == concat.sequence; }))
                owner = &m;
        }
        if (owner) {
            owner->parts.push_back(&row);
        } else {
            mine.push_back(messages.size());
            messages.push_back({{&row}, concat.total, row.id});
        }
    }
    return messages;
}

// Schema 18: parts by MessageID; a row not yet given one is still being stored.
std::vector<Message> GroupByMessageId(const std::vector<Row>& rows) {
    std::vector<Message> messages;
    QHash<qint64, std::size_t> byId;
    for (const Row& row : rows) {
        if (!row.published) {
            messages.push_back({{&row}, 2, row.id}); // never complete: it waits
            continue;
        }
        const auto found = byId.constFind(row.messageId);
        if (found != byId.constEnd()) {
            messages[*found].parts.push_back(&row);
            continue;
        }
        byId.insert(row.messageId, messages.size());
        messages.push_back({{&row}, std::max(1, row.count), row.id});
    }
    return messages;
}

struct Cursor {
    qint64 lastId = 0;
    std::map<qint64, std::int64_t> waiting; // first "ID" of an unfinished SMS -> since when
};

// One line per database: "<identity> <last ID> [<first ID>@<since>]...".
Cursor TakeCursor(const QStringList& lines, const Text& identity) {
    Cursor cursor;
    for (const Text& line : lines) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields[0] != identity)
            continue;
        cursor.lastId = std::max<qint64>(0, fields[1].toLongLong());
        for (qsizetype i = 2; i < fields.size(); ++i)
            cursor.waiting[fields[i].section(u'@', 0, 0).toLongLong()] =
                fields[i].section(u'@', 1, 1).toLongLong();
    }
    return cursor;
}

Text CursorLine(const Text& identity, const Cursor& cursor) {
    Text line = identity + u' ' + QString::number(cursor.lastId);
    for (const auto& [id, since] : cursor.waiting)
        line += QStringLiteral(" %1@%2").arg(id).arg(since);
    return line;
}

} // namespace

CGammuSqlInboxReader::CGammuSqlInboxReader(Options options) : m_options(std::move(options)) {}

bool CGammuSqlInboxReader::Connect(Text* detail) {
    if (m_db && !m_db->Broken())
        return true;
    m_db = std::make_unique<CPgConnection>();
    Text reason;
    if (!m_db->Open(m_options.login, &reason)) {
        *detail = QStringLiteral("cannot connect to the SMS database: %1").arg(reason);
        m_db.reset();
        return false;
    }
    // Nothing of the daemons' is ever changed from here.
    const CPgResult readOnly = m_db->Exec("SET default_transaction_read_only = on");
    const CPgResult version = m_db->Exec(R"(SELECT max("Version") FROM gammu)");
    if (!readOnly.Ok() || !version.Ok() || version.Rows() != 1 || version.IsNull(0, 0)) {
        *detail = QStringLiteral("the database %1 has no gammu-smsd schema (%2)")
                      .arg(m_options.login.database,
                           version.Ok() ? QStringLiteral("no version row") : version.Error());
        m_db.reset();
        return false;
    }
    m_version = static_cast<int>(version.IntAt(0, 0));
    // The cluster's own identifier where the server shows it, else where tmail reaches it.
    CPgResult identity =
        m_db->Exec("SELECT (SELECT system_identifier FROM pg_control_system())::text || '/' ||"
                   " oid::text FROM pg_database WHERE datname = current_database()");
    if (!identity.Ok() || identity.Rows() != 1)
        identity = m_db->Exec("SELECT 'at:' || coalesce(host(inet_server_addr()), 'local') ||"
                              " ':' || coalesce(inet_server_port(), 0)::text || '/' || oid::text"
                              " FROM pg_database WHERE datname = current_database()");
    if (!identity.Ok() || identity.Rows() != 1) {
        *detail =
            QStringLiteral("cannot tell which SMS database this is: %1").arg(identity.Error());
        m_db.reset();
        return false;
    }
    m_identity = identity.TextAt(0, 0);
    const QByteArray rows =
        QByteArray(kRows).replace("%1", m_version >= kGroupingVersion ? kGrouping : kNoGrouping);
    if (!m_db->Prepare("inbox_rows", rows.constData(), &reason)) {
        *detail =
            QStringLiteral("the SMS database refuses tmail's reading of its inbox: %1").arg(reason);
        m_db.reset();
        return false;
    }
    return true;
}

HRESULT CGammuSqlInboxReader::Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) {
    *batch = {};
    if (!Connect(detail))
        return E_FAIL;
    const QStringList lines = read.cursor.split(u'\n', Qt::SkipEmptyParts);
    Cursor cursor = TakeCursor(lines, m_identity);

    const CPgResult result = m_db->Run(
        "inbox_rows", {QByteArray::number(cursor.lastId), QByteArray::number(m_options.pageRows)});
    if (!result.Ok()) {
        *detail = QStringLiteral("cannot read the SMS database's inbox: %1").arg(result.Error());
        if (m_db->Broken())
            m_db.reset();
        return E_FAIL;
    }
    std::vector<Row> rows(static_cast<std::size_t>(result.Rows()));
    for (int r = 0; r < result.Rows(); ++r) {
        Row& row = rows[r];
        row.id = result.IntAt(r, 0);
        row.sender = result.TextAt(r, 1);
        row.received = result.TextAt(r, 2);
        row.textNull = result.IsNull(r, 3);
        row.text = result.TextAt(r, 3);
        row.udh = result.TextAt(r, 4);
        row.coding = result.TextAt(r, 5);
        row.settled = result.TextAt(r, 6) == u"t";
        if (m_version >= kGroupingVersion) {
            row.published = !result.IsNull(r, 7) && !result.IsNull(r, 8);
            row.messageId = result.IntAt(r, 7);
            row.position = static_cast<int>(result.IntAt(r, 8));
            row.count = result.IsNull(r, 9) ? 1 : static_cast<int>(result.IntAt(r, 9));
        }
    }
    std::vector<Message> messages =
        m_version >= kGroupingVersion ? GroupByMessageId(rows) : GroupByHeader(rows);

    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const bool full = result.Rows() >= m_options.pageRows;
    // Up to the last row before the first that is not settled: a row still being inserted may
    // lie just below that one.
    qint64 passable = cursor.lastId;
    for (const Row& row : rows) {
        if (!row.settled)
            break;
        passable = row.id;
    }
    std::map<qint64, std::int64_t> waiting;
    for (Message& message : messages) {
        std::sort(message.parts.begin(), message.parts.end(), [](const Row* a, const Row* b) {
            return std::tie(a->position, a->id) < std::tie(b->position, b->id);
        });
        const bool complete = message.Complete();
        if (!complete) {
            const auto seen = cursor.waiting.find(message.firstId);
            const std::int64_t since = seen != cursor.waiting.end() ? seen->second : now;
            if (now - since < m_options.gapWaitSeconds) {
                waiting[message.firstId] = since;
                passable = std::min(passable, message.firstId - 1);
                continue;
            }
        }
        const Row& first = *message.parts.front();
        const auto unreadable = std::find_if(message.parts.begin(), message.parts.end(),
                                             [](const Row* p) { return p->textNull; });
        if (unreadable != message.parts.end()) {
            batch->skipped.push_back(
                QStringLiteral("inbox row %1: no decoded text (TextDecoded is NULL)")
                    .arg((*unreadable)->id));
            continue;
        }
        if (std::any_of(message.parts.begin(), message.parts.end(),
                        [](const Row* p) { return p->coding == u"8bit"; })) {
            batch->skipped.push_back(
                QStringLiteral("inbox row %1: 8-bit data, not a text").arg(first.id));
            continue;
        }
        if (!complete)
            batch->skipped.push_back(
                QStringLiteral("inbox row %1: kept without the parts that never came")
                    .arg(first.id));
        IncomingSms sms;
        sms.sender = first.sender;
        QStringList ids;
        for (const Row* part : message.parts) {
            sms.text += part->text;
            ids.push_back(QString::number(part->id));
        }
        const QDateTime received(QDate::fromString(first.received.left(10), Qt::ISODate),
                                 QTime::fromString(first.received.mid(11), Qt::ISODate),
                                 m_options.daemonZone);
        sms.receivedAt = received.isValid() ? received.toSecsSinceEpoch() : now;
        sms.key = m_identity + u':' + ids.join(u',');
        batch->replies.push_back(std::move(sms));
    }
    // A reply beyond a row the cursor cannot pass yet is given again next time; its key keeps
    // it once.
    const qint64 before = cursor.lastId;
    cursor.lastId = std::max(cursor.lastId, passable);
    cursor.waiting.clear();
    for (const auto& [id, since] : waiting)
        if (id > cursor.lastId)
            cursor.waiting[id] = since;
    batch->more = full && cursor.lastId > before;

    QStringList out;
    for (const Text& line : lines)
        if (line.section(u' ', 0, 0) != m_identity)
            out.push_back(line);
    out.push_back(CursorLine(m_identity, cursor));
    batch->cursor = out.join(u'\n');
    return S_OK;
}
