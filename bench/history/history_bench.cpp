// The History screens over a large message store: opening the list of 100, 10,000 and
// 100,000 messages (each with a reply) and a message with as many recipients (each with a
// reply), each beside its reference (one SQLite query into a plain QTreeWidget, in the same
// run), the tally of 10,000 replies, and one live look for changes with nothing changed and
// with one recipient moved on by tmail.
#include "bench/support/first_paint.h"
#include "bench/support/screen_bench.h"
#include "history/history_dlg.h"
#include "history/history_message_dlg.h"
#include "history/reply_tally.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/messaging/store/messages_db.h"
#include "platform/sqlite/sql_statement.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "resources/resource_catalogue.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr int kMessages = 10000;
constexpr int kRecipients = 10000;
const std::vector<std::int64_t> kSizes = {100, 10000, 100000};

const Text kStates[] = {RecipientStatus::Sent, RecipientStatus::Failed, RecipientStatus::Handed,
                        RecipientStatus::Queued};

// A device folder whose message store holds `messages` messages of three recipients each in
// mixed states, and one more message to `recipients` recipients, written through the store's
// own steps.
class CBenchStore {
public:
    CBenchStore(int messages, int recipients, bool deviceFolder) {
        QDir().mkpath(DeviceDir());
        if (deviceFolder)
            qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(DeviceDir()));
        m_path = DeviceDir() + QStringLiteral("/messages.db");
        if (FAILED(m_db.Open(m_path)))
            std::abort();
        FolderRecord outbox;
        std::vector<StoreRecord> stores;
        if (FAILED(m_db.Stores(&stores)) ||
            FAILED(m_db.FolderByEntryId(stores[0].outboxId, &outbox)))
            std::abort();
        // Filled fast: nothing here has to survive a power cut.
        m_db.Db().Exec("PRAGMA synchronous=OFF");
        for (int i = 0; i < messages; ++i) {
            std::vector<RecipientRecord> recipients(3);
            for (int r = 0; r < 3; ++r) {
                recipients[r].position = r;
                recipients[r].type = MAPI_TO;
                recipients[r].addrType = QStringLiteral("SMS");
                recipients[r].displayName = QStringLiteral("Member %1").arg(i * 3 + r);
                recipients[r].address = QStringLiteral("+4915%1").arg(100000 + i * 3 + r);
            }
            std::int64_t id = 0;
            if (FAILED(m_db.Submit(outbox.id, recipients, Props(i), &id)))
                std::abort();
            for (RecipientRecord& r : recipients)
                r.status = kStates[(i + r.position) % 4];
            m_db.UpdateRecipients(id, recipients);
        }
        std::vector<RecipientRecord> many(static_cast<std::size_t>(recipients));
        for (int r = 0; r < recipients; ++r) {
            many[r].position = r;
            many[r].type = MAPI_TO;
            many[r].addrType = QStringLiteral("SMS");
            many[r].displayName = QStringLiteral("Contact %1").arg(r);
            many[r].address = QStringLiteral("+4916%1").arg(100000 + r);
        }
        if (FAILED(m_db.Submit(outbox.id, many, Props(messages), &m_large)))
            std::abort();
        m_largeRecipients = many;
        AddReplies(messages, recipients);
    }

    Text DeviceDir() const { return m_root.path() + QStringLiteral("/device"); }
    const Text& Path() const { return m_path; }
    std::int64_t LargeMessage() const { return m_large; }
    CSqlConnection& Db() { return m_db.Db(); }

    // tmail moves one recipient of the large message on, in its own step.
    void MoveOne(int round) {
        RecipientRecord& r = m_largeRecipients[static_cast<std::size_t>(round % kRecipients)];
        r.status =
            r.status == RecipientStatus::Sent ? RecipientStatus::Failed : RecipientStatus::Sent;
        if (FAILED(m_db.UpdateRecipients(m_large, {r})))
            std::abort();
    }

    // The latest reply of each recipient of the large message, as the tally takes them.
    const std::vector<Text>& LargeReplies() const { return m_replies; }

