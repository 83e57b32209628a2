#include "groups/living_members.h"

#include "contacts/contact_access.h"

#include <cstdint>
#include <unordered_map>

namespace {

constexpr HRESULT kContactGone = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

std::uint64_t Key(const ContactRef& contact) {
    return std::uint64_t{contact.contactId} << 32 | contact.propertyId;
}

struct Lookup {
    HRESULT result;
    Text name;
};

} // namespace

LivingMembers LoadLivingMembers(CMembersDb& db, const Text& unreadableName) {
    LivingMembers living;
    std::vector<CMembersDb::Member> members;
    living.readError = db.ReadMembers(&members);
    std::unordered_map<std::uint64_t, Lookup> lookups;
    bool anyGone = false;
    for (const CMembersDb::Member& member : members) {
        auto [at, fresh] = lookups.try_emplace(Key(member.contact), Lookup{S_OK, Text()});
        if (fresh)
            at->second.result = ResolveContactRef(member.contact, &at->second.name, nullptr);
        const Lookup& lookup = at->second;
        if (lookup.result == kContactGone) {
            anyGone = true;
            continue;
        }
        living.rows.push_back({member, FAILED(lookup.result) ? unreadableName : lookup.name});
    }
    if (anyGone)
        living.purgeError = db.DeleteMembersWhere([&](const CMembersDb::Member& member) {
            const auto found = lookups.find(Key(member.contact));
            return found != lookups.end() && found->second.result == kContactGone;
        });
    return living;
}
