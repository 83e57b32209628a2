#include "platform/os/file_faults.h"
#include "store/drafts_db.h"
#include "store/groups_db.h"
#include "store/members_db.h"

#include "store_fixture.h"

#include <QDir>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Writers killed at random moments, with and without syncs, and the three files read back by
// a reader of their own, written from the record layouts and not from the stores' code.
namespace {

// The fields stand in the order of the file. `object` is the member's contact id, and both it and
// `property` are set to the same serial number, so a mix of two writes is unequal to every
// expected row.
struct MemberRow {
    std::int32_t id, group;
    std::uint32_t object, property;
    bool operator==(const MemberRow&) const = default;
};
// Serves groups and drafts alike, whose records differ only in the number of text units.
struct NamedRow {
    std::int32_t id;
    QString text;
    bool operator==(const NamedRow&) const = default;
};
struct Files {
    std::vector<MemberRow> members;
    std::vector<NamedRow> groups, drafts;
    bool operator==(const Files&) const = default;
};

// Writes the low byte first on any machine: 0x01020304 becomes 04 03 02 01.
void Put32(QByteArray* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out->append(static_cast<char>(value >> (8 * i)));
}

std::uint32_t Get32(const QByteArray& in, qsizetype at) {
    std::uint32_t value = 0;
    // The cast to an unsigned byte comes first. Where char is signed, a byte such as 0xFF would
    // otherwise widen to 0xFFFFFFFF and spoil the higher bytes.
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t{static_cast<std::uint8_t>(in[at + i])} << (8 * i);
    return value;
}

// Pads each text with zeros to `units`. A text must be shorter than that, or its record has no
// terminator and DecodeNamed rejects it; the longest draft written here has 500 units.
QByteArray EncodeNamed(const std::vector<NamedRow>& rows, int units) {
    QByteArray out;
    for (const NamedRow& row : rows) {
        Put32(&out, static_cast<std::uint32_t>(row.id));
        for (int i = 0; i < units; ++i) {
            const char16_t unit = i < row.text.size() ? row.text[i].unicode() : 0;
            out.append(static_cast<char>(unit & 0xff));
            out.append(static_cast<char>(unit >> 8));
        }
    }
    return out;
}

// Whole records only, a text ended by a 0 unit with nothing but zeros behind it.
bool DecodeNamed(const QByteArray& in, int units, std::vector<NamedRow>* rows, QString* why) {
    const qsizetype size = 4 + 2 * units;
    // The comma sets the reason and then yields false as the return value. Rows decoded before a
    // fault stay in `rows`, so the result counts only when `why` is empty.
    if (in.size() % size != 0)
        return *why = QStringLiteral("a part record"), false;
    for (qsizetype at = 0; at < in.size(); at += size) {
        NamedRow row{static_cast<std::int32_t>(Get32(in, at)), {}};
        bool ended = false;
        for (int i = 0; i < units; ++i) {
            const qsizetype byte = at + 4 + 2 * i;
            const auto unit = static_cast<char16_t>(static_cast<std::uint8_t>(in[byte]) |
                                                    static_cast<std::uint8_t>(in[byte + 1]) << 8);
            // After the first 0 unit every other one must be 0 too, so the rest of a longer, older
            // text is caught here.
            if (ended && unit != 0)
                return *why = QStringLiteral("bytes behind a text's end"), false;
            if (unit == 0)
                ended = true;
            else
                row.text.append(QChar(unit));
        }
        if (!ended)
            return *why = QStringLiteral("a text without its end"), false;
        rows->push_back(row);
    }
    return true;
}

QByteArray EncodeMembers(const std::vector<MemberRow>& rows) {
    QByteArray out;
    for (const MemberRow& row : rows) {
        Put32(&out, static_cast<std::uint32_t>(row.id));
        Put32(&out, static_cast<std::uint32_t>(row.group));
        Put32(&out, row.object);
        Put32(&out, row.property);
    }
    return out;
}

// Strictly increasing, so a repeated id fails as well. Lists of no or one row pass, since the loop
// starts at the second.
template <typename Rows> bool IdsIncrease(const Rows& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].id <= rows[i - 1].id)
            return false;
    return true;
}

class KillAnywhereTest : public StoreTest {
protected:
    QByteArray Raw(const char* name) const { return Bytes(name); }

    // Replaces all three files at once. It is called only while no child is running, so no writer
    // sees a mixture of old and new files.
    void Write(const Files& files) {
        SetBytes("Members", EncodeMembers(files.members));
        SetBytes("Groups", EncodeNamed(files.groups, 64));
        SetBytes("Drafts", EncodeNamed(files.drafts, 1024));
    }

