#pragma once

#include "platform/messaging/sms/sms_parts.h"
#include "platform/messaging/transports/gammu_sql/pg_connection.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <vector>

// One SMS for the daemons' SQL outbox.
struct OutboxSms {
    Text number;
    SmsParts parts;
    std::uint8_t reference = 0; // of the concatenation header of a long text
    bool deliveryReport = false;
    Text creator;  // names our message and recipient; the daemon copies it into sentitems
    Text senderId; // empty: any phone
    // Not to be sent before this instant (seconds since the epoch, UTC); 0 for at once.
    std::int64_t sendAt = 0;
};

// What became of an outbox row.
struct OutboxOutcome {
    enum class State {
        Waiting, // still in the outbox
        Sent,    // every part is in sentitems without an error
        Failed,  // a part failed, or the row left the outbox without a sentitems row
    };
    State state = State::Waiting;
    Text status;    // the daemon's status of the last part, e.g. SendingOK or DeliveryOK
    Text reason;    // why it failed
    int claims = 0; // how often a daemon took the row to send it; 0 when not recorded
};

// gammu-smsd's outbox on PostgreSQL: the tables its SQL service of schema version 17 drains.
class CGammuSqlOutbox {
public:
    static constexpr int kSchemaVersion = 17;
    // The table the recommended daemon settings write each claim of an outbox row to.
    static constexpr const char* kClaimsTable = "velotext_claims";

    // Connects and checks the schema; false with the reason, which never holds the password.
    bool Open(const PgLogin& login, Text* error);
    bool IsOpen() const { return m_db.IsOpen(); }

    // All rows in one transaction; *ids gets the outbox "ID" of each, in order. False with
    // nothing inserted.
    bool Insert(const std::vector<OutboxSms>& sms, std::vector<std::int64_t>* ids, Text* error);
    // Takes a row no daemon has claimed out of the outbox; false with nothing removed when it
    // is not there or a daemon is sending it. *removed tells which.
    bool Remove(std::int64_t id, bool* removed, Text* error);
    // Makes a row due now; false when it is no longer in the outbox.
    bool MakeDue(std::int64_t id, Text* error);
    // The "ID" of each creator that has a row in the outbox or in sentitems.
    bool FindByCreator(const QStringList& creators, QHash<Text, std::int64_t>* ids, Text* error);
    // Waits until that session of ours has ended, so that a transaction it may still be
    // committing is decided; ends it after `patience` seconds.
    bool AwaitSessionEnd(int backendPid, int patience, Text* error);
    // The server's process for this connection.
    int BackendPid() const { return m_db.BackendPid(); }
    // Gone, or useless after a failure.
    bool Broken() const { return m_db.Broken(); }
    // The last failure may pass: a lock conflict, a timeout, a server short of resources.
    bool LastFailurePasses() const;
    // parts: how many parts each row was handed with.
    bool Outcomes(const std::vector<std::int64_t>& ids, const std::vector<int>& parts,
                  std::vector<OutboxOutcome>* outcomes, Text* error);
    // Phones of running daemons that send; -1 when that cannot be read.
    int SendingPhones(Text* error);
    // Whether the daemons record their claims (see the README's daemon settings).
    bool RecordsClaims() const { return m_claims; }

private:
    bool Failed(const CPgResult& result, Text* error);

    CPgConnection m_db;
    QByteArray m_lastState;
    bool m_claims = false;
};
