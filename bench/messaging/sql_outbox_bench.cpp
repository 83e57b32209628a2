#include "bench/messaging/tmail_device.h"
#include "tests/messaging/transports/gammu_sql/gammu_fleet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Makes the one QCoreApplication of the process if none exists yet; both benchmarks call it, in
// whichever order they are run.
void NeedApplication() {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static like the application itself.
    static int argc = 1;
    static char name[] = "bench_messaging";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication app(argc, argv);
}

// A device folder with one message to `count` recipients and tmail.conf for the database.
bool PrepareDevice(const QTemporaryDir& dir, CPgTestCluster& cluster, const Text& database,
                   int count) {
    QFile password(dir.filePath("pg-password"));
    if (!password.open(QIODevice::WriteOnly))
        return false;
    password.write(CPgTestCluster::RolePassword() + "\n");
    password.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    password.close();
    return PrepareTmailDevice(
        dir,
        "transport = gammu-sql\npg-host = 127.0.0.1\npg-port = " +
            QByteArray::number(cluster.Port()) + "\npg-database = " + database.toUtf8() +
            "\npg-user = smsd\npg-password-file = " + password.fileName().toUtf8() + "\n",
        count);
}

// The real tmail hands 10,000 recipients of one message to the SQL outbox.
void TmailToSqlOutbox(benchmark::State& state) {
    NeedApplication();
    CPgTestCluster& cluster = CPgTestCluster::Instance();
    if (!cluster.Ok()) {
        state.SkipWithError(cluster.Error().toStdString().c_str());
        return;
    }
    constexpr int kRecipients = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const Text database = cluster.NewGammuDatabase();
        if (database.isEmpty() || !PrepareDevice(dir, cluster, database, kRecipients)) {
            state.SkipWithError("cannot prepare the run");
            return;
        }
        QProcess tmail;
        tmail.setProcessEnvironment(TmailEnvironment(dir));
        state.ResumeTiming();
        tmail.start(VELOTEXT_TMAIL, QStringList());
        tmail.waitForFinished(300000);
        state.PauseTiming();
        if (tmail.exitCode() != 6 || cluster.Query(database, "SELECT count(*) FROM outbox") !=
                                         QString::number(kRecipients)) {
            state.SkipWithError(tmail.readAllStandardError().constData());
            return;
        }
        state.ResumeTiming();
    }
    state.counters["recipients/s"] = benchmark::Counter(static_cast<double>(kRecipients) *
                                                            static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}

// SMS per second that 1 or 3 daemons with dummy phones send from one outbox.
void FleetThroughput(benchmark::State& state) {
    NeedApplication();
    CPgTestCluster& cluster = CPgTestCluster::Instance();
    if (!cluster.Ok()) {
        state.SkipWithError(cluster.Error().toStdString().c_str());
        return;
    }
    constexpr int kSms = 400;
    const int daemons = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const Text database = cluster.NewGammuDatabase();
        CGammuFleet fleet(cluster, database, dir.path());
        Text error;
        bool started = fleet.Prepare(60, &error);
        // Daemons are numbered from 1, and the loop ends at the first that fails to start.
        for (int n = 1; started && n <= daemons; ++n)
            started = fleet.Start(n);
        if (!started) {
            state.SkipWithError("the daemons did not start");
            return;
        }
        // The daemons are already running when the clock starts, so their start-up is not part of
        // the rate.
        state.ResumeTiming();
        // One statement adds all 400 rows inside the server. Row 7 gets the number +49170000007
        // and the creator bench:7.
        cluster.Psql(database,
                     QStringLiteral(R"(INSERT INTO outbox ("DestinationNumber", "TextDecoded",
                        "Coding", "CreatorID") SELECT '+4917' || lpad(g::text, 7, '0'), 'Fleet',
                        'Default_No_Compression', 'bench:' || g FROM generate_series(1, %1) g)")
                         .arg(kSms));
        const bool drained = fleet.Drained(300);
        state.PauseTiming();
        // The daemons are stopped before the result is looked at, so they are stopped on the
        // failing path as well.
        fleet.StopAll();
        if (!drained) {
            state.SkipWithError("the outbox did not drain");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["sms/s"] =
        benchmark::Counter(static_cast<double>(kSms) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

} // namespace

// The work is done by other processes, so wall-clock time is measured; the benchmark's own
// processor time would be close to nothing.
BENCHMARK(TmailToSqlOutbox)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(FleetThroughput)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