private:
    // An hour ago tmail handed every message on; since then each message got a reply from its
    // first recipient, and every recipient of the large one answered.
    void AddReplies(int messages, int recipients) {
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        if (FAILED(m_db.Db().Exec(QStringLiteral("UPDATE recipients SET handed_at = %1,"
                                                 " number_key = substr(address, -8)")
                                      .arg(now - 3600)
                                      .toUtf8()
                                      .constData())) ||
            FAILED(m_db.Db().Exec(QStringLiteral("UPDATE recipients SET status = 'sent'"
                                                 " WHERE message_id = %1")
                                      .arg(m_large)
                                      .toUtf8()
                                      .constData())))
            std::abort();
        for (RecipientRecord& r : m_largeRecipients)
            r.status = RecipientStatus::Sent;
        static const char* const kAnswers[] = {
            "Yes", "yes!", "No", "NO, sorry", "maybe", "Yes, I'll bring the sheets", "Ja", "ok"};
        std::vector<ReplyRecord> replies;
        replies.reserve(static_cast<std::size_t>(messages + recipients));
        for (int i = 0; i < messages; ++i) {
            // From a recipient that the message was handed to.
            int r = 0;
            while (kStates[(i + r) % 4] != RecipientStatus::Sent &&
                   kStates[(i + r) % 4] != RecipientStatus::Handed)
                ++r;
            replies.push_back(Reply(QStringLiteral("+4915%1").arg(100000 + i * 3 + r),
                                    QString::fromUtf8(kAnswers[i % 8]), now - 60, i));
        }
        for (int r = 0; r < recipients; ++r) {
            const Text text = QString::fromUtf8(kAnswers[(r * 7) % 8]);
            replies.push_back(
                Reply(QStringLiteral("+4916%1").arg(100000 + r), text, now - 30, messages + r));
            m_replies.push_back(text);
        }
        CMessagesDb::RepliesStored stored;
        if (FAILED(m_db.StoreReplies(QStringLiteral("bench"), std::move(replies), Text(), 14,
                                     &stored)) ||
            stored.linked != messages + recipients)
            std::abort();
    }

    static ReplyRecord Reply(const Text& from, const Text& text, std::int64_t at, int key) {
        ReplyRecord reply;
        reply.sender = from;
        reply.text = text;
        reply.receivedAt = at;
        reply.transport = QStringLiteral("gammu-smsd");
        reply.key = QStringLiteral("bench-%1").arg(key);
        return reply;
    }

    static std::vector<StoredProp> Props(int i) {
        StoredProp subject;
        subject.tag = PR_SUBJECT_W;
        subject.text = QStringLiteral("Message number %1: the choir meets at eight, bring the "
                                      "new sheets and something to drink")
                           .arg(i);
        StoredProp report;
        report.tag = PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED;
        report.number = i % 2;
        return {subject, report};
    }

    QTemporaryDir m_root;
    Text m_path;
    CMessagesDb m_db;
    std::int64_t m_large = 0;
    std::vector<RecipientRecord> m_largeRecipients;
    std::vector<Text> m_replies;
};

CBenchStore& Store() {
    static CBenchStore store(kMessages, kRecipients, true);
    return store;
}

// A store of `messages` messages and one more to `recipients`, made when first asked for.
CBenchStore& StoreOf(int messages, int recipients) {
    static std::map<std::pair<int, int>, std::unique_ptr<CBenchStore>> stores;
    std::unique_ptr<CBenchStore>& store = stores[{messages, recipients}];
    if (!store)
        store = std::make_unique<CBenchStore>(messages, recipients, false);
    return *store;
}
// The History of `size` messages; a message of `size` recipients.
CBenchStore& HistoryStore(int size) {
    return StoreOf(size, 3);
}
CBenchStore& MessageStore(int size) {
    return StoreOf(0, size);
}

long ResidentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void BM_OpenHistory(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    CBenchStore& store = HistoryStore(size);
    int rows = 0;
    long rss = 0;
    for (auto _ : state) {
        CHistoryDlg history;
        history.m_storePath = store.Path();
        state.SetIterationTime(TimeOpening(history, &rows));
        rss = std::max(rss, ResidentKiB());
    }
    if (rows != size + 1)
        state.SkipWithError("not every message was listed");
    state.counters["rows"] = rows;
    state.counters["rss_MiB"] = static_cast<double>(rss) / 1024;
}

