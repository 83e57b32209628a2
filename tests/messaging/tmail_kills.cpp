/*
 * Runs the tmail program repeatedly and ends each run after a random delay, scaled to the time one
 * complete --status run takes on this machine.
 */
#include "tests/messaging/tmail_kills.h"

#include <QElapsedTimer>
#include <QProcess>

#include <chrono>
#include <random>
#include <thread>

int KillTmailAtRandom(const QProcessEnvironment& env, int rounds, int intoWorkUs, unsigned seed,
                      const std::function<void(int round)>& beforeRound) {
    QElapsedTimer startup;
    startup.start();
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(VELOTEXT_TMAIL, {QStringLiteral("--status")});
    probe.waitForFinished();
    const int startupUs = static_cast<int>(startup.nsecsElapsed() / 1000);
    std::mt19937 random(seed);
    // A probe of 40000 us with intoWorkUs 60000 gives delays from 20000 to 100000 us.
    std::uniform_int_distribution<int> delayUs(startupUs / 2, startupUs + intoWorkUs);
    int kills = 0;
    for (int round = 0; round < rounds; ++round) {
        if (beforeRound)
            beforeRound(round);
        QProcess tmail;
        tmail.setProcessEnvironment(env);
        tmail.start(VELOTEXT_TMAIL, QStringList());
        // A round that failed to start is not counted.
        if (!tmail.waitForStarted())
            continue;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        if (tmail.state() == QProcess::Running) {
            tmail.kill();
            ++kills;
        }
        // The process must be gone before the next round starts another on the same files.
        tmail.waitForFinished();
    }
    return kills;
}
