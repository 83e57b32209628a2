#include "bench/messaging/tmail_device.h"
#include "tests/messaging/transports/android_gateway/gateway_standin.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

// A device folder with one message to `count` recipients and tmail.conf for the stand-in.
bool PrepareDevice(const QTemporaryDir& dir, const CGatewayStandIn& gateway, int count) {
    return PrepareTmailDevice(
        dir,
        "transport = android-gateway\ngateway-url = " + gateway.Url().toUtf8() +
            "\ngateway-password-file = " + gateway.PasswordFile().toUtf8() + "\n",
        count);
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
        tmail.setProcessEnvironment(TmailEnvironment(dir));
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
