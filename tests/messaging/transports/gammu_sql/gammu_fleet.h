#pragma once

#include "tests/messaging/transports/gammu_sql/pg_test_cluster.h"

#include <QDateTime>
#include <QProcess>

#include <memory>
#include <vector>

// Real gammu-smsd daemons with dummy phones, each with its own phoneid, draining one SQL outbox
// of a test database with the settings docs/gammu-sql.md recommends.
class CGammuFleet {
public:
    CGammuFleet(CPgTestCluster& cluster, Text database, Text folder);
    ~CGammuFleet();

    // The claims table, and a phones key that lets dummies (which share one IMEI) run side by
    // side. claimSeconds shortens the daemons' 60 s lock on a claimed row.
    bool Prepare(int claimSeconds, Text* error);
    // Daemon n (1-based) with phoneid pn; false when it does not start.
    bool Start(int n);
    void Kill(int n);
    // Freezes or thaws daemon n, so that what it holds can be looked at before it is killed.
    void Pause(int n, bool paused);
    void StopAll();
    Text Log(int n) const;
    // Daemons started from now on log each SMS as they encode it for the phone.
    void LogEncoding() { m_debugLevel = 255; }
    // Daemons started from now on keep their clocks in that zone (TZ).
    void SetTimeZone(const Text& zone) { m_timeZone = zone; }
    // An SMS from sender in daemon n's dummy phone, sent by the network at `at`; false when
    // gammu cannot make it.
    bool PlaceInPhone(int n, const Text& sender, const Text& text, const QDateTime& at,
                      Text* error);
    // Waits up to `seconds` for the outbox to be empty.
    bool Drained(int seconds);

private:
    CPgTestCluster& m_cluster;
    Text m_database;
    Text m_folder;
    Text m_overrides;
    int m_debugLevel = 1;
    Text m_timeZone;
    int m_placed = 0;
    std::vector<std::unique_ptr<QProcess>> m_daemons;
};
