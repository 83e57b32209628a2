#include "platform/os/file.h"
#include "store/drafts_db.h"
#include "store/groups_db.h"
#include "store/members_db.h"

#include "store_fixture.h"

#include <QDir>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Every step of every changing operation made to fail in turn, once or from then on: the
// operation returns an error and any opener finds the files as they were, or it returns 0
// and they are wholly changed.

namespace {

// Opened by the test, not by construction. The end of its scope comes before the files are
// compared or reset.
struct Stores {
    CDraftsDb drafts;
    CGroupsDb groups;
    CMembersDb members;
};

struct Operation {
    const char* name;
    std::function<Win32Error(Stores&)> run;
};

// Each operation must change the starting data. The setup writes member records for 3 (c = 1, 3,
// 5) and for 1 (c = 2, 4), two drafts and one group, so the records named here exist.
const Operation kOperations[] = {
    {"AddMember",
     [](Stores& s) {
         return s.members.AddMember(3, {77, 78});
     }},
    {"UpdateMemberAt",
     [](Stores& s) {
         return s.members.UpdateMemberAt(1, {55, 56});
     }},
    {"DeleteMemberRecord", [](Stores& s) { return s.members.DeleteRecord(1); }},
    {"DeleteGroupMembers", [](Stores& s) { return s.members.DeleteGroupMembers(3); }},
    {"CopyGroupMembers", [](Stores& s) { return s.members.CopyGroupMembers(1, 3); }},
    {"AddDraft", [](Stores& s) { return s.drafts.AddDraft(QStringLiteral("new draft")); }},
    {"UpdateDraftAt", [](Stores& s) { return s.drafts.UpdateDraftAt(1, QStringLiteral("x")); }},
    {"DeleteDraftRecord", [](Stores& s) { return s.drafts.DeleteRecord(1); }},
    {"AddGroup", [](Stores& s) { return s.groups.AddGroup(QStringLiteral("new group")); }},
};

// An operation need not use every step; for one it does not use, the fault never strikes and the
// runs succeed.
const FileOp kSteps[] = {FileOp::Size,         FileOp::Position,     FileOp::Read,
                         FileOp::Write,        FileOp::SetEnd,       FileOp::Flush,
                         FileOp::JournalWrite, FileOp::JournalSync,  FileOp::JournalDelete,
                         FileOp::Allocate,     FileOp::DirectorySync};

// Serve both as file names and as keys of the saved contents.
const char* const kStores[] = {"Drafts", "Groups", "Members"};

class AtomicChangeTest : public StoreTest, public testing::WithParamInterface<Operation> {
protected:
    // Call it with no store open. The journals must go as well: one left behind would be rolled
    // back over the fresh bytes at the next open.
    void Reset() {
        for (const char* name : kStores)
            SetBytes(name, m_initial[name]);
        for (const char* name : kStores)
            QFile::remove(PathOf(name) + "-journal");
    }

    std::map<std::string, QByteArray> Now() {
        // What any opener finds: a journal left behind is rolled back first.
        for (const char* name : kStores) {
            // Closed again at the end of each turn, before the raw bytes are read below.
            CFile file;
            EXPECT_EQ(file.OpenOrCreate(PathOf(name)), 0u) << name;
        }
        std::map<std::string, QByteArray> now;
        for (const char* name : kStores)
            now[name] = Bytes(name);
        return now;
    }

    std::map<std::string, QByteArray> m_initial;
};

TEST_P(AtomicChangeTest, AFailedStepLeavesTheFilesAsTheyWereAndSaysSo) {
    {
        Stores s;
        ASSERT_EQ(s.drafts.Open(), 0u);
        ASSERT_EQ(s.groups.Open(), 0u);
        ASSERT_EQ(s.members.Open(), 0u);
        ASSERT_EQ(s.drafts.AddDraft(QStringLiteral("one")), 0u);
        ASSERT_EQ(s.drafts.AddDraft(QStringLiteral("two")), 0u);
        ASSERT_EQ(s.groups.AddGroup(QStringLiteral("three")), 0u);
        for (std::uint32_t c = 1; c <= 5; ++c)
            ASSERT_EQ(s.members.AddMember(c % 2 ? 3 : 1, {c, c + 100}), 0u);
    }
    // A partial record behind the last one is part of what must stay as it was.
    SetBytes("Members", Bytes("Members") + "tail");
    for (const char* name : kStores)
        m_initial[name] = Bytes(name);
    // Taken through Now() like the later states, so that opening the files affects all of them
    // alike.
    const auto before = Now();
    {
        Stores s;
        ASSERT_EQ(s.drafts.Open(), 0u);
        ASSERT_EQ(s.groups.Open(), 0u);
        ASSERT_EQ(s.members.Open(), 0u);
        ASSERT_EQ(GetParam().run(s), 0u);
    }
    const auto changed = Now();
    // If both states were equal, the checks below could not tell a failure from a success.
    ASSERT_NE(changed, before);

    // Shows that faults really struck. Five kinds of step, each failing once and lastingly, give
    // the minimum of 10.
    int failures = 0;
    for (const FileOp step : kSteps) {
        for (const int times : {1, -1}) {
            // `after` is how many such steps pass before the fault. If a step occurs twice and
            // both failures are reported, 0 and 1 fail, then 2, 3 and 4 succeed and end the loop.
            // One success is not enough to stop, as an operation may get over a failed step; 40 is
            // the upper bound.
            for (int after = 0, quiet = 0; after < 40 && quiet < 3; ++after) {
                SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(step) << " after "
                                                << after << " times " << times);
                Reset();
                Win32Error error = 0;
                {
                    Stores s;
                    ASSERT_EQ(s.drafts.Open(), 0u);
                    ASSERT_EQ(s.groups.Open(), 0u);
                    ASSERT_EQ(s.members.Open(), 0u);
                    // Set after the opens, so that only the operation meets it. Declared last, it
                    // is destroyed before the stores close and before Now() reads the files.
                    CFileFaultScope fault({step, ERROR_DISK_FULL, 0, after, times});
                    error = GetParam().run(s);
                }
                const auto now = Now();
                if (error != 0) {
                    ++failures;
                    quiet = 0;
                    EXPECT_EQ(now, before) << "a failure changed the files";
                } else {
                    ++quiet;
                    EXPECT_EQ(now, changed) << "a success left the change unmade";
                }
                // Whatever the outcome, no journal may remain once the files have been reopened.
                const QStringList left =
                    QDir(m_dir.path()).entryList({QStringLiteral("*-journal*")}, QDir::Files);
                EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
                // Stops at the first bad combination, which the trace names, instead of repeating
                // it for the rest.
                if (HasFailure())
                    return;
            }
        }
    }
    // Each of write, sync, journal write, journal sync and journal removal failed at least.
    EXPECT_GE(failures, 10);
}

INSTANTIATE_TEST_SUITE_P(Operations, AtomicChangeTest, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& info) {
                             // Becomes part of the test's name, so an operation's name may hold
                             // only letters, digits and underscores and must be unique.
                             return std::string(info.param.name);
                         });

} // namespace
