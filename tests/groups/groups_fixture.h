#pragma once

#include "contacts/contact_access.h"
#include "platform/os/text.h"
#include "platform/pim/contact_chooser.h"
#include "platform/pim/contacts_db.h"
#include "platform/ui/device_window.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"
#include "store/contact_ref.h"
#include "tests/support/device_test.h"
#include "tests/support/list_rows.h"
#include "tests/support/qt_print.h"
#include "tests/support/record_bytes.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

// Groups and Members files written and read byte by byte, as another program would see them.
struct GroupFileRecord {
    std::int32_t id;
    Text name;
};

struct MemberFileRecord {
    std::int32_t id;
    std::int32_t groupId;
    std::uint32_t contactId;
    std::uint32_t propertyId;
};

// The size is what a 4-byte id and kGroupNameUnits two-byte units add up to: 4 + 64 * 2 = 132.
inline constexpr int kGroupRecordBytes = 132;
inline constexpr int kGroupNameUnits = 64;
// Four 32-bit fields without padding, 4 * 4 = 16. MemberBytes and ParseMemberFile use the same
// offsets and have to change together.
inline constexpr int kMemberRecordBytes = 16;

inline QByteArray GroupBytes(std::int32_t id, const Text& name) {
    return TextRecordBytes(kGroupRecordBytes, id, name);
}

inline QByteArray GroupFileBytes(const std::vector<GroupFileRecord>& records) {
    QByteArray bytes;
    for (const GroupFileRecord& record : records)
        bytes += GroupBytes(record.id, record.name);
    return bytes;
}

// The whole records of a file; a partial tail is left out.
inline std::vector<GroupFileRecord> ParseGroupFile(const QByteArray& bytes) {
    std::vector<GroupFileRecord> records;
    for (auto& [id, name] : ParseTextRecords(kGroupRecordBytes, bytes))
        records.push_back({id, name});
    return records;
}

inline QByteArray MemberBytes(const MemberFileRecord& member) {
    // Sized up front, so that the four writes at 0, 4, 8 and 12 land in bytes that exist; together
    // they cover the whole record.
    QByteArray record(kMemberRecordBytes, '\0');
    PutUInt32(record, 0, static_cast<std::uint32_t>(member.id));
    PutUInt32(record, 4, static_cast<std::uint32_t>(member.groupId));
    PutUInt32(record, 8, member.contactId);
    PutUInt32(record, 12, member.propertyId);
    return record;
}

inline QByteArray MemberFileBytes(const std::vector<MemberFileRecord>& records) {
    QByteArray bytes;
    for (const MemberFileRecord& record : records)
        bytes += MemberBytes(record);
    return bytes;
}

inline std::vector<MemberFileRecord> ParseMemberFile(const QByteArray& bytes) {
    std::vector<MemberFileRecord> records;
    // The condition asks for a whole record: 39 bytes give records at 0 and 16, and the last 7
    // bytes are dropped. Empty input gives an empty vector.
    for (qsizetype at = 0; at + kMemberRecordBytes <= bytes.size(); at += kMemberRecordBytes)
        records.push_back({static_cast<std::int32_t>(GetUInt32(bytes, at)),
                           static_cast<std::int32_t>(GetUInt32(bytes, at + 4)),
                           GetUInt32(bytes, at + 8), GetUInt32(bytes, at + 12)});
    return records;
}

// Lets GoogleTest compare whole vectors of records, which also checks their number and order.
inline bool operator==(const GroupFileRecord& a, const GroupFileRecord& b) {
    return a.id == b.id && a.name == b.name;
}
inline bool operator==(const MemberFileRecord& a, const MemberFileRecord& b) {
    return a.id == b.id && a.groupId == b.groupId && a.contactId == b.contactId &&
           a.propertyId == b.propertyId;
}
// GoogleTest finds PrintTo through the argument's namespace and uses it to show records when a
// comparison fails.
inline void PrintTo(const GroupFileRecord& record, std::ostream* out) {
    *out << "{" << record.id << ", \"" << record.name.toStdString() << "\"}";
}
// The property id is printed in hex; std::dec then puts the stream back, because the base sticks
// and would change the ids printed after it.
inline void PrintTo(const MemberFileRecord& r, std::ostream* out) {
    *out << "{" << r.id << ", group " << r.groupId << ", contact " << r.contactId << "/0x"
         << std::hex << r.propertyId << std::dec << "}";
}

// Answers the chooser as a user would, one answer per opening: a number of a contact (shown
// under its stored name unless told otherwise), or a cancel.
class CPickingChooser : public IContactChooser {
public:
    struct Answer {
        std::optional<ContactRef> pick; // none: the user cancels
        Text shownName;                 // null: the stored name
    };

