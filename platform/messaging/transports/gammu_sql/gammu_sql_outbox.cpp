#include "platform/messaging/transports/gammu_sql/gammu_sql_outbox.h"

#include <QThread>

#include <cstddef>

namespace {

// A long text: the first part in outbox, the others in outbox_multipart, in one statement.
// The daemons compare "SendingDateTime", a time without zone, with now() in their session's
// time zone, which is the one the database gives a session: the instant is written in the
// same zone (tmail's session takes no zone of its own, see CPgConnection).
const char kInsert[] =
    R"(WITH o AS (INSERT INTO outbox ("DestinationNumber", "TextDecoded", "Coding", "UDH",
  "MultiPart", "CreatorID", "SenderID", "DeliveryReport", "SendingDateTime")
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, COALESCE(
    date_trunc('second', to_timestamp($11::bigint)) AT TIME ZONE current_setting('TimeZone'),
    LOCALTIMESTAMP(0))) RETURNING "ID"),
m AS (INSERT INTO outbox_multipart ("ID", "SequencePosition", "TextDecoded", "Coding", "UDH")
  SELECT o."ID", p.n + 1, p.t, $3, p.h FROM o,
  unnest($9::text[], $10::text[]) WITH ORDINALITY AS p(t, h, n))
SELECT "ID" FROM o)";

// Only while no daemon has claimed it: a claimed row may be on its way to the phone.
const char kRemove[] =
    R"(WITH o AS (DELETE FROM outbox WHERE "ID" = $1::bigint AND "SendingTimeOut" < now()
  RETURNING "ID"),
m AS (DELETE FROM outbox_multipart WHERE "ID" IN (SELECT "ID" FROM o))
SELECT count(*) FROM o)";

const char kMakeDue[] =
    R"(UPDATE outbox SET "SendingDateTime" = LOCALTIMESTAMP(0) WHERE "ID" = $1::bigint
  AND "SendingDateTime" > LOCALTIMESTAMP(0))";

const char kFind[] =
    R"(SELECT "CreatorID", "ID" FROM outbox WHERE "CreatorID" = ANY($1::text[])
UNION SELECT "CreatorID", "ID" FROM sentitems WHERE "CreatorID" = ANY($1::text[]))";

// One snapshot: a row gone from the outbox has its sentitems rows already, the daemon
// writes those first.
const char kOutcomes[] =
    R"(SELECT EXISTS (SELECT 1 FROM outbox o WHERE o."ID" = i.id),
  (SELECT count(*) FROM sentitems s WHERE s."ID" = i.id),
  (SELECT count(*) FROM sentitems s WHERE s."ID" = i.id AND s."Status" IN ('SendingError', 'Error')),
  (SELECT s."Status" FROM sentitems s WHERE s."ID" = i.id
     ORDER BY s."SequencePosition" DESC LIMIT 1),
  %1
FROM unnest($1::bigint[]) WITH ORDINALITY AS i(id, n) ORDER BY i.n)";

const char kClaimCount[] = R"((SELECT count(*) FROM velotext_claims c WHERE c."ID" = i.id))";

QByteArray Coding(const SmsParts& parts) {
    return parts.unicode ? "Unicode_No_Compression" : "Default_No_Compression";
}

QByteArray IdArray(const std::vector<std::int64_t>& ids) {
    QByteArray out = "{";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            out += ',';
        out += QByteArray::number(static_cast<qlonglong>(ids[i]));
    }
    return out + '}';
}

} // namespace

bool CGammuSqlOutbox::Failed(const CPgResult& result, Text* error) {
    if (result.Ok())
        return false;
    m_lastState = result.State();
    *error = result.Error();
    if (error->isEmpty())
        *error = m_db.LastError();
    return true;
}

bool CGammuSqlOutbox::LastFailurePasses() const {
    // SQLSTATE classes: 40 transaction rollback, 53 insufficient resources, 57 operator
    // intervention (a statement timeout among them).
    return m_lastState.startsWith("40") || m_lastState.startsWith("53") ||
           m_lastState.startsWith("57");
}

