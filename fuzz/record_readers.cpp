// Record files as other programs or a damaged disk may leave them: the stores read every
// record and search them without reading past a field, and rewrite nothing.
#include "platform/os/app_folder.h"
#include "platform/os/file_faults.h"
#include "store/drafts_db.h"
#include "store/groups_db.h"
#include "store/members_db.h"
#include "store/record_codec.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Sets up the process once, on the first call: syncing off, then a temporary directory, then the
// override that points the app folder at it. The statics are destroyed in reverse order, so the
// override goes before its directory. Later calls only return the directory, and each input
// overwrites the files in it.
QTemporaryDir& Folder() {
    // Durability is not what is fuzzed here.
    static const bool noSync = (CFileFaults::SetFlushEnabled(false), true);
    (void)noSync;
    static QTemporaryDir dir;
    static CAppFolderOverride appFolder(dir.path());
    return dir;
}

// Aborts so that the fuzzer records the input as a crash. Unlike assert, it stays active in builds
// that define NDEBUG.
void Require(bool condition) {
    if (!condition)
        std::abort();
}

QByteArray Content(const QString& path) {
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Each text field in a heap block of exactly its size, so that a read past it is caught.
void DecodeFields(const std::uint8_t* data, std::size_t size) {
    for (std::size_t units : {std::size_t{64}, std::size_t{1024}}) {
        // A field of 64 units needs 128 bytes and one of 1,024 needs 2,048. An input of 200 bytes
        // therefore tests only the first size.
        if (size < 2 * units)
            continue;
        std::vector<std::byte> field(2 * units);
        std::memcpy(field.data(), data, field.size());
        const Text text = ReadTextField(field.data(), units);
        Require(static_cast<std::size_t>(text.size()) <= units);
        // A round trip: whatever the writer accepts must read back as the same text. The writer
        // may refuse a text, and then nothing is compared.
        std::vector<std::byte> again(2 * units);
        if (WriteTextField(again.data(), units, text))
            Require(ReadTextField(again.data(), units) == text);
    }
}

// Writes the bytes as the named file, opens a store on it, reads every record by index, searches
// by id, and finally compares the file with what was written. readAt returns the store's error and
// gives the id; find only has to return.
template <typename Db, typename ReadAt, typename Find>
void ReadStore(const char* name, const QByteArray& bytes, std::uint32_t recordSize, ReadAt readAt,
               Find find) {
    const QString path = Folder().path() + '/' + QLatin1String(name);
    {
        // The inner scope closes the file, and so flushes it, before the store opens it.
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Require(file.write(bytes) == bytes.size());
    }
    Db db;
    // Refusing to open is an accepted outcome, so the input ends here without a failure.
    if (db.Open() != 0)
        return;
    const int count = db.RecordCount();
    // Only whole records count: with 16-byte records, 40 bytes give 2 and the last 8 bytes are
    // left over. For input shorter than one record the count is not checked, because opening may
    // have written a first record.
    Require(count == static_cast<int>(bytes.size() / recordSize) || bytes.size() < recordSize);
    std::int32_t lastId = 0;
    for (int i = 0; i < count; ++i)
        Require(readAt(db, static_cast<std::uint32_t>(i), &lastId) == 0);
    // The index just past the end must be refused with this exact error, also when the store is
    // empty and the index is 0.
    Require(readAt(db, static_cast<std::uint32_t>(count), &lastId) == ERROR_INVALID_INDEX);
    // The id of the last record read may also occur earlier in the file, so this search can stop
    // before the end.
    find(db, lastId);
    find(db, 0);
    db.Close();
    // Only the reserved first record of an empty file is ever written by opening.
    if (bytes.size() >= recordSize || std::strcmp(name, "Members") == 0)
        Require(Content(path) == bytes);
}

} // namespace

// The first byte picks the store and the rest becomes its file: a first byte of 7 gives 7 % 3 = 1,
// the Groups store. DecodeFields runs on every input and takes the bytes from the start, the
// selector included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodeFields(data, size);
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0:
        ReadStore<CDraftsDb>(
            "Drafts", bytes, CDraftsDb::kRecordSize,
            [](CDraftsDb& db, std::uint32_t i, std::int32_t* id) {
                Text text;
                const Win32Error error = db.ReadDraftAt(i, id, &text);
                // Checked even when the read fails: the text may hold at most 1,024 units, the
                // larger of the two sizes in DecodeFields.
                Require(text.size() < 1025);
                return error;
            },
            [](CDraftsDb& db, std::int32_t id) {
                Text text;
                std::uint32_t index = 0;
                // The result is ignored, since the id may well be absent; what matters is that the
                // search gets through damaged records.
                db.FindDraft(id, &text, &index);
            });
        break;
    case 1:
        ReadStore<CGroupsDb>(
            "Groups", bytes, CGroupsDb::kRecordSize,
            [](CGroupsDb& db, std::uint32_t i, std::int32_t* id) {
                Text name;
                const Win32Error error = db.ReadGroupAt(i, id, &name);
                // At most 64 units, the smaller field size.
                Require(name.size() < 65);
                return error;
            },
            [](CGroupsDb& db, std::int32_t id) {
                Text name;
                db.FindGroup(id, &name);
            });
        break;
    default:
        ReadStore<CMembersDb>(
            "Members", bytes, CMembersDb::kRecordSize,
            [](CMembersDb& db, std::uint32_t i, std::int32_t* id) {
                std::int32_t group = 0;
                ContactRef contact;
                return db.ReadMemberAt(i, id, &group, &contact);
            },
            [](CMembersDb& db, std::int32_t id) {
                std::int32_t group = 0;
                ContactRef contact;
                std::uint32_t index = 0;
                // With duplicate ids the index found may not be that of the record the id came
                // from, but the record there must carry the same id.
                if (db.FindMember(id, &group, &contact, &index) == 0) {
                    std::int32_t again = 0;
                    Require(db.ReadMemberAt(index, &again) == 0 && again == id);
                }
            });
        break;
    }
    return 0;
}
