#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/store/sqlite_messaging.h"
#include "send/outbox_writer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRecipients = 1000;
const Text kText = QStringLiteral("The choir meets on Thursday at 7 pm in the small hall; please "
                                  "bring your folders and tell the others.");

// Padding to seven digits gives every index below ten million its own number of equal length: 42
// becomes +49170000042.
Text Number(int i) {
    return QStringLiteral("+4917%1").arg(i, 7, 10, QChar('0'));
}

void FillList(RecipientList& list, int count = kRecipients) {
    list.Reserve(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i)
        list.AddRecipient(QStringLiteral("Member %1").arg(i), Number(i));
}

// Runs a program looked up in PATH and waits for it to end. The result is its exit status, or -1
// when it could not be started or was ended by a signal, so -1 never mixes with a real status of 0
// to 255.
int Spawn(const std::vector<QByteArray>& args) {
    // These pointers borrow the bytes held by args, which therefore has to outlive the spawn call.
    std::vector<char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    // The argument array of a POSIX spawn must end in a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are the child's standard output and error; discarding them keeps
    // thousands of children from writing into the benchmark's report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno. Passing environ hands
    // over the variables as they are now, including those PrepareTmail has just set.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A gammu-smsd config with its own spool folders, as tmail and gammu-smsd-inject read it.
Text WriteSmsdConfig(const QTemporaryDir& dir) {
    const Text spool = dir.filePath("spool");
    // The folders are made beforehand because the file count after a run reads spool/outbox
    // directly.
    for (const char* sub : {"outbox", "sent", "error", "inbox", "phone"})
        QDir().mkpath(spool + '/' + sub);
    const QByteArray d = QFile::encodeName(spool);
    QFile rc(dir.filePath("smsdrc"));
    rc.open(QIODevice::WriteOnly);
    rc.write("[gammu]\nconnection = none\nmodel = dummy\ndevice = " + d +
             "/phone\n[smsd]\nservice = files\ntransmitformat = auto\nlogfile = " + d +
             "/smsd.log\ninboxpath = " + d + "/inbox/\noutboxpath = " + d +
             "/outbox/\nsentsmspath = " + d + "/sent/\nerrorsmspath = " + d + "/error/\n");
    // The file is flushed and closed when rc goes out of scope here, so a program started after
    // the return reads the whole config.
    return rc.fileName();
}

void SubmitThousandRecipients(benchmark::State& state) {
    QTemporaryDir dir;
    // One database serves all iterations, so each submit adds its message to those already stored.
    CSqliteMessaging messaging(dir.filePath("messages.db"));
    RecipientList list;
    FillList(list);
    for (auto _ : state) {
        if (FAILED(SendSmsToOutbox(messaging, list, kText, true)))
            state.SkipWithError("submit failed");
    }
    state.counters["recipients"] = kRecipients;
}

// A device folder with one message to that many recipients, and tmail.conf with those
// settings, both in dir, for the tmail started next.
void PrepareTmail(const QTemporaryDir& dir, const QByteArray& settings, int recipients) {
    const Text device = dir.filePath("device");
    QDir().mkpath(device);
    QDir().mkpath(dir.filePath("config/velotext"));
    QFile conf(dir.filePath("config/velotext/tmail.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(settings);
    // Closing flushes the settings to disk before tmail is started to read them.
    conf.close();
    {
        // The block ends the database connection before tmail opens the same file from another
        // process.
        CSqliteMessaging messaging(device + "/messages.db");
        RecipientList list;
        FillList(list, recipients);
        SendSmsToOutbox(messaging, list, kText, false);
    }
    // These change the benchmark's own environment. The next call overwrites them with the folders
    // of its own iteration.
    qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(device));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
}

// tmail hands every recipient of one message to the daemon's outbox (which no daemon drains
// here, so they all end handed: exit status 6).
void TmailToGammuSpool(benchmark::State& state) {
    const int recipients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const Text rc = WriteSmsdConfig(dir);
        PrepareTmail(dir, "transport = gammu-smsd\ngammu-smsd-config = " + QFile::encodeName(rc),
                     recipients);
        state.ResumeTiming();
        const int status = Spawn({VELOTEXT_TMAIL});
        state.PauseTiming();
        // Both signs are needed: status 6 says that the recipients ended as handed, and the file
        // count proves that one spool file per recipient is there, 1,000 files for Arg(1000).
        if (status != 6 ||
            QDir(dir.filePath("spool/outbox")).entryList(QDir::Files).size() != recipients)
            state.SkipWithError("tmail did not spool every recipient");
        state.ResumeTiming();
    }
    state.counters["recipients"] = recipients;
}

// The command transport starts a program per SMS, each hand-off marked on disk first.
void TmailToCommand(benchmark::State& state) {
    const int recipients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        // /bin/true accepts any arguments and succeeds at once, so the time is that of tmail's
        // marking and process starts. With every SMS sent, tmail ends with 0 here and not 6.
        PrepareTmail(dir, "transport = command\ncommand = /bin/true {number} {text}\n", recipients);
        state.ResumeTiming();
        const int status = Spawn({VELOTEXT_TMAIL});
        state.PauseTiming();
        if (status != 0)
            state.SkipWithError("tmail did not send every recipient");
        state.ResumeTiming();
    }
    state.counters["recipients"] = recipients;
}

void GammuSmsdInject(benchmark::State& state) {
    if (QStandardPaths::findExecutable("gammu-smsd-inject").isEmpty()) {
        state.SkipWithError("gammu-smsd-inject is not installed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QByteArray rc = QFile::encodeName(WriteSmsdConfig(dir));
        const QByteArray text = kText.toUtf8();
        state.ResumeTiming();
        // The tool takes one number per call, so 1,000 recipients cost 1,000 process starts. Their
        // exit statuses are ignored; the file count below catches a call that spooled nothing.
        for (int i = 0; i < kRecipients; ++i)
            Spawn({"gammu-smsd-inject", "-c", rc, "TEXT", Number(i).toUtf8(), "-unicode",
                   "-autolen", "1024", "-text", text});
        state.PauseTiming();
        if (QDir(dir.filePath("spool/outbox")).entryList(QDir::Files).size() != kRecipients)
            state.SkipWithError("gammu-smsd-inject did not spool every recipient");
        state.ResumeTiming();
    }
    state.counters["recipients"] = kRecipients;
}

} // namespace

BENCHMARK(SubmitThousandRecipients)->Unit(benchmark::kMillisecond);
// A fixed iteration count stops the library from repeating these slow runs until it has gathered
// enough time.
BENCHMARK(TmailToGammuSpool)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Iterations(3);
BENCHMARK(TmailToCommand)->Unit(benchmark::kMillisecond)->Arg(100)->Iterations(3);
BENCHMARK(GammuSmsdInject)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
