#include "platform/messaging/store/sqlite_messaging.h"
#include "send/outbox_writer.h"
#include "tests/messaging/transports/android_gateway/gateway_standin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

// A device folder with one message to `count` recipients and tmail.conf for the stand-in.
bool PrepareDevice(const QTemporaryDir& dir, const CGatewayStandIn& gateway, int count) {
    const Text device = dir.filePath("device");
    QDir().mkpath(device);
    QDir().mkpath(dir.filePath("config/velotext"));
    QFile config(dir.filePath("config/velotext/tmail.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write("transport = android-gateway\ngateway-url = " + gateway.Url().toUtf8() +
                 "\ngateway-password-file = " + gateway.PasswordFile().toUtf8() + "\n");
    config.close();
    RecipientList list;
    list.Reserve(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i)
        list.AddRecipient(QStringLiteral("Member %1").arg(i),
                          QStringLiteral("+4917%1").arg(i, 7, 10, QChar(u'0')));
    CSqliteMessaging messaging(device + "/messages.db");
    return SUCCEEDED(SendSmsToOutbox(
        messaging, list, QStringLiteral("The choir meets on Thursday at 7 pm."), false));
}

// The real tmail hands 1,000 recipients to the phone's gateway (its stand-in on loopback), one
// request each; the phone keeps them Pending, so tmail ends with all of them handed.
void TmailToAndroidGateway(benchmark::State& state) {
    constexpr int kRecipients = 1000;
    int connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CGatewayStandIn gateway;
        QTemporaryDir dir;
        const Text error = gateway.Start();
        if (!error.isEmpty() || !PrepareDevice(dir, gateway, kRecipients)) {
            state.SkipWithError(error.isEmpty() ? "cannot prepare the run" : qPrintable(error));
            return;
        }
        QProcess tmail;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELOTEXT_DEVICE_DIR", dir.filePath("device"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        tmail.setProcessEnvironment(env);
        state.ResumeTiming();
        tmail.start(VELOTEXT_TMAIL, QStringList());
        tmail.waitForFinished(300000);
        state.PauseTiming();
        if (tmail.exitCode() != 6 || gateway.AcceptedNumbers().size() != kRecipients) {
            state.SkipWithError(tmail.readAllStandardError().constData());
            return;
        }
        connections = std::max(connections, gateway.Connections());
        state.ResumeTiming();
    }
    state.counters["recipients/s"] = benchmark::Counter(static_cast<double>(kRecipients) *
                                                            static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["connections"] = connections;
}

} // namespace

BENCHMARK(TmailToAndroidGateway)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
