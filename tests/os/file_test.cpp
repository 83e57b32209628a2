#include "platform/os/file.h"
#include "platform/os/file_faults.h"
#include "platform/os/file_journal.h"
#include "platform/os/module_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <array>
#include <cstring>
#include <functional>

namespace {

class FileTest : public testing::Test {
protected:
    // The fault settings are static and outlive a fixture, so they are cleared on both sides: a
    // test neither inherits a fault nor passes one on, even when an ASSERT ends it early.
    FileTest() { CFileFaults::Clear(); }
    ~FileTest() override { CFileFaults::Clear(); }

    // Reads through QFile rather than CFile, so injected faults and journal recovery do not touch
    // the check. A file that cannot be opened gives the same empty array as an empty one, so tests
    // that care look for existence separately.
    QByteArray Content(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Replaces the whole file behind the back of CFile, without a journal. An ASSERT that fails in
    // here ends only this helper; the calling test runs on.
    void Put(const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // Must stay above m_path, whose initializer asks it for its path: members are initialized in
    // the order they are declared.
    QTemporaryDir m_dir;
    QString m_path = m_dir.path() + "/data";
};

TEST_F(FileTest, CreatesPrivateAndNeverTruncates) {
    {
        // The block closes the handle, so the checks below see what a later opener would see.
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_TRUE(file.IsOpen());
        const FileResult w = file.WriteAt(0, "abcdef", 6);
        EXPECT_EQ(w.status, FileStatus::Done);
        EXPECT_EQ(w.moved, 6u);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &st), 0);
    // The group and others get no bits at all, since the file may hold private text.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    CFile again;
    ASSERT_EQ(again.OpenOrCreate(m_path), 0u);
    // Six bytes after the second open prove that opening an existing file does not empty it.
    std::uint64_t size = 0;
    ASSERT_EQ(again.Size(&size), 0u);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(Content(m_path), "abcdef");
}

TEST_F(FileTest, PositionedTransfersAndTheEndOfFile) {
    CFile a, b;
    ASSERT_EQ(a.OpenOrCreate(m_path), 0u);
    ASSERT_EQ(b.OpenOrCreate(m_path), 0u);
    ASSERT_EQ(a.WriteAt(4, "wxyz", 4).moved, 4u);
    // The second opener sees the first one's bytes, the gap before them reads as zeros.
    std::array<char, 16> buffer;
    // The filler shows how far a read reaches: 16 bytes are asked for and 8 exist, so bytes 8 and
    // 9 must still be '#' afterwards.
    buffer.fill('#');
    FileResult r = b.ReadAt(0, buffer.data(), 16);
    EXPECT_EQ(r.status, FileStatus::Done);
    EXPECT_EQ(r.moved, 8u);
    EXPECT_EQ(std::memcmp(buffer.data(), "\0\0\0\0wxyz##", 10), 0);
    // Starting beyond the end is not an error. It is a finished read of 0 bytes, so callers have
    // to look at the count as well as the status.
    r = b.ReadAt(100, buffer.data(), 4);
    EXPECT_EQ(r.status, FileStatus::Done);
    EXPECT_EQ(r.moved, 0u);

    EXPECT_EQ(b.SetEnd(6).status, FileStatus::Done);
    std::uint64_t size = 0;
    ASSERT_EQ(a.Size(&size), 0u);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(a.Flush(), 0u);
    // 2^63 is one more than the largest signed 64-bit file offset, so the step fails at
    // positioning, before a byte is written.
    EXPECT_EQ(a.WriteAt(std::uint64_t{1} << 63, "x", 1).status, FileStatus::PositionFailed);
}

TEST_F(FileTest, OpenFailuresCarryTheSystemsCode) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    // The cases are a folder, a file in a folder that does not exist (which is not created), a
    // name of 300 characters where common file systems allow 255 bytes, and a device. Each must
    // keep its own code, and none may leave the object open.
    const struct {
        QString path;
        Win32Error error;
    } cases[] = {
        {m_dir.path() + "/folder", ERROR_DIRECTORY},
        {m_dir.path() + "/missing/data", ERROR_FILE_NOT_FOUND},
        {m_dir.path() + "/" + QString(300, 'n'), ERROR_FILENAME_EXCED_RANGE},
        {"/dev/null", ERROR_CANT_ACCESS_FILE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CFile file;
        EXPECT_EQ(file.OpenOrCreate(c.path), c.error);
        EXPECT_FALSE(file.IsOpen());
    }
}

// Without a handle the transfers fail at their positioning step, while Size and Flush, which have
// no such step, return the error code directly.
TEST_F(FileTest, ClosedHandleFailsEveryStep) {
    CFile file;
    std::array<char, 4> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(file.Size(&size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(file.ReadAt(0, buffer.data(), 4).status, FileStatus::PositionFailed);
    EXPECT_EQ(file.WriteAt(0, buffer.data(), 4).status, FileStatus::PositionFailed);
    EXPECT_EQ(file.SetEnd(0).status, FileStatus::PositionFailed);
    EXPECT_EQ(file.Flush(), ERROR_INVALID_HANDLE);
}

TEST_F(FileTest, MovingTransfersTheHandle) {
    CFile a;
    ASSERT_EQ(a.OpenOrCreate(m_path), 0u);
    // The source must give up its handle, or both destructors would close the same one.
    CFile b = std::move(a);
    EXPECT_FALSE(a.IsOpen());
    ASSERT_TRUE(b.IsOpen());
    EXPECT_EQ(b.WriteAt(0, "z", 1).moved, 1u);
}

TEST_F(FileTest, InjectedFaults) {
    CFile file;
    ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
    ASSERT_EQ(file.WriteAt(0, "0123456789", 10).moved, 10u);
    std::array<char, 10> buffer{};
    {
        // The last three numbers of a fault are the bytes to hold back, the matching calls to let
        // pass first and the number of times to fail. Here one read passes, the second fails and
        // the third passes again.
        CFileFaultScope faults({FileOp::Read, ERROR_GEN_FAILURE, 0, 1, 1});
        EXPECT_EQ(file.ReadAt(0, buffer.data(), 10).moved, 10u) << "the first read passes";
        const FileResult r = file.ReadAt(0, buffer.data(), 10);
        EXPECT_EQ(r.status, FileStatus::Refused);
        EXPECT_EQ(r.error, ERROR_GEN_FAILURE);
        EXPECT_EQ(file.ReadAt(0, buffer.data(), 10).moved, 10u) << "one failure only";
    }
    {
        // With ERROR_SUCCESS and 4 bytes held back the write is short but reports no error: 10 - 4
        // = 6 are moved. A count of -1 keeps the fault active, so the second call is short too.
        CFileFaultScope faults({FileOp::Write, ERROR_SUCCESS, 4, 0, -1});
        EXPECT_EQ(file.WriteAt(0, "abcdefghij", 10).moved, 6u);
        EXPECT_EQ(file.WriteAt(0, "abcdefghij", 10).moved, 6u);
    }
    // Only the six bytes that were moved replaced the old digits; the last four are those of the
    // first write.
    EXPECT_EQ(Content(m_path), "abcdef6789");
    {
        CFileFaultScope faults;
        // Faults added with just an operation and an error strike once. The first SetEnd uses up
        // the Position fault, so the second gets past positioning and meets the SetEnd fault.
        faults.Add({FileOp::Position, ERROR_NEGATIVE_SEEK});
        faults.Add({FileOp::SetEnd, ERROR_DISK_FULL});
        faults.Add({FileOp::Open, ERROR_TOO_MANY_OPEN_FILES});
        faults.Add({FileOp::Allocate});
        EXPECT_EQ(file.SetEnd(2).status, FileStatus::PositionFailed);
        const FileResult cut = file.SetEnd(2);
        EXPECT_EQ(cut.status, FileStatus::Refused);
        EXPECT_EQ(cut.error, ERROR_DISK_FULL);
        CFile other;
        EXPECT_EQ(other.OpenOrCreate(m_path), ERROR_TOO_MANY_OPEN_FILES);
        // The injected failure shows up as a null pointer, and the next request succeeds because
        // the fault is spent.
        EXPECT_EQ(AllocateFileBuffer(16), nullptr);
        EXPECT_NE(AllocateFileBuffer(16), nullptr);
    }
    // Neither failed SetEnd(2) may have cut the file.
    EXPECT_EQ(Content(m_path).size(), 10);
}

TEST_F(FileTest, FlushIsCountedAndCanBeTurnedOff) {
    CFile file;
    ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
    CFileFaults::ResetCounters();
    EXPECT_EQ(file.Flush(), 0u);
    // A disabled flush still reports success but is not counted, so only the first of the two
    // calls shows in the counter.
    CFileFaults::SetFlushEnabled(false);
    EXPECT_EQ(file.Flush(), 0u);
    CFileFaults::SetFlushEnabled(true);
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u);
}

TEST(ModulePathTest, IsTheRunningExecutableUnlessOverridden) {
    const QString real = ModuleFilePath();
    EXPECT_TRUE(QFileInfo(real).isAbsolute());
    // Both sides are made canonical because the program may have been started by a relative path
    // or through a link.
    EXPECT_EQ(QFileInfo(real).canonicalFilePath(),
              QFileInfo(QString::fromLocal8Bit(program_invocation_name)).canonicalFilePath());
    {
        CModulePathOverride exe(QStringLiteral("/tmp/app/velotext"));
        EXPECT_EQ(ModuleFilePath(), QStringLiteral("/tmp/app/velotext"));
        {
            // Overrides nest. An empty one gives an empty path instead of falling back to the real
            // one, and its end brings back the override around it.
            CModulePathOverride none{Text()};
            EXPECT_TRUE(ModuleFilePath().isEmpty());
        }
        EXPECT_EQ(ModuleFilePath(), QStringLiteral("/tmp/app/velotext"));
    }
    EXPECT_EQ(ModuleFilePath(), real);
}

} // namespace

namespace {

class FileJournalTest : public FileTest {
protected:
    QString Journal() const { return m_path + "-journal"; }