// The peak memory of a process of its own that opens the History on `path` and ends at its
// first paint, in KiB, as the process itself reads it (a spawned child's rusage would count
// this one's memory); 0 when it failed.
long PeakKiBOpening(const Text& path) {
    QTemporaryDir dir;
    const Text told = dir.filePath(QStringLiteral("peak"));
    const QByteArray open = "--open-history=" + QFile::encodeName(path);
    const QByteArray peakTo = QFile::encodeName(told);
    char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(open.constData()),
                    const_cast<char*>(peakTo.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
        return 0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    QFile peak(told);
    return peak.open(QIODevice::ReadOnly) ? peak.readAll().trimmed().toLong() : 0;
}

// The high-water mark of this process's resident memory, in KiB.
long OwnPeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// What the History of 100, 10,000 and 100,000 messages costs in memory, beside an empty one.
void BM_HistoryPeakMemory(benchmark::State& state) {
    const Text path = HistoryStore(static_cast<int>(state.range(0))).Path();
    QTemporaryDir none;
    long peak = 0;
    long empty = 0;
    for (auto _ : state) {
        peak = PeakKiBOpening(path);
        empty = PeakKiBOpening(none.path() + QStringLiteral("/messages.db"));
    }
    if (peak == 0 || empty == 0)
        state.SkipWithError("the History did not open in a process of its own");
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["empty_MiB"] = static_cast<double>(empty) / 1024;
    state.counters["ratio"] = empty ? static_cast<double>(peak) / static_cast<double>(empty) : 0;
}

// 10,000 messages, the newest of them to 10,000 recipients, who are counted when it shows.
void BM_OpenHistoryWithALargeMessage(benchmark::State& state) {
    Store();
    int rows = 0;
    for (auto _ : state) {
        CHistoryDlg history;
        state.SetIterationTime(TimeOpening(history, &rows));
    }
    if (rows != kMessages + 1)
        state.SkipWithError("not every message was listed");
    state.counters["rows"] = rows;
}

void BM_OpenEmptyHistory(benchmark::State& state) {
    QTemporaryDir none;
    int rows = 0;
    long rss = 0;
    for (auto _ : state) {
        CHistoryDlg history;
        history.m_storePath = none.path() + QStringLiteral("/messages.db");
        state.SetIterationTime(TimeOpening(history, &rows));
        rss = std::max(rss, ResidentKiB());
    }
    state.counters["rss_MiB"] = static_cast<double>(rss) / 1024;
}

void BM_OpenMessage(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    CBenchStore& store = MessageStore(size);
    int rows = 0;
    for (auto _ : state) {
        CHistoryMessageDlg message;
        message.m_storePath = store.Path();
        message.m_messageId = store.LargeMessage();
        state.SetIterationTime(TimeOpening(message, &rows));
    }
    if (rows != size)
        state.SkipWithError("not every recipient was listed");
    state.counters["rows"] = rows;
}

// The answers of 10,000 recipients counted, as the message screen counts them.
void BM_Tally10000Replies(benchmark::State& state) {
    const CReplyTallier tallier(QStringLiteral("Practice moves to Thursday. Reply YES or NO"));
    const std::vector<Text>& latest = Store().LargeReplies();
    ReplyTally tally;
    for (auto _ : state) {
        tally = tallier.Tally(latest, kRecipients);
        benchmark::DoNotOptimize(tally);
    }
    if (tally.words.empty() || tally.noAnswer != 0)
        state.SkipWithError("the tally is wrong");
    state.counters["words"] = static_cast<double>(tally.words.size());
}

// The reference: one SQLite query whose rows go into a plain QTreeWidget, to its first paint.
double TimeReferenceOn(CSqlConnection& db, const char* sql, std::int64_t bound, int* rows) {
    QElapsedTimer timer;
    timer.start();
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderHidden(true);
    tree.setUniformRowHeights(true);
    tree.resize(240, 280);
    CSqlStatement st(db, sql);
    st.BindInt(1, std::int64_t{PR_SUBJECT_W});
    st.BindInt(2, bound);
    QList<QTreeWidgetItem*> items;
    while (st.Step() == S_OK)
        items.append(new QTreeWidgetItem(
            QStringList{st.ColumnText(0), st.ColumnText(1), QString::number(st.ColumnInt(2))}));
    tree.addTopLevelItems(items);
    const double seconds = SecondsToFirstPaint(tree, timer);
    *rows = tree.topLevelItemCount();
    return seconds;
}

void BM_ReferenceHistory(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    CBenchStore& store = HistoryStore(size);
    int rows = 0;
    for (auto _ : state) {
        CMessagesDb db;
        if (FAILED(db.Open(store.Path())))
            state.SkipWithError("the store did not open");
        state.SetIterationTime(
            TimeReferenceOn(db.Db(),
                            "SELECT p.value, m.submitted_at, m.id FROM messages m"
                            " LEFT JOIN message_props p ON p.message_id = m.id"
                            " AND p.tag = ?1 WHERE m.submitted = ?2"
                            " ORDER BY m.id DESC",
                            1, &rows));
    }
    state.counters["rows"] = rows;
}

void BM_ReferenceMessage(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    CBenchStore& store = MessageStore(size);
    int rows = 0;
    for (auto _ : state) {
        CMessagesDb db;
        if (FAILED(db.Open(store.Path())))
            state.SkipWithError("the store did not open");
        state.SetIterationTime(TimeReferenceOn(db.Db(),
                                               "SELECT display_name, address, ?1 FROM recipients"
                                               " WHERE message_id = ?2 ORDER BY position",
                                               store.LargeMessage(), &rows));
    }
    state.counters["rows"] = rows;
}

// The check the screens make several times a second, on the large store.
void BM_LiveCheckNothingChanged(benchmark::State& state) {
    CMessageHistoryDb db;
    if (FAILED(db.Open(CMessagesDb::DefaultPath())))
        state.SkipWithError("the store did not open");
    for (auto _ : state) {
        bool changed = true;
        db.Changed(&changed);
        if (changed)
            state.SkipWithError("a change was seen where there was none");
    }
}

// Runs `measure` while the screen shows, then ends it.
template <typename Screen>
void WhileShowing(Screen& screen, const std::function<void(Screen&)>& measure) {
    CFirstPaint shown(screen.TemplateId(), [&](CDialog* active) {
        QTimer::singleShot(0, [&screen, active, &measure] {
            measure(screen);
            active->EndDialog(IDCANCEL);
        });
    });
    screen.DoModal(nullptr);
}

// One recipient moved on by tmail, and the screen's look that brings it on screen.
template <typename Screen> void MeasureOneChange(benchmark::State& state, Screen& screen) {
    int round = 0;
    WhileShowing<Screen>(screen, [&](Screen& showing) {
        for (auto _ : state) {
            state.PauseTiming();
            Store().MoveOne(round++);
            state.ResumeTiming();
            showing.CheckForChanges();
        }
    });
}

void BM_LiveOneChangeHistory(benchmark::State& state) {
    CHistoryDlg history;
    MeasureOneChange(state, history);
}

void BM_LiveOneChangeMessage(benchmark::State& state) {
    CHistoryMessageDlg message;
    message.m_messageId = Store().LargeMessage();
    MeasureOneChange(state, message);
}

void BM_LiveNothingChangedHistory(benchmark::State& state) {
    CHistoryDlg history;
    WhileShowing<CHistoryDlg>(history, [&](CHistoryDlg& showing) {
        for (auto _ : state)
            showing.CheckForChanges();
    });
}

BENCHMARK(BM_Tally10000Replies)->Unit(benchmark::kMillisecond);
// Each screen beside its reference, size by size.
BENCHMARK(BM_OpenHistoryWithALargeMessage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEmptyHistory)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHistory)
    ->ArgsProduct({{kSizes.begin(), kSizes.end()}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceHistory)
    ->ArgsProduct({{kSizes.begin(), kSizes.end()}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryPeakMemory)
    ->ArgsProduct({{kSizes.begin(), kSizes.end()}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMessage)
    ->ArgsProduct({{kSizes.begin(), kSizes.end()}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMessage)
    ->ArgsProduct({{kSizes.begin(), kSizes.end()}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCheckNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveNothingChangedHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveOneChangeHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveOneChangeMessage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CScreenBench bench(argc, argv, &AppResources());
    // The process BM_HistoryPeakMemory measures: the History, and nothing of the benchmarks.
    const QByteArray openHistory = "--open-history=";
    if (argc == 3 && QByteArray(argv[1]).startsWith(openHistory)) {
        int rows = -1;
        CHistoryDlg history;
        history.m_storePath = QFile::decodeName(QByteArray(argv[1]).mid(openHistory.size()));
        TimeOpening(history, &rows);
        QFile peak(QFile::decodeName(argv[2]));
        if (rows < 0 || !peak.open(QIODevice::WriteOnly) ||
            peak.write(QByteArray::number(static_cast<qlonglong>(OwnPeakKiB()))) <= 0)
            return 3;
        return 0;
    }
    Store();
    return CScreenBench::Run(argc, argv);
}
