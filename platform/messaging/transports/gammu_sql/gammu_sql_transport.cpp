#include "platform/messaging/transports/gammu_sql/gammu_sql_transport.h"

#include "platform/messaging/store/messages_db.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace {

// The daemon's "DestinationNumber" column holds this many characters.
constexpr qsizetype kLongestNumber = 20;
// How long an interrupted session of ours may take to end before it is ended.
constexpr int kSessionPatience = 5;

bool HasLoneSurrogate(const Text& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

Text Ref(std::int64_t id) {
    return QString::number(id);
}

Text DeliveryDetail(const Text& status) {
    if (status == u"DeliveryOK")
        return QStringLiteral("delivered (DeliveryOK)");
    if (status == u"DeliveryFailed")
        return QStringLiteral("not delivered (DeliveryFailed)");
    if (status == u"DeliveryPending")
        return QStringLiteral("delivery pending (DeliveryPending)");
    if (status == u"DeliveryUnknown")
        return QStringLiteral("delivery unknown (DeliveryUnknown)");
    if (status == u"SendingOK")
        return QStringLiteral("no delivery report yet");
    return Text();
}

} // namespace

CGammuSqlTransport::CGammuSqlTransport(CGammuSqlSettings settings, CMessagesDb& db,
                                       QTextStream& log)
    : m_settings(std::move(settings)), m_messages(db), m_log(log), m_handoffs(db.Db()) {}

HandResult CGammuSqlTransport::Down(const Text& reason) {
    return {HandResult::Outcome::TransportDown, reason, Text()};
}

HandResult CGammuSqlTransport::Check() {
    if (m_outbox && !m_outbox->Broken())
        return {HandResult::Outcome::Handed, Text(), Text()};
    PgLogin login;
    Text error;
    if (!m_settings.Login(&login, &error))
        return Down(error);
    auto outbox = std::make_unique<CGammuSqlOutbox>();
    if (!outbox->Open(login, &error))
        return Down(error);
    if (!outbox->RecordsClaims() && !m_warnedClaims) {
        m_warnedClaims = true;
        m_log << "tmail: warning: the SMS database has no velotext_claims table that tmail can "
                 "read, so an SMS that a stopped daemon may have sent twice is not shown; see "
                 "the daemon settings in the README\n";
        m_log.flush();
    }
    m_outbox = std::move(outbox);
    return {HandResult::Outcome::Handed, Text(), Text()};
}

bool CGammuSqlTransport::OpenJournal(Text* error) {
    if (!m_journalOpen && FAILED(m_handoffs.Open())) {
        *error = QStringLiteral("cannot keep the SQL outbox's row ids in the message store");
        return false;
    }
    m_journalOpen = true;
    return true;
}

Text CGammuSqlTransport::CreatorId(const SmsJob& job) const {
    return QStringLiteral("velotext:%1:%2:%3")
        .arg(m_messages.InstanceTag())
        .arg(job.messageId)
        .arg(job.position);
}

Text CGammuSqlTransport::Refusal(const SmsJob& job, const SmsParts& parts) {
    if (job.number.size() > kLongestNumber)
        return QStringLiteral("the number has more than %1 characters, which the SMS daemon "
                              "would cut")
            .arg(kLongestNumber);
    if (job.text.contains(QChar(u'\0')))
        return QStringLiteral("the text holds a NUL character, which the SMS daemon would cut");
    if (HasLoneSurrogate(job.text))
        return QStringLiteral("the text holds half a surrogate pair, which no SMS can carry");
    if (parts.parts.size() > SmsParts::kMostParts)
        return QStringLiteral("the text needs %1 SMS; at most %2 can be joined")
            .arg(parts.parts.size())
            .arg(SmsParts::kMostParts);
    return Text();
}

OutboxSms CGammuSqlTransport::Row(const SmsJob& job, const SmsParts& parts) const {
    OutboxSms row;
    row.number = job.number;
    row.parts = parts;
    // Consecutive messages of one store differ, so a phone never joins parts of two of them.
    row.reference = static_cast<std::uint8_t>(
        (qHash(m_messages.InstanceTag()) + static_cast<std::size_t>(job.messageId)) & 0xFF);
    row.deliveryReport = job.deliveryReport;
    row.creator = CreatorId(job);
    row.senderId = m_settings.senderId;
    row.sendAt = job.sendAt;
    return row;
}

