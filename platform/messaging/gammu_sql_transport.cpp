#include "platform/messaging/gammu_sql_transport.h"

#include "platform/messaging/messages_db.h"

#include <QHash>
#include <QSet>

namespace {

// The daemon's "DestinationNumber" column holds this many characters.
constexpr qsizetype kLongestNumber = 20;
// How long an interrupted session of ours may take to end before it is ended.
constexpr int kSessionPatience = 5;

// A high surrogate followed by a low one is skipped as a pair; what remains is half a pair. D83D
// DE00 passes, while D83D alone or DE00 before D83D gives true.
bool HasLoneSurrogate(const Text& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// An empty result means that the status says nothing about delivery, and ReconcileBatch then
// leaves that part out.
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

CGammuSqlTransport::CGammuSqlTransport(CGammuSqlSettings settings, CMessagesDb& db)
    : m_settings(std::move(settings)), m_messages(db), m_handoffs(db.Db()) {}

HandResult CGammuSqlTransport::Down(const Text& reason) {
    m_downReason = reason;
    return {HandResult::Outcome::TransportDown, reason};
}

HandResult CGammuSqlTransport::Check() {
    if (m_outbox && !m_outbox->Broken())
        return {HandResult::Outcome::Handed, Text()};
    PgLogin login;
    Text error;
    if (!m_settings.Login(&login, &error))
        return Down(error);
    auto outbox = std::make_unique<CGammuSqlOutbox>();
    if (!outbox->Open(login, &error))
        return Down(error);
    if (FAILED(m_handoffs.Open()))
        return Down(QStringLiteral("cannot keep the SQL outbox's row ids in the message store"));
    m_outbox = std::move(outbox);
    return {HandResult::Outcome::Handed, Text()};
}

// Names one recipient of one message of this store, such as velotext:TAG:12:0 for message 12,
// position 0. Settle searches for this string, so two recipients must never share it.
Text CGammuSqlTransport::CreatorId(const SmsJob& job) const {
    return QStringLiteral("velotext:%1:%2:%3")
        .arg(m_messages.InstanceTag())
        .arg(job.messageId)
        .arg(job.position);
}

// Finds what would make the SMS arrive changed or not at all, before anything is written. An empty
// result means that it can go out; a number of 20 characters passes and one of 21 does not.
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

// The reference is one byte and wraps: if the low byte of the tag's hash is 254, messages 1 and 2
// get 255 and 0. The recipients of one message share it, since the position plays no part.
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
    return row;
}

bool CGammuSqlTransport::Settle(const std::vector<SmsJob>& jobs, std::vector<bool>* found,
                                Text* error) {
    found->assign(jobs.size(), false);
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
            (*found)[i] = true;
            continue;
        }
        unsure.push_back(h);
        unsureJob.push_back(i);
        sessions.insert(h.backendPid);
    }
    if (unsure.empty())
        return true;
    for (const int pid : sessions)
        if (!m_outbox->AwaitSessionEnd(pid, kSessionPatience, error))
            return false;
    QStringList creators;
    for (const SqlHandoff& h : unsure)
        creators << h.creator;
    QHash<Text, std::int64_t> ids;
    if (!m_outbox->FindByCreator(creators, &ids, error))
        return false;
    std::vector<SqlHandoff> known;
    for (std::size_t k = 0; k < unsure.size(); ++k) {
        const auto id = ids.constFind(unsure[k].creator);
        if (id == ids.constEnd())
            continue;
        unsure[k].outboxId = *id;
        known.push_back(unsure[k]);
        (*found)[unsureJob[k]] = true;
    }
    if (!known.empty() && FAILED(m_handoffs.Save(known))) {
        *error = QStringLiteral("cannot write to the message store");
        return false;
    }
    return true;
}

HandResult CGammuSqlTransport::Recover(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    std::vector<bool> found;
    Text error;
    if (!Settle({job}, &found, &error))
        return Down(error);
    return {found[0] ? HandResult::Outcome::Handed : HandResult::Outcome::NotHanded, Text()};
}

HandResult CGammuSqlTransport::Hand(const SmsJob& job) {
    // One job gives exactly one result, so front() is valid.
    return HandBatch({job}).front();
}

std::vector<HandResult> CGammuSqlTransport::HandBatch(const std::vector<SmsJob>& jobs) {
    std::vector<HandResult> results(jobs.size());
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed) {
        results.assign(jobs.size(), ready);
        return results;
    }
    std::vector<bool> found;
    Text error;
    if (!Settle(jobs, &found, &error)) {
        results.assign(jobs.size(), Down(error));
        return results;
    }
    std::vector<std::size_t> todo;
    std::vector<OutboxSms> rows;
    std::vector<SqlHandoff> pending;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (found[i]) {
            results[i] = {HandResult::Outcome::Handed, Text()};
            continue;
        }
        const SmsParts parts = SmsParts::Of(jobs[i].text);
        const Text refusal = Refusal(jobs[i], parts);
        if (!refusal.isEmpty()) {
            results[i] = {HandResult::Outcome::Permanent, refusal};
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
                          QStringLiteral("cannot write to the message store")};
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
                results[todo[k]] = {HandResult::Outcome::Permanent,
                                    QStringLiteral("the SMS database refused it: %1").arg(error)};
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
        results[todo[k]] = {HandResult::Outcome::Handed, Text()};
    }
    // Should this fail, the rows are found again by their creator.
    m_handoffs.Save(inserted);
    return results;
}

bool CGammuSqlTransport::Outcomes(const std::vector<SmsJob>& jobs, std::vector<Outcome>* outcomes,
                                  Text* error) {
    outcomes->assign(jobs.size(), Outcome());
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed) {
        *error = ready.detail;
        return false;
    }
    std::vector<bool> found;
    if (!Settle(jobs, &found, error))
        return false;
    std::vector<std::int64_t> ids;
    std::vector<int> parts;
    std::vector<std::size_t> asked;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SqlHandoff h;
        if (!found[i] || m_handoffs.Find(jobs[i].messageId, jobs[i].position, &h) != S_OK)
            continue;
        ids.push_back(h.outboxId);
        parts.push_back(h.parts);
        asked.push_back(i);
    }
    if (ids.empty())
        return true;
    std::vector<OutboxOutcome> rows;
    if (!m_outbox->Outcomes(ids, parts, &rows, error))
        return false;
    for (std::size_t k = 0; k < asked.size(); ++k) {
        Outcome& out = (*outcomes)[asked[k]];
        // A second claim means a daemon stopped while it had the row, maybe after sending it.
        out.possiblyTwice = rows[k].claims > 1 && rows[k].state == OutboxOutcome::State::Sent;
        switch (rows[k].state) {
        case OutboxOutcome::State::Waiting:
            out.state = Outcome::State::Waiting;
            break;
        case OutboxOutcome::State::Sent:
            out.state = Outcome::State::Sent;
            out.detail = DeliveryDetail(rows[k].status);
            break;
        case OutboxOutcome::State::Failed:
            out.state = Outcome::State::Failed;
            out.detail = rows[k].reason;
            break;
        }
        if (out.possiblyTwice)
            out.detail = out.detail.isEmpty()
                             ? QStringLiteral("possibly sent twice")
                             : QStringLiteral("possibly sent twice; %1").arg(out.detail);
    }
    return true;
}

void CGammuSqlTransport::Forget(const std::vector<SmsJob>& jobs) {
    std::vector<SqlHandoff> done;
    for (const SmsJob& job : jobs)
        done.push_back({job.messageId, job.position, Text(), 0, 1, 0});
    m_handoffs.Forget(done);
}
