#include "platform/os/file.h"
#include "store/drafts_db.h"
#include "store/groups_db.h"
#include "store/members_db.h"
#include "tests/support/record_bytes.h"

#include "store_fixture.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Writers of the three stores are killed at random moments, each during one operation; after
// each kill an independent reader of the layouts checks what any opener finds.

namespace {

// A 4-byte id and 1024 UTF-16 units of text: 4 + 2 * 1024 = 2052.
constexpr int kDraftBytes = 2052;
// The same shape with 64 units: 4 + 2 * 64 = 132.
constexpr int kGroupBytes = 132;
// Four 32-bit fields: member id at byte 0, group id at 4, contact id at 8, property id at 12.
constexpr int kMemberBytes = 16;

// The property id a contact's records carry, so that a torn or mixed record shows.
std::uint32_t CheckOf(std::uint32_t contact) {
    // The product wraps modulo 2^32, which is well defined for unsigned values. The xor keeps
    // contact 0 from mapping to 0, so a record whose last two fields were left as zeros fails the
    // check.
    return contact * 2654435761u ^ 0x5A5A5A5Au;
}

// Texts that say what they must be, so that a torn one shows.
Text DraftText(std::uint32_t k) {
    // k = 27 gives "k=27;" and 27 times 'b'. The longest text in this test comes from k = 999: 6 +
    // 999 = 1005 units, below the 1023 that a draft can hold.
    return QStringLiteral("k=%1;").arg(k) +
           Text(static_cast<qsizetype>(k % 1000), QChar(u'a' + k % 26));
}

// k = 120 gives "G120." and 20 times 'n'. The longest part behind the dot is 49 units, so the
// names of this test stay below the 63 units that fit.
Text GroupName(std::uint32_t k) {
    return QStringLiteral("G%1.").arg(k) + Text(static_cast<qsizetype>(k % 50), QChar(u'n'));
}

enum class Kind {
    AddMember,
    DeleteMemberAt,
    UpdateMemberAt,
    DeleteGroupMembers,
    CopyGroupMembers,
    PurgeContacts,
    AddDraft,
    UpdateDraftAt,
    DeleteDraftAt,
    AddGroup,
    DeleteGroup,
    // Not an operation: Pick draws modulo this value, so a new kind has to go in front of it to be
    // drawn.
    Count
};

// What `a` holds depends on the kind: a group id, a record index, or the divisor for
// PurgeContacts. `b` is used only as the source group of a copy. `k` determines the text or the
// contact that is written.
struct Op {
    Kind kind;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::uint32_t k = 0;
};

// One operation as the screens do it; a group goes with its members, the members first.
void Apply(const Op& op) {
    // Fresh objects for each call, so ids continue from what the files hold and nothing is
    // remembered from an earlier operation. They close on return, before the child reports that it
    // has finished.
    CMembersDb members;
    CDraftsDb drafts;
    CGroupsDb groups;
    if (members.Open() != 0 || drafts.Open() != 0 || groups.Open() != 0)
        return;
    switch (op.kind) {
    case Kind::AddMember:
        members.AddMember(op.a, {op.k, CheckOf(op.k)});
        break;
    case Kind::DeleteMemberAt:
        members.DeleteRecord(static_cast<std::uint32_t>(op.a));
        break;
    case Kind::UpdateMemberAt:
        members.UpdateMemberAt(static_cast<std::uint32_t>(op.a), {op.k, CheckOf(op.k)});
        break;
    case Kind::DeleteGroupMembers:
        members.DeleteGroupMembers(op.a);
        break;
    case Kind::CopyGroupMembers:
        members.CopyGroupMembers(op.a, op.b);
        break;
    case Kind::PurgeContacts:
        members.DeleteMembersWhere([&](const CMembersDb::Member& member) {
            // Pick passes a divisor from 3 to 7, so there is no division by zero. With 3, contacts
            // 3, 6, 9 and so on go, from every group at once.
            return member.contact.contactId % static_cast<std::uint32_t>(op.a) == 0;
        });
        break;
    case Kind::AddDraft:
        drafts.AddDraft(DraftText(op.k));
        break;
    case Kind::UpdateDraftAt:
        drafts.UpdateDraftAt(static_cast<std::uint32_t>(op.a), DraftText(op.k));
        break;
    case Kind::DeleteDraftAt:
        drafts.DeleteRecord(static_cast<std::uint32_t>(op.a));
        break;
    case Kind::AddGroup:
        groups.AddGroup(GroupName(op.k));
        break;
    case Kind::DeleteGroup: {
        std::uint32_t index = 0;
        // The index is looked up before the members go and stays valid, because deleting members
        // moves no group record. If deleting the members fails, the group stays, so no member is
        // left naming a missing group.
        if (groups.FindGroup(op.a, nullptr, &index) == 0 && members.DeleteGroupMembers(op.a) == 0)
            groups.DeleteRecord(index);
        break;
    }
    case Kind::Count:
        break;
    }
}

// Raw contents of the three files. Equality is byte for byte, so a difference in padding counts
// too.
struct Files {
    QByteArray drafts, groups, members;
    friend bool operator==(const Files&, const Files&) = default;
};

// Lives in memory mapped by both processes. The members are volatile so that the parent's polling
// loop reads `finished` anew on each turn.
struct Shared {
    volatile int started;
    volatile int finished;
};

class CrashTest : public StoreTest {
protected:
    // Writes completed before a SIGKILL stay in the kernel's cache, so other processes see them
    // without a flush. The forked child inherits this setting, and the destructor turns flushing
    // on again for the tests that follow in this process.
    CrashTest() { CFileFaults::SetFlushEnabled(false); }
    ~CrashTest() override { CFileFaults::SetFlushEnabled(true); }