    // A change of "abcdefgh" to "abXYef" that stops after one byte and whose rollback fails:
    // a torn file with its journal beside it.
    void LeaveAJournal() {
        {
            CFile file;
            ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
            ASSERT_EQ(file.WriteAt(0, "abcdefgh", 8).moved, 8u);
            // The first fault holds back one of the two bytes of "XY", so only 'X' lands, at
            // offset 2. The second fails each write after it, including those of the rollback. The
            // writes of the journal itself do not match FileOp::Write, or the first fault would be
            // spent before the file is touched.
            CFileFaultScope faults({FileOp::Write, ERROR_GEN_FAILURE, 1, 0, 1});
            faults.Add({FileOp::Write, ERROR_DISK_FULL, 0, 0, -1});
            // The caller gets the error that broke the change, not the later one of the rollback.
            EXPECT_EQ(file.Change(2, "XY", 2, 6), ERROR_GEN_FAILURE);
        }
        ASSERT_EQ(Content(m_path), "abXdefgh");
        ASSERT_TRUE(QFile::exists(Journal()));
    }

    // The journal of the change of "abcdefgh" to "abXYef" beside the file as `now`: what a
    // power loss may leave, after the commit when `now` is "abXYef".
    void LeaveTheJournalBeside(const QByteArray& now) {
        Put(m_path, now);
        // The old file was 8 bytes long and the change starts at offset 2. The 6 saved bytes cover
        // both the overwritten "cd" and all that follows, since the cut to length 6 drops "gh".
        CFileJournal journal(8, 2, 6);
        std::memcpy(journal.Saved(), "cdefgh", 6);
        // Describes the finished state: 6 bytes long, with 2 bytes at offset 2 that add up to the
        // sum of "XY". Comparing the file with this tells a finished change from a torn one.
        journal.SetOutcome({6, 2, 2, CFileJournal::SumOf("XY", 2)});
        journal.Seal();
        Put(Journal(), QByteArray(reinterpret_cast<const char*>(journal.Image()),
                                  static_cast<qsizetype>(journal.ImageSize())));
    }
};

TEST_F(FileJournalTest, ChangeIsWholeAndLeavesNoJournal) {
    CFile file;
    ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
    ASSERT_EQ(file.WriteAt(0, "abcdefgh", 8).moved, 8u);
    // Drops the counts of the setup above, so the figures below belong to the changes alone.
    CFileFaults::ResetCounters();
    // Writes 2 bytes at offset 2 and then ends the file at 6: "abcdefgh" becomes "abXYefgh" and
    // then "abXYef".
    EXPECT_EQ(file.Change(2, "XY", 2, 6), 0u);
    EXPECT_EQ(Content(m_path), "abXYef");
    // One sync of the journal, one of its folder and one of the file.
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u);
    EXPECT_EQ(CFileFaults::Counters().syncs, 3u);
    // Without a final length the file is not cut. Writing 4 bytes at its end, 6, makes it 10 long.
    EXPECT_EQ(file.Change(6, "tail", 4), 0u);
    EXPECT_EQ(Content(m_path), "abXYeftail");
    EXPECT_EQ(CFileFaults::Counters().journals, 2u);
    EXPECT_FALSE(QFile::exists(Journal()));
    {
        // A failed step undoes everything before it.
        CFileFaultScope fault({FileOp::Flush, ERROR_DISK_FULL});
        // By the time the flush fails, 16 bytes have gone over a file of 10, so undoing has to
        // restore the old bytes and the old length.
        EXPECT_EQ(file.Change(0, "0123456789ABCDEF", 16), ERROR_DISK_FULL);
    }
    EXPECT_EQ(Content(m_path), "abXYeftail");
    EXPECT_FALSE(QFile::exists(Journal()));
}

// A journal whose name may not survive a power loss must not let the file be touched.
TEST_F(FileJournalTest, AFolderThatCannotBeSyncedStopsTheChange) {
    CFile file;
    ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
    ASSERT_EQ(file.WriteAt(0, "abcdefgh", 8).moved, 8u);
    // A single failure leaves later folder syncs working, while -1 makes those during the cleanup
    // fail too. Neither may leave a journal or its unfinished "-new" form behind.
    for (const int times : {1, -1}) {
        SCOPED_TRACE(times);
        CFileFaultScope fault({FileOp::DirectorySync, ERROR_WRITE_FAULT, 0, 0, times});
        EXPECT_EQ(file.Change(2, "XY", 2, 6), ERROR_WRITE_FAULT);
        EXPECT_EQ(Content(m_path), "abcdefgh");
        EXPECT_FALSE(QFile::exists(Journal()));
        EXPECT_FALSE(QFile::exists(Journal() + "-new"));
    }
}

TEST_F(FileJournalTest, ALeftoverJournalIsRolledBackExactlyOnce) {
    LeaveAJournal();
    {
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_EQ(Content(m_path), "abcdefgh") << "the torn change is undone whole";
        EXPECT_FALSE(QFile::exists(Journal()));
        // Works on the recovered file under a journal of its own.
        ASSERT_EQ(file.Change(0, "Z", 1), 0u);
    }
    // Later opens find nothing to roll back: the change made since stays.
    for (int i = 0; i < 2; ++i) {
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_EQ(Content(m_path), "Zbcdefgh");
    }
}

// A journal that outlived the commit of its change must not undo what was reported done,
// nor must it be found again.
TEST_F(FileJournalTest, AJournalOfAFinishedChangeUndoesNothing) {
    // The file matches the outcome in the journal, with length 6 and "XY" at offset 2, so the open
    // has to drop the journal without applying it.
    LeaveTheJournalBeside("abXYef");
    for (int i = 0; i < 2; ++i) {
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_EQ(Content(m_path), "abXYef");
        EXPECT_FALSE(QFile::exists(Journal()));
    }
    // Anything short of the whole change is undone.
    for (const char* torn : {"abXQef", "abcYef", "abXYefgh", "abXYe", "abXdefgh"}) {
        SCOPED_TRACE(torn);
        LeaveTheJournalBeside(torn);
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_EQ(Content(m_path), "abcdefgh");
        EXPECT_FALSE(QFile::exists(Journal()));
    }
}

// A change that wrote everything but could neither commit nor undo itself said it failed: the
// next opener undoes it.
TEST_F(FileJournalTest, AChangeThatReportedAFailureIsUndoneLater) {
    // Also when the folder cannot be synced once the journal says so.
    for (const int folderSyncs : {0, 1}) {
        SCOPED_TRACE(folderSyncs);
        {
            CFile file;
            ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
            ASSERT_EQ(file.WriteAt(0, "abcdefgh", 8).moved, 8u);
            // Removing the journal is the commit, and it fails here once the file already reads
            // "abXYef".
            CFileFaultScope faults({FileOp::JournalDelete, ERROR_ACCESS_DENIED, 0, 0, 1});
            // Lets the write of "XY" pass and fails the next one, which belongs to the rollback.
            // The file then looks finished, so its content alone cannot tell the next opener to
            // undo it; the journal has to record the failure.
            faults.Add({FileOp::Write, ERROR_DISK_FULL, 0, 1, 1});
            // Lets the sync that makes the new journal durable pass and fails the one after it.
            if (folderSyncs > 0)
                faults.Add({FileOp::DirectorySync, ERROR_WRITE_FAULT, 0, folderSyncs, 1});
            EXPECT_EQ(file.Change(2, "XY", 2, 6), ERROR_ACCESS_DENIED);
            ASSERT_TRUE(QFile::exists(Journal()));
        }
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_EQ(Content(m_path), "abcdefgh");
        EXPECT_FALSE(QFile::exists(Journal()));
        // Close and remove the file so that the next pass starts from nothing.
        file.Close();
        QFile::remove(m_path);
    }
}

// A rollback killed at any of its steps is done again, whole, by the next opener.
TEST_F(FileJournalTest, ARollbackKilledMidwayIsFinishedByTheNextOpener) {
    int kills = 0;
    for (std::uint64_t step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        LeaveAJournal();
        // The child is a process of its own, so the kill setting made in it does not reach the
        // parent, which does the recovery.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CFileFaults::KillAtStep(step);
            CFile file;
            static_cast<void>(file.OpenOrCreate(m_path));
            // Leaves without destructors: the child holds a copy of the fixture, and a normal end
            // could delete the temporary folder the parent still uses.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A step number beyond the last step kills nothing and the child exits normally. Such
        // passes check a plain rollback and are not counted.
        kills += WIFSIGNALED(status) ? 1 : 0;
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        EXPECT_EQ(Content(m_path), "abcdefgh");
        EXPECT_FALSE(QFile::exists(Journal()));
        file.Close();
        QFile::remove(m_path);
    }
    // Guards the test itself: if the steps were no longer counted, no child would die and the
    // checks above would pass without proving anything.
    EXPECT_GE(kills, 5) << "the rollback has that many steps to die at";
}

// Programs that open the file at the same time as a journal is found roll it back once
// between them: what each of them changes next stays.
TEST_F(FileJournalTest, OpenersAtOnceRollBackOnce) {
    LeaveAJournal();
    constexpr int kOpeners = 6;
    std::vector<pid_t> children;
    // The children run side by side and race for the same journal. Child i writes the digit i + 1
    // at offset 8 + i, so in whatever order they finish the marks fill offsets 8 to 13.
    for (int i = 0; i < kOpeners; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CFile file;
            const char mark = static_cast<char>('1' + i);
            // Each at a place of its own: a second rollback would cut the marks made before it.
            _exit(file.OpenOrCreate(m_path) == 0u && file.Change(8 + i, &mark, 1) == 0u ? 0 : 1);
        }
        children.push_back(child);
    }
    // Each child is waited for before the file is read, and exit code 0 means that both its open
    // and its change succeeded.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Content(m_path), "abcdefgh123456");
    EXPECT_FALSE(QFile::exists(Journal()));
}

// A journal left in the layout that did not yet tell the state its change leaves is still
// rolled back.
TEST_F(FileJournalTest, AJournalOfTheFormerLayoutIsRolledBack) {
    Put(m_path, "abXdefgh");
    // Built by hand: 8 bytes of signature, then the old length 8, the offset 2 and the saved count
    // 6, each as 8 bytes with the lowest first, then the saved bytes and the sum.
    QByteArray journal("VTJRNL01");
    for (const std::uint64_t field : {std::uint64_t{8}, std::uint64_t{2}, std::uint64_t{6}})
        for (int i = 0; i < 8; ++i)
            journal.append(static_cast<char>(field >> (8 * i)));
    journal.append("cdefgh");
    // Covers all that was appended so far, 8 + 24 + 6 = 38 bytes, so it has to be taken before the
    // sum itself is added.
    const std::uint64_t sum = CFileJournal::ImageSumOf(journal.constData(), journal.size());
    for (int i = 0; i < 8; ++i)
        journal.append(static_cast<char>(sum >> (8 * i)));
    Put(Journal(), journal);
    CFile file;
    ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
    EXPECT_EQ(Content(m_path), "abcdefgh");
    EXPECT_FALSE(QFile::exists(Journal()));
}

// Whatever sits at a journal's names is never followed nor written through.
TEST_F(FileJournalTest, NothingAtAJournalsNamesIsFollowed) {
    const QString notes = m_dir.path() + "/notes.txt";
    // A link to a real file, a link to nothing, a pipe and a folder, each tried at each of the
    // three names.
    const std::function<void(const QByteArray&)> kinds[] = {
        [&](const QByteArray& at) { ::symlink(QFile::encodeName(notes).constData(), at); },
        [](const QByteArray& at) { ::symlink("nowhere", at.constData()); },
        [](const QByteArray& at) { ::mkfifo(at.constData(), 0600); },
        [](const QByteArray& at) { ::mkdir(at.constData(), 0700); },
    };
    for (const char* suffix : {"-journal", "-journal-new", "-journal-damaged"}) {
        for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
            SCOPED_TRACE(std::string(suffix) + " " + std::to_string(kind));
            // Starts each pass in an empty folder, since the last one may have left links, pipes
            // or folders at these names.
            QDir(m_dir.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(m_dir.path()));
            Put(notes, "my own notes");
            Put(m_path, "abcdefgh");
            kinds[kind](QFile::encodeName(m_path + suffix));
            {
                CFile file;
                const Win32Error opened = file.OpenOrCreate(m_path);
                // Refusing to open is allowed, and so is a change that fails. What is not allowed
                // is a half-made result: the file reads either wholly old or wholly new.
                if (opened == 0u) {
                    const Win32Error changed = file.Change(2, "XY", 2, 6);
                    EXPECT_EQ(Content(m_path), changed == 0u ? "abXYef" : "abcdefgh");
                } else {
                    EXPECT_EQ(Content(m_path), "abcdefgh");
                }
            }
            // A damaged journal is put aside on its name, in place of what was there.
            Put(Journal(), "VTJRNL02 torn");
            CFile file;
            static_cast<void>(file.OpenOrCreate(m_path));
            EXPECT_EQ(Content(notes), "my own notes");
            // This file would exist if something had been created through the dangling link.
            EXPECT_FALSE(QFile::exists(m_dir.path() + "/nowhere"));
        }
    }
}