bool CGammuSqlTransport::Settle(const std::vector<SmsJob>& jobs, std::vector<std::int64_t>* ids,
                                Text* error) {
    ids->assign(jobs.size(), 0);
    if (!OpenJournal(error))
        return false;
    std::vector<SqlHandoff> unsure;
    std::vector<std::size_t> unsureJob;
    QSet<int> sessions;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SqlHandoff h;
        const HRESULT hr = m_handoffs.Find(jobs[i].messageId, jobs[i].position, &h);
        if (FAILED(hr)) {
            *error = QStringLiteral("cannot read the message store");
            return false;
        }
        if (hr != S_OK)
            continue;
        if (h.outboxId > 0) {
            (*ids)[i] = h.outboxId;
            continue;
        }
        unsure.push_back(h);
        unsureJob.push_back(i);
        sessions.insert(h.backendPid);
    }
    if (unsure.empty())
        return true;
    // A session stopped mid-way may still be committing: its outcome must be decided first.
    for (const int pid : sessions)
        if (!m_outbox->AwaitSessionEnd(pid, kSessionPatience, error))
            return false;
    QStringList creators;
    for (const SqlHandoff& h : unsure)
        creators << h.creator;
    QHash<Text, std::int64_t> found;
    if (!m_outbox->FindByCreator(creators, &found, error))
        return false;
    std::vector<SqlHandoff> known;
    std::vector<SqlHandoff> absent;
    for (std::size_t k = 0; k < unsure.size(); ++k) {
        const auto id = found.constFind(unsure[k].creator);
        if (id == found.constEnd()) {
            absent.push_back(unsure[k]);
            continue;
        }
        unsure[k].outboxId = *id;
        known.push_back(unsure[k]);
        (*ids)[unsureJob[k]] = *id;
    }
    if ((!known.empty() && FAILED(m_handoffs.Save(known))) ||
        (!absent.empty() && FAILED(m_handoffs.Forget(absent)))) {
        *error = QStringLiteral("cannot write to the message store");
        return false;
    }
    return true;
}

HandResult CGammuSqlTransport::Recover(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    std::vector<std::int64_t> ids;
    Text error;
    if (!Settle({job}, &ids, &error))
        return Down(error);
    if (ids[0] == 0)
        return {HandResult::Outcome::NotHanded, Text(), Text()};
    return {HandResult::Outcome::Handed, Text(), Ref(ids[0])};
}

HandResult CGammuSqlTransport::Hand(const SmsJob& job) {
    return HandBatch({job}).front();
}

std::vector<HandResult> CGammuSqlTransport::HandBatch(const std::vector<SmsJob>& jobs) {
    std::vector<HandResult> results(jobs.size());
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed) {
        results.assign(jobs.size(), ready);
        return results;
    }
    // Also where the runner hands afresh: a row of an earlier attempt is never doubled.
    std::vector<std::int64_t> earlier;
    Text error;
    if (!Settle(jobs, &earlier, &error)) {
        results.assign(jobs.size(), Down(error));
        return results;
    }
    std::vector<std::size_t> todo;
    std::vector<OutboxSms> rows;
    std::vector<SqlHandoff> pending;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (earlier[i] > 0) {
            results[i] = Held(jobs[i], Ref(earlier[i]));
            continue;
        }
        const SmsParts parts = SmsParts::Of(jobs[i].text);
        const Text refusal = Refusal(jobs[i], parts);
        if (!refusal.isEmpty()) {
            results[i] = {HandResult::Outcome::Failed, refusal, Text()};
            continue;
        }
        todo.push_back(i);
        rows.push_back(Row(jobs[i], parts));
        pending.push_back({jobs[i].messageId, jobs[i].position, rows.back().creator, 0,
                           static_cast<int>(parts.parts.size()), m_outbox->BackendPid()});
    }
    if (todo.empty())
        return results;
    // Noted before the insert: a run stopped at any point finds the row by its creator.
    if (FAILED(m_handoffs.Save(pending))) {
        for (const std::size_t i : todo)
            results[i] = {HandResult::Outcome::NotHanded,
                          QStringLiteral("cannot write to the message store"), Text()};
        return results;
    }
    std::vector<std::int64_t> ids;
    if (!m_outbox->Insert(rows, &ids, &error)) {
        if (m_outbox->Broken()) {
            for (const std::size_t i : todo)
                results[i] = Down(QStringLiteral("lost the SMS database: %1").arg(error));
            return results;
        }
        // One row the server refuses must not hold back the others.
        ids.assign(rows.size(), 0);
        std::vector<SqlHandoff> refused;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            std::vector<std::int64_t> one;
            if (m_outbox->Insert({rows[k]}, &one, &error)) {
                ids[k] = one.front();
            } else if (m_outbox->Broken()) {
                results[todo[k]] = Down(QStringLiteral("lost the SMS database: %1").arg(error));
            } else {
                results[todo[k]] = {m_outbox->LastFailurePasses() ? HandResult::Outcome::Transient
                                                                  : HandResult::Outcome::Failed,
                                    QStringLiteral("the SMS database refused it: %1").arg(error),
                                    Text()};
                refused.push_back(pending[k]);
            }
        }
        m_handoffs.Forget(refused);
    }
    std::vector<SqlHandoff> inserted;
    for (std::size_t k = 0; k < todo.size(); ++k) {
        if (ids[k] <= 0)
            continue;
        pending[k].outboxId = ids[k];
        inserted.push_back(pending[k]);
        results[todo[k]] = Held(jobs[todo[k]], Ref(ids[k]));
    }
    // Should this fail, the rows are found again by their creator.
    m_handoffs.Save(inserted);
    return results;
}