    static Files Read(const QString& dir) {
        return {ReadWholeFile(dir + "/Drafts"), ReadWholeFile(dir + "/Groups"),
                ReadWholeFile(dir + "/Members")};
    }

    // The state after `op` and, for a group's deletion, after its first step, as an
    // uninterrupted writer leaves it.
    std::vector<Files> Expected(const Files& before, const Op& op) {
        QTemporaryDir scratch;
        // Sends the stores that Apply opens to the scratch folder until this method returns, so
        // the replay leaves the real files alone.
        CAppFolderOverride folder(scratch.path());
        WriteWholeFile(scratch.path() + "/Drafts", before.drafts);
        WriteWholeFile(scratch.path() + "/Groups", before.groups);
        WriteWholeFile(scratch.path() + "/Members", before.members);
        // The order is relied on by the counters of the test: the untouched state comes first, the
        // completed one last, and a halfway state can only stand between them.
        std::vector<Files> states{before};
        if (op.kind == Kind::DeleteGroup) {
            Apply({Kind::DeleteGroupMembers, op.a});
            states.push_back(Read(scratch.path()));
        }
        // For a group's deletion the members are already gone here, so this run has only the group
        // record left to remove.
        Apply(op);
        states.push_back(Read(scratch.path()));
        return states;
    }

    // What is there now, read from the bytes alone.
    std::vector<std::int32_t> GroupIds(const QByteArray& bytes) {
        std::vector<std::int32_t> ids;
        for (const auto& [id, name] : ParseTextRecords(kGroupBytes, bytes))
            ids.push_back(id);
        return ids;
    }

    // Draws until an operation fits the present files. The loop ends because DeleteGroupMembers
    // and PurgeContacts are accepted whatever the files hold. `now.groups` must hold at least one
    // record, or anyGroup would divide by zero.
    Op Pick(std::mt19937& random, const Files& now, std::uint32_t k) {
        const int members = static_cast<int>(now.members.size() / kMemberBytes);
        const int drafts = static_cast<int>(now.drafts.size() / kDraftBytes);
        const std::vector<std::int32_t> groups = GroupIds(now.groups);
        auto anyGroup = [&] { return groups[random() % groups.size()]; };
        for (;;) {
            const auto kind = static_cast<Kind>(random() % static_cast<int>(Kind::Count));
            switch (kind) {
            case Kind::AddMember:
                // The size caps keep the files small over many rounds. The one for copying is
                // lower, because a copy can double the number of members in one step.
                if (members < 300)
                    return {kind, anyGroup(), 0, k};
                break;
            case Kind::DeleteMemberAt:
            case Kind::UpdateMemberAt:
                if (members > 0)
                    return {kind, static_cast<std::int32_t>(random() % members), 0, k};
                break;
            case Kind::DeleteGroupMembers:
                return {kind, anyGroup()};
            case Kind::CopyGroupMembers:
                if (members < 250)
                    return {kind, anyGroup(), anyGroup()};
                break;
            case Kind::PurgeContacts:
                return {kind, static_cast<std::int32_t>(3 + random() % 5)};
            case Kind::AddDraft:
                if (drafts < 12)
                    return {kind, 0, 0, k};
                break;
            case Kind::UpdateDraftAt:
            case Kind::DeleteDraftAt:
                // Index 0 is left out, since CheckLayouts expects the first draft to keep its
                // text. With 5 drafts the result is an index from 1 to 4.
                if (drafts > 1)
                    return {kind, static_cast<std::int32_t>(1 + random() % (drafts - 1)), 0, k};
                break;
            case Kind::AddGroup:
                if (groups.size() < 8)
                    return {kind, 0, 0, k};
                break;
            case Kind::DeleteGroup:
                // Group 1 at index 0 is never deleted. With ids {1, 2, 5} the index is 1 or 2, so
                // group 2 or 5 goes.
                if (groups.size() > 1)
                    return {kind, groups[1 + random() % (groups.size() - 1)]};
                break;
            case Kind::Count:
                break;
            }
        }
    }

