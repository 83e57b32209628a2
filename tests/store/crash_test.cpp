#include "store/drafts_db.h"
#include "store/members_db.h"

#include "store_fixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The property id a contact's records carry, so that a torn or mixed record shows.
std::uint32_t CheckOf(std::uint32_t contact) {
    return contact * 2654435761u ^ 0x5A5A5A5Au;
}

Text DraftText(std::uint32_t k) {
    return QStringLiteral("k=%1;").arg(k) +
           Text(static_cast<qsizetype>(k % 900), QChar(u'a' + k % 26));
}

struct Progress {
    volatile std::uint64_t done;
};

// Runs adds, deletes and group copies until it is killed.
[[noreturn]] void Churn(unsigned seed, int ready, Progress* progress) {
    CMembersDb members;
    CDraftsDb drafts;
    if (members.Open() != 0 || drafts.Open() != 0)
        _exit(3);
    const char byte = 1;
    if (write(ready, &byte, 1) != 1)
        _exit(4);
    std::mt19937 random(seed);
    for (std::uint32_t k = seed * 100000u;; ++k) {
        const int count = members.RecordCount();
        switch (random() % 6) {
        case 0:
        case 1:
            members.AddMember(static_cast<std::int32_t>(2 + random() % 4), {k, CheckOf(k)});
            break;
        case 2:
            if (count > 0)
                members.DeleteRecord(static_cast<std::uint32_t>(random() % count));
            break;
        case 3:
            if (count < 400)
                members.CopyGroupMembers(static_cast<std::int32_t>(2 + random() % 4),
                                         static_cast<std::int32_t>(2 + random() % 4));
            else
                members.DeleteGroupMembers(static_cast<std::int32_t>(2 + random() % 4));
            break;
        case 4:
            drafts.AddDraft(DraftText(k));
            break;
        case 5:
            // Only the last draft: its delete cuts the file without moving records.
            if (drafts.RecordCount() > 1)
                drafts.DeleteRecord(static_cast<std::uint32_t>(drafts.RecordCount() - 1));
            break;
        }
        progress->done = progress->done + 1;
    }
}

class CrashTest : public StoreTest {
protected:
    void CheckMembers() {
        const QByteArray bytes = Bytes("Members");
        ASSERT_EQ(bytes.size() % 16, 0) << "16-byte records never straddle a page";
        std::int32_t previous = 0;
        for (qsizetype at = 0; at < bytes.size(); at += 16) {
            const auto id = static_cast<std::int32_t>(GetInt32(bytes, at));
            const auto group = static_cast<std::int32_t>(GetInt32(bytes, at + 4));
            ASSERT_EQ(GetInt32(bytes, at + 12), CheckOf(GetInt32(bytes, at + 8))) << "at " << at;
            ASSERT_GE(group, 2);
            ASSERT_LE(group, 5);
            // A delete cut short leaves one record twice, next to itself; none goes missing.
            ASSERT_GE(id, previous) << "at " << at;
            previous = id;
        }
    }

    void CheckDrafts() {
        CDraftsDb drafts;
        ASSERT_EQ(drafts.Open(), 0u);
        const QByteArray bytes = Bytes("Drafts");
        const int count = drafts.RecordCount();
        ASSERT_EQ(count, bytes.size() / 2052) << "an unfinished append is invisible";
        std::int32_t previous = 0;
        for (int i = 0; i < count; ++i) {
            std::int32_t id = 0;
            Text text;
            ASSERT_EQ(drafts.ReadDraftAt(static_cast<std::uint32_t>(i), &id, &text), 0u);
            ASSERT_GT(id, previous);
            previous = id;
            if (i == 0) {
                EXPECT_EQ(text, QStringLiteral("Good day to you!"));
                continue;
            }
            const std::uint32_t k = text.section(';', 0, 0).mid(2).toUInt();
            ASSERT_EQ(text, DraftText(k)) << "draft " << id;
        }
    }
};

TEST_F(CrashTest, KilledWritersLeaveWholeIntactRecords) {
    auto* progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    progress->done = 0;
    std::mt19937 random(std::random_device{}());
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    while (rounds < 40 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const unsigned seed = random() % 1000 + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Churn(seed, ready[1], progress);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer could not open the stores";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 40000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++rounds;
        SCOPED_TRACE(rounds);
        CheckMembers();
        CheckDrafts();
        if (HasFatalFailure())
            break;
    }
    EXPECT_GT(progress->done, 100u) << "the writers got little done";
    RecordProperty("rounds", rounds);
    RecordProperty("operations", static_cast<int>(progress->done));
    munmap(progress, sizeof(Progress));

    // The stores go on from what the killed writers left.
    CMembersDb members;
    ASSERT_EQ(members.Open(), 0u);
    std::int32_t id = 0;
    ASSERT_EQ(members.AddMember(2, {7, CheckOf(7)}, &id), 0u);
    EXPECT_EQ(id, members.LastId());
    CheckMembers();
}

} // namespace