bool CGammuSqlOutbox::Open(const PgLogin& login, Text* error) {
    Text reason;
    if (!m_db.Open(login, &reason)) {
        *error = QStringLiteral("cannot connect to the SMS database: %1").arg(reason);
        return false;
    }
    const CPgResult version = m_db.Exec(R"(SELECT "Version" FROM gammu)");
    if (!version.Ok() || version.Rows() != 1) {
        *error = QStringLiteral("the database %1 has no gammu-smsd schema (%2)")
                     .arg(login.database,
                          version.Ok() ? QStringLiteral("no version row") : version.Error());
        return false;
    }
    const qint64 found = version.IntAt(0, 0);
    if (found != kSchemaVersion) {
        *error = QStringLiteral("the database %1 has gammu-smsd schema version %2; tmail works "
                                "with version %3")
                     .arg(login.database)
                     .arg(found)
                     .arg(kSchemaVersion);
        return false;
    }
    const CPgResult claims =
        m_db.Exec("SELECT CASE WHEN to_regclass('velotext_claims') IS NULL THEN false"
                  " ELSE has_table_privilege(to_regclass('velotext_claims'), 'SELECT') END");
    m_claims = claims.Ok() && claims.Rows() == 1 && claims.TextAt(0, 0) == u"t";
    const QByteArray outcomes =
        QByteArray(kOutcomes).replace("%1", m_claims ? QByteArray(kClaimCount) : "0");
    if (!m_db.Prepare("insert_sms", kInsert, &reason) ||
        !m_db.Prepare("find_sms", kFind, &reason) ||
        !m_db.Prepare("remove_sms", kRemove, &reason) ||
        !m_db.Prepare("make_due", kMakeDue, &reason) ||
        !m_db.Prepare("session_alive",
                      "SELECT 1 FROM pg_stat_activity WHERE pid = $1::int"
                      " AND application_name = 'tmail'",
                      &reason) ||
        !m_db.Prepare("end_session", "SELECT pg_terminate_backend($1::int)", &reason) ||
        !m_db.Prepare("sms_outcomes", outcomes.constData(), &reason)) {
        *error = QStringLiteral("the SMS database refuses tmail's statements: %1").arg(reason);
        return false;
    }
    return true;
}

bool CGammuSqlOutbox::Insert(const std::vector<OutboxSms>& sms, std::vector<std::int64_t>* ids,
                             Text* error) {
    ids->clear();
    if (Failed(m_db.Exec("BEGIN"), error))
        return false;
    for (const OutboxSms& one : sms) {
        const bool multi = one.parts.parts.size() > 1;
        QStringList rest;
        QStringList headers;
        for (qsizetype i = 1; i < one.parts.parts.size(); ++i) {
            rest << one.parts.parts[i];
            headers << one.parts.Header(one.reference, static_cast<int>(i + 1));
        }
        const CPgResult row = m_db.Run(
            "insert_sms",
            {one.number.toUtf8(), one.parts.parts.value(0).toUtf8(), Coding(one.parts),
             multi ? one.parts.Header(one.reference, 1).toUtf8() : QByteArray(), multi ? "t" : "f",
             one.creator.toUtf8(), one.senderId.isEmpty() ? QByteArray() : one.senderId.toUtf8(),
             one.deliveryReport ? "yes" : "no", PgTextArray(rest), PgTextArray(headers),
             one.sendAt > 0 ? QByteArray::number(static_cast<qlonglong>(one.sendAt))
                            : QByteArray()});
        if (Failed(row, error) || row.Rows() != 1) {
            if (error->isEmpty())
                *error = QStringLiteral("the outbox gave no row id");
            m_db.Exec("ROLLBACK");
            ids->clear();
            return false;
        }
        ids->push_back(row.IntAt(0, 0));
    }
    if (Failed(m_db.Exec("COMMIT"), error)) {
        ids->clear();
        return false;
    }
    return true;
}