    // Whole records only, ids strictly increasing in every file, texts as they were written,
    // no member of a group that does not exist, no journal left.
    void CheckLayouts(const Files& files) {
        // A fatal assertion leaves only this method, not the test that called it, which is why the
        // main loop asks HasFatalFailure afterwards.
        ASSERT_EQ(files.drafts.size() % kDraftBytes, 0);
        ASSERT_EQ(files.groups.size() % kGroupBytes, 0);
        ASSERT_EQ(files.members.size() % kMemberBytes, 0);
        const auto drafts = ParseTextRecords(kDraftBytes, files.drafts);
        ASSERT_FALSE(drafts.empty());
        EXPECT_EQ(drafts[0], std::make_pair(1, QStringLiteral("Good day to you!")));
        for (std::size_t i = 1; i < drafts.size(); ++i) {
            ASSERT_GT(drafts[i].first, drafts[i - 1].first) << "draft ids at " << i;
            // The text names its own k: "k=27;bb..." is cut to "k=27" and then to "27", from which
            // DraftText builds the whole text again. A record mixed from two writes does not
            // match.
            const std::uint32_t k = drafts[i].second.section(';', 0, 0).mid(2).toUInt();
            ASSERT_EQ(drafts[i].second, DraftText(k)) << "torn draft " << drafts[i].first;
        }
        const auto groups = ParseTextRecords(kGroupBytes, files.groups);
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(groups[0], std::make_pair(1, QStringLiteral("Recipients")));
        std::set<std::int32_t> groupIds{1};
        for (std::size_t i = 1; i < groups.size(); ++i) {
            ASSERT_GT(groups[i].first, groups[i - 1].first) << "group ids at " << i;
            const std::uint32_t k = groups[i].second.section('.', 0, 0).mid(1).toUInt();
            ASSERT_EQ(groups[i].second, GroupName(k)) << "torn group " << groups[i].first;
            groupIds.insert(groups[i].first);
        }
        // Behind each text's terminator there is nothing but zeros.
        for (const auto& [bytes, size] :
             {std::pair{&files.drafts, kDraftBytes}, std::pair{&files.groups, kGroupBytes}}) {
            for (qsizetype at = 0; at < bytes->size(); at += size) {
                const auto text = ParseTextRecords(size, bytes->mid(at, size))[0].second;
                // Starts at the terminator itself. For "Hi" the text takes bytes 4 to 7 of the
                // record, and bytes 8 to 2051 must be zero.
                for (qsizetype b = at + 4 + 2 * text.size(); b < at + size; ++b)
                    ASSERT_EQ((*bytes)[b], '\0') << "byte " << b;
            }
        }
        // Starting from 0 also demands that the first member id is at least 1.
        std::int32_t previous = 0;
        for (qsizetype at = 0; at < files.members.size(); at += kMemberBytes) {
            const auto id = static_cast<std::int32_t>(GetUInt32(files.members, at));
            const auto group = static_cast<std::int32_t>(GetUInt32(files.members, at + 4));
            ASSERT_GT(id, previous) << "member ids at " << at;
            previous = id;
            ASSERT_EQ(GetUInt32(files.members, at + 12), CheckOf(GetUInt32(files.members, at + 8)))
                << "torn member " << id;
            // This holds even halfway through a group's deletion, because the members leave before
            // the group does.
            ASSERT_TRUE(groupIds.count(group)) << "member " << id << " of missing group " << group;
        }
        const QStringList left =
            QDir(m_dir.path()).entryList({QStringLiteral("*-journal*")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
};

TEST_F(CrashTest, KilledWritersLeaveEveryOperationDoneOrNotDone) {
    // An ordinary variable would be copied by fork, and the parent would never see the child set
    // it.
    auto* shared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    // A failure prints the seed, which repeats the generator's draws. Rounds that are killed after
    // a delay still depend on scheduling.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    {
        // Opening writes the first draft and the first group, which Pick and CheckLayouts both
        // need. The objects are gone again before the first fork.
        CDraftsDb drafts;
        CGroupsDb groups;
        ASSERT_EQ(drafts.Open(), 0u);
        ASSERT_EQ(groups.Open(), 0u);
    }
    constexpr int kKills = 1200;
    int midOperation = 0, notDone = 0, halfway = 0, done = 0;
    std::uint32_t k = 1;
    for (int round = 0; round < kKills; ++round, ++k) {
        SCOPED_TRACE(round);
        const Files before = Read(m_dir.path());
        const Op op = Pick(random, before, k);
        const std::vector<Files> states = Expected(before, op);
        // Half the writers die at a chosen step of the file layer, half at a random time.
        const bool atStep = round % 2 == 0;
        // Both the step, 1 to 40, and the delay, 0 to 599 microseconds, are drawn in each round,
        // whichever of them is used.
        const std::uint64_t step = 1 + random() % 40;
        const auto delay = std::chrono::microseconds(random() % 600);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        shared->started = 0;
        shared->finished = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char byte = 1;
            // The byte tells the parent that the child is running, so the delay is not spent on
            // the fork itself.
            if (write(ready[1], &byte, 1) != 1)
                _exit(4);
            shared->started = 1;
            if (atStep)
                CFileFaults::KillAtStep(step);
            Apply(op);
            // Disarmed before the flag is set, so that a step number the operation did not reach
            // cannot fire later.
            CFileFaults::KillAtStep(0);
            shared->finished = 1;
            // The child must not return, or it would run the rest of the test a second time. It
            // waits here for the parent's signal, so that a finished writer ends by SIGKILL as
            // well.
            for (;;)
                pause();
        }
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // fail the assertion instead of blocking forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        int status = 0;
        pid_t reaped = 0;
        if (atStep) {
            // Dead by its own hand, or done before reaching that step.
            while ((reaped = waitpid(child, &status, WNOHANG)) == 0 && !shared->finished)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        } else {
            std::this_thread::sleep_for(delay);
        }
        // A child that waitpid has already collected must not be signalled or waited for again, as
        // its process id is free for reuse.
        if (reaped != child) {
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        midOperation += shared->started && !shared->finished;

        // Any opener rolls back what the killed writer left unfinished.
        for (const char* name : {"Drafts", "Groups", "Members"}) {
            CFile file;
            ASSERT_EQ(file.OpenOrCreate(PathOf(name)), 0u) << name;
        }
        const Files after = Read(m_dir.path());
        CheckLayouts(after);
        // Finds the first equal state. An operation that changes nothing, such as a purge without
        // a match, makes the states equal and is counted as not done.
        const auto match = std::find(states.begin(), states.end(), after);
        ASSERT_NE(match, states.end()) << "neither done nor not done: op " << int(op.kind);
        notDone += match == states.begin();
        done += match == states.end() - 1 && states.size() > 1;
        halfway += match != states.begin() && match != states.end() - 1;
        if (HasFatalFailure())
            break;
    }
    munmap(shared, sizeof(Shared));
    RecordProperty("kills", kKills);
    RecordProperty("killed_mid_operation", midOperation);
    RecordProperty("found_not_done", notDone);
    RecordProperty("found_halfway_group_deletion", halfway);
    RecordProperty("found_done", done);
    // The writers die at chosen steps in half the rounds: many die with their change unmade.
    EXPECT_GT(midOperation, kKills / 4);
    EXPECT_GT(notDone, kKills / 8);
    EXPECT_GT(done, 0);

    // The stores go on from what the killed writers left.
    CMembersDb members;
    ASSERT_EQ(members.Open(), 0u);
    std::int32_t id = 0;
    // Group 1 outlives all rounds, so the new member names an existing group and the layout check
    // that follows can pass.
    ASSERT_EQ(members.AddMember(1, {7, CheckOf(7)}, &id), 0u);
    EXPECT_EQ(id, members.LastId());
    CheckLayouts(Read(m_dir.path()));
}

} // namespace