    HRESULT Choose(const CContactChooserRequest& request, CContactChoice* choice) override {
        // Recorded before any early return, so cancelled, failed and unexpected openings leave
        // their owner here too.
        owners.push_back(request.owner);
        if (answers.empty()) {
            // ADD_FAILURE marks the test as failed but does not stop it; the cancel returned next
            // gives the screen an ordinary answer to go on with.
            ADD_FAILURE() << "the chooser opened once more than expected";
            return HRESULT_FROM_WIN32(ERROR_CANCELLED);
        }
        // Copied, not referenced, because pop_front destroys the element.
        const Answer answer = answers.front();
        answers.pop_front();
        if (!answer.pick)
            return HRESULT_FROM_WIN32(ERROR_CANCELLED);
        // The contact is read at the time of the opening, so the choice reflects the database as
        // it is then, not as it was when the answer was queued.
        CContactsDb db;
        CContact contact;
        if (FAILED(db.Open()) || FAILED(db.ReadContact(answer.pick->contactId, &contact)))
            return E_FAIL;
        // A pick counts only if its property id is among the contact's present numbers; otherwise
        // the loop runs out and E_FAIL is returned with the choice untouched.
        for (const CPhoneNumber& number : contact.phones) {
            if (number.propid != answer.pick->propertyId)
                continue;
            choice->oid = contact.oid;
            choice->propid = number.propid;
            // Only a null name falls back to the stored one; a name that is empty but not null is
            // handed over as it is.
            choice->name = answer.shownName.isNull() ? contact.name : answer.shownName;
            choice->value = number.number;
            return S_OK;
        }
        return E_FAIL;
    }

    // Taken from the front, one per opening, so the order of queuing is the order of the openings.
    std::deque<Answer> answers;
    std::vector<QWidget*> owners;
};

// A device with a contacts database, a contact service not yet started and the groups files
// in the application folder.
class GroupsDeviceTest : public CDeviceTest {
protected:
    void SetUp() override {
        CDeviceTest::SetUp();
        ResetContactAppForTesting();
    }
    void TearDown() override {
        // The reverse of SetUp: the service is reset while the device made by the base class still
        // exists.
        ResetContactAppForTesting();
        CDeviceTest::TearDown();
    }

    QString GroupsPath() const { return AppDir() + QStringLiteral("/Groups"); }
    QString MembersPath() const { return AppDir() + QStringLiteral("/Members"); }
    void WriteGroups(const std::vector<GroupFileRecord>& records) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(WriteWholeFile(GroupsPath(), GroupFileBytes(records)));
    }
    void WriteMembers(const std::vector<MemberFileRecord>& records) {
        ASSERT_TRUE(WriteWholeFile(MembersPath(), MemberFileBytes(records)));
    }
    std::vector<GroupFileRecord> GroupRecords() const {
        return ParseGroupFile(ReadWholeFile(GroupsPath()));
    }
    std::vector<MemberFileRecord> MemberRecords() const {
        return ParseMemberFile(ReadWholeFile(MembersPath()));
    }

    // A device contact with one number; the reference to that number.
    ContactRef AddContact(const Text& name, const Text& number) {
        CContactsDb db;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has a result.
        EXPECT_EQ(db.Open(), S_OK) << db.LastError().toStdString();
        CContactCard card;
        card.name = name;
        card.phones.push_back({number, {QStringLiteral("cell")}, {}});
        CEOID oid = 0;
        EXPECT_EQ(db.AddContact(card, &oid), S_OK) << db.LastError().toStdString();
        std::vector<CPhoneNumber> numbers;
        EXPECT_EQ(db.ReadNumbers(oid, &numbers), S_OK);
        // If no number came back the property id is 0, which avoids reading the front of an empty
        // vector.
        return {oid, numbers.empty() ? 0u : numbers.front().propid};
    }
    void DeleteContact(const ContactRef& contact) {
        CContactsDb db;
        ASSERT_EQ(db.Open(), S_OK);
        ASSERT_EQ(db.DeleteContact(contact.contactId), S_OK);
    }
    static MemberFileRecord Member(std::int32_t id, std::int32_t groupId, const ContactRef& c) {
        return {id, groupId, c.contactId, c.propertyId};
    }

    static std::vector<Text> Rows(const CListView* list, int column = 0) {
        return ListRows(list, column);
    }
    static std::vector<std::int32_t> RowIds(const CListView* list) { return ListRowIds(list); }
    static int SelectedRows(const CListView* list) { return SelectedRowCount(list); }
    // Searches column 0 from the top, so of several rows with the same text the first is returned.
    // No match fails the test and gives -1.
    static int RowNamed(const CListView* list, const Text& text) {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == text)
                return row;
        ADD_FAILURE() << "no row " << text.toStdString();
        return -1;
    }

    // Makes the device as wide as it takes for the list's client area to be `width` pixels.
    void FitListWidth(CListView* list, int width) {
        CDeviceWindow& device = CDeviceWindow::Instance();
        // A list of 228 pixels that should have 240 makes the device 12 pixels wider. Settle lets
        // the layout follow before the width is read again, and further passes correct what is
        // left if the list did not follow pixel for pixel.
        for (int attempt = 0; attempt < 3 && list->ClientWidth() != width; ++attempt) {
            device.resize(device.width() + width - list->ClientWidth(), device.height());
            Device().Settle();
        }
        ASSERT_EQ(list->ClientWidth(), width);
    }
};