bool CGammuSqlOutbox::Remove(std::int64_t id, bool* removed, Text* error) {
    *removed = false;
    const CPgResult rows = m_db.Run("remove_sms", {QByteArray::number(static_cast<qlonglong>(id))});
    if (Failed(rows, error) || rows.Rows() != 1)
        return false;
    *removed = rows.IntAt(0, 0) > 0;
    return true;
}

bool CGammuSqlOutbox::MakeDue(std::int64_t id, Text* error) {
    return !Failed(m_db.Run("make_due", {QByteArray::number(static_cast<qlonglong>(id))}), error);
}

bool CGammuSqlOutbox::FindByCreator(const QStringList& creators, QHash<Text, std::int64_t>* ids,
                                    Text* error) {
    ids->clear();
    const CPgResult rows = m_db.Run("find_sms", {PgTextArray(creators)});
    if (Failed(rows, error))
        return false;
    for (int i = 0; i < rows.Rows(); ++i)
        ids->insert(rows.TextAt(i, 0), rows.IntAt(i, 1));
    return true;
}

bool CGammuSqlOutbox::AwaitSessionEnd(int backendPid, int patience, Text* error) {
    if (backendPid <= 0 || backendPid == m_db.BackendPid())
        return true;
    const QByteArray pid = QByteArray::number(backendPid);
    for (int waited = 0;; ++waited) {
        const CPgResult alive = m_db.Run("session_alive", {pid});
        if (Failed(alive, error))
            return false;
        if (alive.Rows() == 0)
            return true;
        if (waited == patience * 10) {
            const CPgResult ended = m_db.Run("end_session", {pid});
            if (Failed(ended, error))
                return false;
        }
        if (waited > patience * 20) {
            *error = QStringLiteral("an earlier session of tmail (server process %1) does not end")
                         .arg(backendPid);
            return false;
        }
        QThread::msleep(100);
    }
}

int CGammuSqlOutbox::SendingPhones(Text* error) {
    const CPgResult rows = m_db.Exec(R"(SELECT count(*) FROM phones WHERE "Send")");
    if (Failed(rows, error) || rows.Rows() != 1)
        return -1;
    return static_cast<int>(rows.IntAt(0, 0));
}

bool CGammuSqlOutbox::Outcomes(const std::vector<std::int64_t>& ids, const std::vector<int>& parts,
                               std::vector<OutboxOutcome>* outcomes, Text* error) {
    outcomes->clear();
    const CPgResult rows = m_db.Run("sms_outcomes", {IdArray(ids)});
    if (Failed(rows, error))
        return false;
    if (rows.Rows() != static_cast<int>(ids.size())) {
        *error = QStringLiteral("the SMS database answered %1 rows for %2 messages")
                     .arg(rows.Rows())
                     .arg(ids.size());
        return false;
    }
    for (int i = 0; i < rows.Rows(); ++i) {
        OutboxOutcome outcome;
        const bool queued = rows.TextAt(i, 0) == u"t";
        const qint64 recorded = rows.IntAt(i, 1);
        const qint64 failed = rows.IntAt(i, 2);
        outcome.status = rows.IsNull(i, 3) ? Text() : rows.TextAt(i, 3);
        outcome.claims = static_cast<int>(rows.IntAt(i, 4));
        const int expected = i < static_cast<int>(parts.size()) ? parts[i] : 1;
        if (queued) {
            outcome.state = OutboxOutcome::State::Waiting;
        } else if (failed == 0 && recorded >= expected) {
            outcome.state = OutboxOutcome::State::Sent;
        } else {
            outcome.state = OutboxOutcome::State::Failed;
            // The daemon deletes a row it cannot decode and records nothing.
            outcome.reason =
                failed > 0 ? QStringLiteral("the daemon reported %1").arg(outcome.status)
                : recorded == 0
                    ? QStringLiteral("the daemon dropped it unsent (gone from its "
                                     "outbox, not in sentitems)")
                    : QStringLiteral("only %1 of %2 parts were sent").arg(recorded).arg(expected);
        }
        outcomes->push_back(outcome);
    }
    return true;
}
