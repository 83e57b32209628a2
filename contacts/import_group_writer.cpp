#include "contacts/import_group_writer.h"

#include "store/groups_db.h"
#include "store/members_db.h"

#include <QCoreApplication>

#include <set>

namespace {

Text Reason(Win32Error error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("the disk is full");
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("permission denied");
    case ERROR_CANT_ACCESS_FILE:
        return QStringLiteral("it is not a file");
    default:
        return QStringLiteral("error %1").arg(error);
    }
}

HRESULT Fail(Win32Error error, const CDbBase& db, const char* what, Text* message) {
    Text path;
    db.GetStorePath(&path);
    if (message)
        *message = QStringLiteral("%1: %2: %3").arg(path, QString::fromLatin1(what), Reason(error));
    return HRESULT_FROM_WIN32(error);
}

} // namespace

bool CImportGroupWriter::CheckName(const Text& name, Text* why) {
    if (name.trimmed().isEmpty()) {
        *why = QCoreApplication::translate("velotext-contacts", "a group name may not be empty");
        return false;
    }
    // The record keeps the name and its terminating zero.
    if (name.size() >= static_cast<qsizetype>(CGroupsDb::kNameUnits)) {
        *why = QCoreApplication::translate("velotext-contacts",
                                           "a group name has at most %1 characters")
                   .arg(CGroupsDb::kNameUnits - 1);
        return false;
    }
    return true;
}

HRESULT CImportGroupWriter::AddToGroup(const Text& name,
                                       const std::vector<CContactNumberRef>& numbers,
                                       CGroupAddResult* result, Text* error) {
    *result = CGroupAddResult();
    CGroupsDb groups;
    Win32Error e = groups.Open();
    if (e != ERROR_SUCCESS)
        return Fail(e, groups, "cannot open the groups", error);
    std::vector<CTextRecordsDb::CTextRecord> known;
    e = groups.ReadReachableRecords(&known);
    if (e != ERROR_SUCCESS)
        return Fail(e, groups, "cannot read the groups", error);
    std::int32_t groupId = 0;
    for (const CTextRecordsDb::CTextRecord& g : known)
        if (g.text == name) {
            groupId = g.id;
            break;
        }
    CMembersDb members;
    e = members.Open();
    if (e != ERROR_SUCCESS)
        return Fail(e, members, "cannot open the members", error);
    std::set<std::uint32_t> present;
    if (groupId != 0) {
        std::vector<CMembersDb::Member> all;
        e = members.ReadMembers(&all);
        if (e != ERROR_SUCCESS)
            return Fail(e, members, "cannot read the members", error);
        for (const CMembersDb::Member& m : all)
            if (m.groupId == groupId)
                present.insert(m.contact.contactId);
    }
    std::vector<ContactRef> adding;
    for (const CContactNumberRef& n : numbers) {
        if (!present.insert(n.oid).second) {
            ++result->present;
            continue;
        }
        adding.push_back({n.oid, n.propid});
    }
    std::uint32_t madeAt = 0;
    if (groupId == 0) {
        e = groups.AddGroup(name, &groupId);
        if (e != ERROR_SUCCESS)
            return Fail(e, groups, "cannot make the group", error);
        // A damaged file may hold the new id earlier on: the group would share that group's
        // members, so it is taken back.
        const int count = groups.RecordCount();
        if (count <= 0 || groups.FindGroup(groupId, nullptr, &madeAt) != ERROR_SUCCESS ||
            madeAt != static_cast<std::uint32_t>(count - 1)) {
            if (count > 0)
                groups.DeleteRecord(static_cast<std::uint32_t>(count - 1));
            return Fail(ERROR_FILE_CORRUPT, groups, "the groups file is damaged", error);
        }
        result->made = true;
    }
    e = members.AddMembers(groupId, adding);
    if (e != ERROR_SUCCESS) {
        if (result->made)
            groups.DeleteRecord(madeAt);
        result->made = false;
        result->present = 0;
        return Fail(e, members, "cannot add the members", error);
    }
    result->added = static_cast<int>(adding.size());
    return S_OK;
}
