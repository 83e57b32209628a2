#include "send/recipient_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Counts what is outstanding and fails the n-th allocation when asked.
class CCountingAllocator final : public CBufferAllocator {
public:
    HRESULT Allocate(std::size_t size, void** buffer) override {
        ++m_calls;
        if (m_calls == m_failAt)
            return E_OUTOFMEMORY;
        *buffer = std::malloc(size);
        m_live.insert(*buffer);
        return S_OK;
    }
    void Free(void* buffer) override {
        // A double free would show as a pointer no longer outstanding.
        ASSERT_EQ(m_live.erase(buffer), 1u);
        std::free(buffer);
    }
    void FailAt(int call) {
        m_failAt = call;
        m_calls = 0;
    }
    std::size_t Live() const { return m_live.size(); }

private:
    int m_calls = 0;
    int m_failAt = 0;
    std::set<void*> m_live;
};

Text ValueText(const PropValue& value) {
    return Text::fromUtf16(value.Value.lpszW);
}

TEST(RecipientList, EntriesCarryTypeAddressTypeNameAndNumber) {
    CCountingAllocator heap;
    RecipientList list(heap);
    ASSERT_EQ(list.Reserve(3), S_OK);
    EXPECT_EQ(list.AddRecipient("Anna", "+49 170 1"), S_OK);
    EXPECT_EQ(list.AddRecipient(QString::fromUtf8("Борис"), "0171"), S_OK);
    ASSERT_EQ(list.Count(), 2u);
    const AddressEntry& second = list.List()->aEntries[1];
    ASSERT_EQ(second.cValues, 4u);
    EXPECT_EQ(second.rgPropVals[0].ulPropTag, PR_RECIPIENT_TYPE);
    EXPECT_EQ(second.rgPropVals[0].Value.l, MAPI_TO);
    EXPECT_EQ(second.rgPropVals[1].ulPropTag, PR_ADDRTYPE_W);
    EXPECT_EQ(ValueText(second.rgPropVals[1]), "SMS");
    EXPECT_EQ(second.rgPropVals[2].ulPropTag, PR_DISPLAY_NAME_W);
    EXPECT_EQ(ValueText(second.rgPropVals[2]), QString::fromUtf8("Борис"));
    EXPECT_EQ(second.rgPropVals[3].ulPropTag, PR_EMAIL_ADDRESS_W);
    EXPECT_EQ(ValueText(second.rgPropVals[3]), "0171");
    EXPECT_EQ(ValueText(list.List()->aEntries[0].rgPropVals[3]), "+49 170 1");
}

TEST(RecipientList, CapacityRulesAndResultCodes) {
    CCountingAllocator heap;
    RecipientList list(heap);
    EXPECT_EQ(list.AddRecipient("A", "1"), E_UNEXPECTED);
    ASSERT_EQ(list.Reserve(2), S_OK);
    // Everything after a zero unit would be lost on the way to the store.
    EXPECT_EQ(
        list.AddRecipient("A", QStringLiteral("+4917") + QChar(u'\0') + QStringLiteral(" 999")),
        E_INVALIDARG);
    EXPECT_EQ(list.AddRecipient("A", "1"), S_OK);
    EXPECT_EQ(list.AddRecipient("B", "2"), S_OK);
    EXPECT_EQ(list.AddRecipient("C", "3"), E_INVALIDARG);
    EXPECT_EQ(list.Count(), 2u);

    EXPECT_EQ(list.Reserve(0), E_INVALIDARG);
    EXPECT_EQ(list.Capacity(), 0u);
    EXPECT_EQ(list.List(), nullptr);
    EXPECT_EQ(list.AddRecipient("A", "1"), E_UNEXPECTED);
    EXPECT_EQ(heap.Live(), 0u);
}

TEST(RecipientList, ClearFreesEverythingOnceAndAllowsReserveAgain) {
    CCountingAllocator heap;
    {
        RecipientList list(heap);
        list.Clear();
        ASSERT_EQ(list.Reserve(2), S_OK);
        ASSERT_EQ(list.AddRecipient("A", "1"), S_OK);
        EXPECT_EQ(heap.Live(), 4u); // list, name, number, values
        list.Clear();
        list.Clear();
        EXPECT_EQ(heap.Live(), 0u);
        EXPECT_EQ(list.Capacity(), 0u);
        ASSERT_EQ(list.Reserve(1), S_OK);
        ASSERT_EQ(list.AddRecipient("", ""), S_OK);
        EXPECT_EQ(ValueText(list.List()->aEntries[0].rgPropVals[2]), "");
        // Reserving again drops what was there.
        ASSERT_EQ(list.Reserve(5), S_OK);
        EXPECT_EQ(list.Count(), 0u);
        ASSERT_EQ(list.AddRecipient("B", "2"), S_OK);
    }
    EXPECT_EQ(heap.Live(), 0u); // destroyed lists clear themselves
}

TEST(RecipientList, FailedAllocationsLeaveTheListAsItWas) {
    // Allocation 1 is the list; each recipient then takes name, number, values.
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        CCountingAllocator heap;
        RecipientList list(heap);
        ASSERT_EQ(list.Reserve(2), S_OK);
        ASSERT_EQ(list.AddRecipient("First", "1"), S_OK);
        heap.FailAt(failing);
        if (failing == 1) {
            // Reserving clears first, then fails: the list is empty.
            EXPECT_EQ(list.Reserve(4), E_OUTOFMEMORY);
            EXPECT_EQ(list.Capacity(), 0u);
            EXPECT_EQ(list.AddRecipient("A", "1"), E_UNEXPECTED);
        } else {
            heap.FailAt(failing - 1);
            EXPECT_EQ(list.AddRecipient("Second", "2"), E_OUTOFMEMORY);
            EXPECT_EQ(list.Count(), 1u);
            EXPECT_EQ(heap.Live(), 4u);
            EXPECT_EQ(list.AddRecipient("Second", "2"), S_OK);
        }
        list.Clear();
        EXPECT_EQ(heap.Live(), 0u);
    }
}

} // namespace