HandResult CGammuSqlTransport::Held(const SmsJob& job, const Text& ref) {
    if (job.sendAt <= 0)
        return {HandResult::Outcome::Handed, Text(), ref};
    return {HandResult::Outcome::Handed, QStringLiteral("in the SQL outbox until its time"), ref,
            HandResult::Hold::Cancellable};
}

bool CGammuSqlTransport::Release(const SmsJob& job) {
    bool number = false;
    const std::int64_t id = job.ref.toLongLong(&number);
    Text error;
    return number && id > 0 && Check().outcome == HandResult::Outcome::Handed &&
           m_outbox->MakeDue(id, &error);
}

HandResult CGammuSqlTransport::Cancel(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    bool number = false;
    const std::int64_t id = job.ref.toLongLong(&number);
    if (!number || id <= 0)
        return {HandResult::Outcome::Unconfirmed,
                QStringLiteral("no SQL outbox row is known for it"), Text()};
    bool removed = false;
    Text error;
    if (!m_outbox->Remove(id, &removed, &error))
        return Down(QStringLiteral("cannot take it out of the SQL outbox: %1").arg(error));
    if (removed)
        return {HandResult::Outcome::NotHanded, Text(), Text()};
    // Gone already, or a daemon is sending it now: what became of it decides.
    const HandResult found = Reconcile(job);
    if (found.outcome == HandResult::Outcome::Handed)
        return {HandResult::Outcome::Transient, QStringLiteral("a daemon is sending it"), job.ref};
    if (found.outcome == HandResult::Outcome::Failed)
        return {HandResult::Outcome::NotHanded, found.detail, Text()};
    return found;
}

HandResult CGammuSqlTransport::Reconcile(const SmsJob& job) {
    return ReconcileBatch({job}).front();
}

std::vector<HandResult> CGammuSqlTransport::ReconcileBatch(const std::vector<SmsJob>& jobs) {
    const HandResult ready = Check();
    // Cannot tell now: they stay handed.
    if (ready.outcome != HandResult::Outcome::Handed)
        return StillHanded(jobs, ready.detail);
    std::vector<HandResult> results = StillHanded(jobs);
    std::vector<std::int64_t> ids;
    std::vector<int> parts;
    std::vector<std::size_t> asked;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        bool number = false;
        const std::int64_t id = jobs[i].ref.toLongLong(&number);
        if (!number || id <= 0) {
            results[i] = {HandResult::Outcome::Unconfirmed,
                          QStringLiteral("no SQL outbox row is known for it"), Text()};
            continue;
        }
        ids.push_back(id);
        parts.push_back(static_cast<int>(SmsParts::Of(jobs[i].text).parts.size()));
        asked.push_back(i);
    }
    if (ids.empty())
        return results;
    std::vector<OutboxOutcome> rows;
    Text error;
    if (!m_outbox->Outcomes(ids, parts, &rows, &error)) {
        for (const std::size_t i : asked)
            results[i].detail = QStringLiteral("cannot read the SMS database: %1").arg(error);
        return results;
    }
    for (std::size_t k = 0; k < asked.size(); ++k) {
        HandResult& out = results[asked[k]];
        switch (rows[k].state) {
        case OutboxOutcome::State::Waiting:
            out.detail = rows[k].claims > 0 ? QStringLiteral("a daemon is sending it")
                                            : QStringLiteral("in the SQL outbox");
            break;
        case OutboxOutcome::State::Sent: {
            out.outcome = HandResult::Outcome::Sent;
            // A second claim: a daemon stopped while it had the row, maybe after sending it.
            const Text delivery = DeliveryDetail(rows[k].status);
            if (rows[k].claims > 1)
                out.detail = delivery.isEmpty()
                                 ? QStringLiteral("possibly sent twice")
                                 : QStringLiteral("possibly sent twice; %1").arg(delivery);
            else
                out.detail = delivery;
            break;
        }
        case OutboxOutcome::State::Failed:
            out.outcome = HandResult::Outcome::Failed;
            out.detail = rows[k].reason;
            break;
        }
    }
    return results;
}

Text CGammuSqlTransport::HandedWaitReason() {
    if (Check().outcome != HandResult::Outcome::Handed)
        return Text();
    Text error;
    return m_outbox->SendingPhones(&error) == 0
               ? QStringLiteral("no gammu-smsd daemon is connected to the SMS database")
               : Text();
}

void CGammuSqlTransport::Settled(const SmsJob& job) {
    // Only a job the runner knew as handed has a final outcome now; any other may still have a
    // row whose insert is undecided, and that note must stay.
    if (job.ref.isEmpty())
        return;
    Text error;
    if (OpenJournal(&error))
        m_handoffs.Forget({{job.messageId, job.position, Text(), 0, 1, 0}});
}