    // What the files hold once any store has opened them; empty `why` when they are sound.
    Files Read(QString* why) {
        // The stores are opened before any byte is read, because opening is what settles the work
        // of a killed writer. The bytes are then read past the stores, straight from the files.
        CMembersDb members;
        CGroupsDb groups;
        CDraftsDb drafts;
        if (members.Open() != 0 || groups.Open() != 0 || drafts.Open() != 0)
            *why = QStringLiteral("a store does not open");
        Files files;
        const QByteArray memberBytes = Raw("Members");
        if (memberBytes.size() % 16 != 0)
            *why = QStringLiteral("a part member");
        // The bound takes whole records only, so a part record is reported above without reading
        // beyond the end. A later complaint replaces an earlier one in `why`.
        for (qsizetype at = 0; at + 16 <= memberBytes.size(); at += 16)
            files.members.push_back({static_cast<std::int32_t>(Get32(memberBytes, at)),
                                     static_cast<std::int32_t>(Get32(memberBytes, at + 4)),
                                     Get32(memberBytes, at + 8), Get32(memberBytes, at + 12)});
        DecodeNamed(Raw("Groups"), 64, &files.groups, why);
        DecodeNamed(Raw("Drafts"), 1024, &files.drafts, why);
        if (!IdsIncrease(files.members) || !IdsIncrease(files.groups) || !IdsIncrease(files.drafts))
            *why = QStringLiteral("ids out of order");
        std::set<std::int32_t> groupIds;
        for (const NamedRow& group : files.groups)
            groupIds.insert(group.id);
        for (const MemberRow& member : files.members)
            if (!groupIds.count(member.group))
                *why = QStringLiteral("a member of a missing group");
        // Once the stores are open none of these nine names may exist. Any that remains means that
        // recovery did not run to its end.
        for (const char* name : {"Members", "Groups", "Drafts"})
            for (const char* suffix : {"-journal", "-journal-new", "-journal-damaged"})
                if (Exists((std::string(name) + suffix).c_str()))
                    *why = QStringLiteral("a journal left: ") + name + suffix;
        return files;
    }
};

// One operation on the stores, and the files it leaves by the layouts: `between` is the state
// between the two steps of a group deletion.
struct Operation {
    // Runs in the child, while `after` and `between` are compared in the parent. `between` stays
    // empty for operations of a single step.
    std::function<void()> run;
    Files after;
    std::optional<Files> between;
};

// Needs at least one member, two groups and one draft in `before`, or one of the divisions has a
// zero divisor. The caller starts afresh below 20 members or 3 groups, and no operation here
// removes a draft.
Operation Pick(std::mt19937& random, const Files& before, std::uint32_t serial) {
    Operation op{{}, before, {}};
    Files& after = op.after;
    const std::int32_t lastMember = before.members.empty() ? 0 : before.members.back().id;
    const auto memberAt = static_cast<std::uint32_t>(random() % before.members.size());
    // Skips index 0, so group 1 is neither emptied by its id nor deleted. With six groups the
    // index runs from 1 to 5.
    const NamedRow& group = before.groups[1 + random() % (before.groups.size() - 1)];
    const std::int32_t groupId = group.id;
    const QString text(static_cast<qsizetype>(1 + random() % 900), QChar(u'a' + serial % 26));
    switch (random() % 8) {
    case 0:
        after.members.push_back({lastMember + 1, groupId, serial, serial});
        // Captures by value, since the call is made after Pick has returned and its locals are
        // gone.
        op.run = [=] {
            CMembersDb db;
            // Open returns 0 on success, so || goes on to the operation only then. A store that
            // does not open leaves the files as they were.
            db.Open() || db.AddMember(groupId, {serial, serial});
        };
        break;
    case 1:
        after.members[memberAt].object = after.members[memberAt].property = serial;
        op.run = [=] {
            CMembersDb db;
            db.Open() || db.UpdateMemberAt(memberAt, {serial, serial});
        };
        break;
    case 2:
        after.members.erase(after.members.begin() + memberAt);
        op.run = [=] {
            CMembersDb db;
            db.Open() || db.DeleteRecord(memberAt);
        };
        break;
    case 3:
        std::erase_if(after.members, [&](const MemberRow& m) { return m.group == groupId; });
        op.run = [=] {
            CMembersDb db;
            db.Open() || db.DeleteGroupMembers(groupId);
        };
        break;
    case 4: {
        // The copies go behind the last member, in file order and with consecutive ids. If the
        // last id is 10 and the group has two members, they become 11 and 12 in group 1, and the
        // originals stay.
        std::int32_t next = lastMember;
        for (const MemberRow& m : before.members)
            if (m.group == groupId)
                after.members.push_back({++next, 1, m.object, m.property});
        op.run = [=] {
            CMembersDb db;
            db.Open() || db.CopyGroupMembers(1, groupId);
        };
        break;
    }
    case 5: {
        std::erase_if(after.members, [&](const MemberRow& m) { return m.group == groupId; });
        // Taken when the members are gone and the group is still there, the one state in which a
        // kill may leave this operation half done.
        op.between = after;
        std::erase_if(after.groups, [&](const NamedRow& g) { return g.id == groupId; });
        op.run = [=] {
            CMembersDb members;
            CGroupsDb groups;
            std::uint32_t index = 0;
            // Each step runs only if the one before succeeded. The group goes last, so a kill
            // between the two deletions leaves an empty group and not members without one.
            if (members.Open() == 0 && members.DeleteGroupMembers(groupId) == 0 &&
                groups.Open() == 0 && groups.FindGroup(groupId, nullptr, &index) == 0)
                groups.DeleteRecord(index);
        };
        break;
    }
    case 6:
        std::erase_if(after.members, [](const MemberRow& m) { return m.object % 3 == 0; });
        op.run = [] {
            CMembersDb db;
            db.Open() || db.DeleteMembersWhere([](const CMembersDb::Member& m) {
                return m.contact.contactId % 3 == 0;
            });
        };
        break;
    default: {
        // Index 0 is allowed here: the drafts are compared with the expected rows, and no fixed
        // text is demanded of the first one.
        const auto draftAt = static_cast<std::uint32_t>(random() % before.drafts.size());
        after.drafts[draftAt].text = text;
        op.run = [=] {
            CDraftsDb db;
            db.Open() || db.UpdateDraftAt(draftAt, text);
        };
        break;
    }
    }
    return op;
}