TEST_F(FileJournalTest, ADamagedJournalIsNeverAppliedAndKeptAside) {
    // One byte altered at the same length, the last three bytes missing, and nothing left at all.
    // The first can be told only from the content, not from the size.
    for (const auto& damage :
         {std::function<void(QByteArray&)>([](QByteArray& j) { j[40] = 'Q'; }),
          std::function<void(QByteArray&)>([](QByteArray& j) { j.chop(3); }),
          std::function<void(QByteArray&)>([](QByteArray& j) { j.clear(); })}) {
        LeaveAJournal();
        QByteArray journal = Content(Journal());
        damage(journal);
        {
            QFile out(Journal());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(journal);
        }
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        // The file stays torn, because bytes from a journal that fails its check could do more
        // harm.
        EXPECT_EQ(Content(m_path), "abXdefgh") << "nothing of it applied";
        EXPECT_FALSE(QFile::exists(Journal()));
        // Must match byte for byte. From the second pass on, the copy put aside earlier is still
        // there and has to be replaced.
        EXPECT_EQ(Content(Journal() + "-damaged"), journal);
        file.Close();
        QFile::remove(m_path);
    }
}

TEST_F(FileJournalTest, AJournalLeftHalfMadeIsRemovedUnapplied) {
    {
        CFile file;
        ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
        ASSERT_EQ(file.WriteAt(0, "abc", 3).moved, 3u);
    }
    QFile half(Journal() + "-new");
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // The "-new" name means that the journal was never completed, so the file was not yet touched
    // and there is nothing to undo.
    half.write("VTJRNL01");
    half.close();
    CFile file;
    ASSERT_EQ(file.OpenOrCreate(m_path), 0u);
    EXPECT_EQ(Content(m_path), "abc");
    EXPECT_FALSE(QFile::exists(Journal() + "-new"));
}

// A record file that is a link to a file of the user's, or anything but a regular file, is
// refused and left as it is.
TEST_F(FileTest, LinksAndSpecialFilesAreRefused) {
    const QString notes = m_dir.path() + "/notes.txt";
    Put(notes, "my own notes");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(notes).constData(), QFile::encodeName(m_path).constData()), 0);
    const QString dangling = m_dir.path() + "/dangling";
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dangling).constData()), 0);
    const QString fifo = m_dir.path() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The first link leads to a regular file and is refused all the same: the entry itself counts,
    // not its target. The dangling one must not have its target created either.
    for (const QString& path : {m_path, dangling, fifo}) {
        SCOPED_TRACE(path.toStdString());
        CFile file;
        EXPECT_EQ(file.OpenOrCreate(path), ERROR_CANT_ACCESS_FILE);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(Content(notes), "my own notes");
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/nowhere"));
}

} // namespace
