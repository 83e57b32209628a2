#include "groups/living_members.h"

#include "contacts/contact_access.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr HRESULT kContactGone = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

std::uint64_t Key(const ContactRef& contact) {
    // The contact id fills the high half: contact 2 with property 5 gives 0x200000005.
    return std::uint64_t{contact.contactId} << 32 | contact.propertyId;
}

// The distinct contacts of the members, each with its place among them. An open-addressed
// table: a node per member of a large group cost more than reading its contact.
class CDistinctContacts {
public:
    explicit CDistinctContacts(std::size_t expected) {
        std::size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        m_slots.assign(size, kEmpty);
        m_contacts.reserve(expected);
    }

    // The contact's place, given a new one when first seen.
    std::size_t Add(const ContactRef& contact) {
        std::size_t& slot = m_slots[SlotOf(Key(contact))];
        if (slot == kEmpty) {
            slot = m_contacts.size();
            m_contacts.push_back(contact);
        }
        return slot;
    }
    // The contact's place, or kEmpty when it was never added.
    std::size_t Find(const ContactRef& contact) const { return m_slots[SlotOf(Key(contact))]; }
    const std::vector<ContactRef>& Contacts() const { return m_contacts; }

    static constexpr std::size_t kEmpty = ~std::size_t{0};

private:
    // Where the key is, or the free slot where it would go.
    std::size_t SlotOf(std::uint64_t key) const {
        const std::size_t mask = m_slots.size() - 1;
        // Object ids come in runs: mixed, so that they do not crowd together.
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_slots[at] != kEmpty && Key(m_contacts[m_slots[at]]) != key)
            at = (at + 1) & mask;
        return at;
    }

    std::vector<std::size_t> m_slots;
    std::vector<ContactRef> m_contacts;
};

} // namespace

LivingMembers LoadLivingMembers(CMembersDb& db, const Text& unreadableName) {
    LivingMembers living;
    std::vector<CMembersDb::Member> members;
    living.readError = db.ReadMembers(&members);
    // Each distinct contact is asked for once, all of them in one go.
    CDistinctContacts distinct(members.size());
    std::vector<std::size_t> contactOf;
    contactOf.reserve(members.size());
    for (const CMembersDb::Member& member : members)
        contactOf.push_back(distinct.Add(member.contact));
    std::vector<CNameAndNumber> found;
    ResolveContactRefs(distinct.Contacts(), &found);
    bool anyGone = false;
    living.rows.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const CNameAndNumber& lookup = found[contactOf[i]];
        if (lookup.result == kContactGone) {
            anyGone = true;
            continue;
        }
        living.rows.push_back({members[i], FAILED(lookup.result) ? unreadableName : lookup.name});
    }
    if (anyGone)
        living.purgeError = db.DeleteMembersWhere([&](const CMembersDb::Member& member) {
            const std::size_t at = distinct.Find(member.contact);
            return at != CDistinctContacts::kEmpty && found[at].result == kContactGone;
        });
    return living;
}