Files Start(std::mt19937& random, std::uint32_t* serial) {
    Files files;
    files.groups.push_back({1, QStringLiteral("Recipients")});
    for (std::int32_t id = 2; id < 7; ++id)
        files.groups.push_back({id, QStringLiteral("group %1").arg(id)});
    std::int32_t memberId = 0;
    for (int i = 0; i < 400; ++i) {
        ++*serial;
        // Steps of 1 to 3 leave gaps between the ids, so an id cannot be taken for the position of
        // its record.
        memberId += 1 + static_cast<std::int32_t>(random() % 3);
        // Group ids from 1 to 6 all exist in the list above. The serial number grows with each
        // member and is carried on by the caller, so no two writes share contents.
        files.members.push_back(
            {memberId, 1 + static_cast<std::int32_t>(random() % 6), *serial, *serial});
    }
    for (std::int32_t id = 1; id < 6; ++id)
        files.drafts.push_back({id, QString(100 * id, QChar(u'A' + id))});
    return files;
}

TEST_F(KillAnywhereTest, EveryKilledOperationIsDoneOrNotAndTheFilesStaySound) {
    // A fixed seed repeats the random draws, but where a kill lands still depends on timing, so
    // the files can take a different course in each run.
    std::mt19937 random(20261224);
    std::uint32_t serial = 0;
    int kills = 0, done = 0, notDone = 0, between = 0;
    // A child may finish and exit before the signal, which is not counted as a kill. The second
    // bound ends the loop if that happens too often.
    for (int round = 0; kills < 1000 && round < 4000; ++round) {
        const bool synced = round % 2 == 0;
        QString why;
        Files before = Read(&why);
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        // True in round 0, so the first operation already finds six groups and 400 members. Later
        // it refills files that deletions have worn down.
        if (round % 50 == 0 || before.groups.size() < 3 || before.members.size() < 20) {
            Write(Start(random, &serial));
            before = Read(&why);
        }
        const Operation op = Pick(random, before, ++serial);
        // A writer that flushes takes longer, so its kill is drawn from 0 to 2999 microseconds
        // instead of 0 to 399, to land in later steps as well.
        const auto delay = std::chrono::microseconds(random() % (synced ? 3000 : 400));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Changes the setting in the child's copy of the memory only; the parent's own stores
            // keep theirs.
            CFileFaults::SetFlushEnabled(synced);
            op.run();
            // Ends the child without returning into the test or running the parent's cleanup a
            // second time.
            _exit(0);
        }
        // If the child has already exited, it stays a zombie until waitpid collects it. Its
        // process id is not reused, and the signal has no effect.
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++kills;
        const Files now = Read(&why);
        ASSERT_TRUE(why.isEmpty()) << "round " << round << ": " << why.toStdString();
        // Tested first, so an operation without effect, such as a purge that matches no member,
        // counts as not done although it also equals `after`.
        if (now == before)
            ++notDone;
        else if (now == op.after)
            ++done;
        else if (op.between && now == *op.between)
            ++between;
        else
            FAIL() << "round " << round << ": neither done nor not done";
    }
    RecordProperty("states", QStringLiteral("%1 kills; %2 not done, %3 done, %4 between")
                                 .arg(kills)
                                 .arg(notDone)
                                 .arg(done)
                                 .arg(between)
                                 .toStdString());
    // Since the loop stops at 4000 rounds, this fails when fewer than a quarter of the writers
    // were caught alive.
    EXPECT_GE(kills, 1000);
    // Both outcomes must be frequent. If the kills came too early or too late throughout, the
    // comparison would pass without having tested much.
    EXPECT_GT(notDone, 100);
    EXPECT_GT(done, 100);
}

} // namespace
