#include "groups/living_members.h"

#include "contacts/contact_access.h"

#include <cstdint>
#include <unordered_map>

namespace {

constexpr HRESULT kContactGone = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

std::uint64_t Key(const ContactRef& contact) {
    return std::uint64_t{contact.contactId} << 32 | contact.propertyId;
}

} // namespace

LivingMembers LoadLivingMembers(CMembersDb& db, const Text& unreadableName) {
    LivingMembers living;
    std::vector<CMembersDb::Member> members;
    living.readError = db.ReadMembers(&members);
    // Each distinct contact is asked for once, all of them in one go.
    std::unordered_map<std::uint64_t, std::size_t> lookups;
    std::vector<ContactRef> asked;
    for (const CMembersDb::Member& member : members)
        if (lookups.try_emplace(Key(member.contact), asked.size()).second)
            asked.push_back(member.contact);
    std::vector<CNameAndNumber> found;
    ResolveContactRefs(asked, &found);
    auto lookupOf = [&](const CMembersDb::Member& member) -> const CNameAndNumber& {
        return found[lookups.find(Key(member.contact))->second];
    };
    bool anyGone = false;
    living.rows.reserve(members.size());
    for (const CMembersDb::Member& member : members) {
        const CNameAndNumber& lookup = lookupOf(member);
        if (lookup.result == kContactGone) {
            anyGone = true;
            continue;
        }
        living.rows.push_back({member, FAILED(lookup.result) ? unreadableName : lookup.name});
    }
    if (anyGone)
        living.purgeError = db.DeleteMembersWhere([&](const CMembersDb::Member& member) {
            const auto at = lookups.find(Key(member.contact));
            return at != lookups.end() && found[at->second].result == kContactGone;
        });
    return living;
}
