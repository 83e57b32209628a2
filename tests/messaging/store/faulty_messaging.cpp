#include "tests/messaging/store/faulty_messaging.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using Step = CFaultyMessaging::Step;

class CCounted {
public:
    explicit CCounted(std::shared_ptr<int> count) : m_count(std::move(count)) { ++*m_count; }
    ~CCounted() { --*m_count; }
    CCounted(const CCounted&) = delete;
    CCounted& operator=(const CCounted&) = delete;

private:
    std::shared_ptr<int> m_count;
};

class CMessageWrap final : public IMessage {
public:
    CMessageWrap(CFaultyMessaging& owner, std::unique_ptr<IMessage> real)
        : m_owner(owner), m_real(std::move(real)), m_count(owner.m_open) {}
    HRESULT ModifyRecipients(std::uint32_t flags, const AddressList* list) override {
        const HRESULT hr = m_owner.Fault(Step::ModifyRecipients);
        return FAILED(hr) ? hr : m_real->ModifyRecipients(flags, list);
    }
    HRESULT SetProps(std::uint32_t count, const PropValue* values) override {
        m_owner.lastProps.assign(values, values + count);
        m_owner.lastPropTexts.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            m_owner.lastPropTexts.push_back(PropType(values[i].ulPropTag) == PT_UNICODE
                                                ? Text::fromUtf16(values[i].Value.lpszW)
                                                : Text());
        const HRESULT hr = m_owner.Fault(Step::SetProps);
        return FAILED(hr) ? hr : m_real->SetProps(count, values);
    }
    HRESULT SubmitMessage(std::uint32_t flags) override {
        const HRESULT hr = m_owner.Fault(Step::SubmitMessage);
        return FAILED(hr) ? hr : m_real->SubmitMessage(flags);
    }

private:
    CFaultyMessaging& m_owner;
    std::unique_ptr<IMessage> m_real;
    CCounted m_count;
};

class CFolderWrap final : public IMsgFolder {
public:
    CFolderWrap(CFaultyMessaging& owner, std::unique_ptr<IMsgFolder> real)
        : m_owner(owner), m_real(std::move(real)), m_count(owner.m_open) {}
    HRESULT CreateMessage(std::uint32_t flags, std::unique_ptr<IMessage>* message) override {
        HRESULT hr = m_owner.Fault(Step::CreateMessage);
        if (FAILED(hr))
            return hr;
        std::unique_ptr<IMessage> real;
        hr = m_real->CreateMessage(flags, &real);
        if (SUCCEEDED(hr))
            *message = std::make_unique<CMessageWrap>(m_owner, std::move(real));
        return hr;
    }

private:
    CFaultyMessaging& m_owner;
    std::unique_ptr<IMsgFolder> m_real;
    CCounted m_count;
};

class CStoreWrap final : public IMsgStore {
public:
    CStoreWrap(CFaultyMessaging& owner, std::unique_ptr<IMsgStore> real)
        : m_owner(owner), m_real(std::move(real)), m_count(owner.m_open) {}
    HRESULT GetProps(PropTag tag, std::uint32_t flags, PropData* value) override {
        const HRESULT hr =
            m_owner.Fault(tag == PR_DISPLAY_NAME_W ? Step::GetDisplayName : Step::GetOutboxId);
        return FAILED(hr) ? hr : m_real->GetProps(tag, flags, value);
    }
    HRESULT OpenEntry(const EntryId& id, std::uint32_t flags,
                      std::unique_ptr<IMsgFolder>* folder) override {
        HRESULT hr = m_owner.Fault(Step::OpenEntry);
        if (FAILED(hr))
            return hr;
        std::unique_ptr<IMsgFolder> real;
        hr = m_real->OpenEntry(id, flags, &real);
        if (SUCCEEDED(hr))
            *folder = std::make_unique<CFolderWrap>(m_owner, std::move(real));
        return hr;
    }

private:
    CFaultyMessaging& m_owner;
    std::unique_ptr<IMsgStore> m_real;
    CCounted m_count;
};

class CTableWrap final : public IStoreTable {
public:
    CTableWrap(CFaultyMessaging& owner, std::unique_ptr<IStoreTable> real)
        : m_owner(owner), m_real(std::move(real)), m_count(owner.m_open) {}
    HRESULT QueryRow(bool* gotRow, EntryId* storeId) override {
        const HRESULT hr = m_owner.Fault(Step::QueryRow);
        return FAILED(hr) ? hr : m_real->QueryRow(gotRow, storeId);
    }

private:
    CFaultyMessaging& m_owner;
    std::unique_ptr<IStoreTable> m_real;
    CCounted m_count;
};

class CSessionWrap final : public IMsgSession {
public:
    CSessionWrap(CFaultyMessaging& owner, std::unique_ptr<IMsgSession> real)
        : m_owner(owner), m_real(std::move(real)), m_count(owner.m_open) {}
    HRESULT GetMsgStoresTable(std::uint32_t flags, std::unique_ptr<IStoreTable>* table) override {
        HRESULT hr = m_owner.Fault(Step::GetMsgStoresTable);
        if (FAILED(hr))
            return hr;
        std::unique_ptr<IStoreTable> real;
        hr = m_real->GetMsgStoresTable(flags, &real);
        if (SUCCEEDED(hr))
            *table = std::make_unique<CTableWrap>(m_owner, std::move(real));
        return hr;
    }
    HRESULT OpenMsgStore(const EntryId& id, std::uint32_t flags,
                         std::unique_ptr<IMsgStore>* store) override {
        HRESULT hr = m_owner.Fault(Step::OpenMsgStore);
        if (FAILED(hr))
            return hr;
        std::unique_ptr<IMsgStore> real;
        hr = m_real->OpenMsgStore(id, flags, &real);
        if (SUCCEEDED(hr))
            *store = std::make_unique<CStoreWrap>(m_owner, std::move(real));
        return hr;
    }
    HRESULT Logoff() override { return m_real->Logoff(); }

private:
    CFaultyMessaging& m_owner;
    std::unique_ptr<IMsgSession> m_real;
    CCounted m_count;
};

} // namespace

HRESULT CFaultyMessaging::Fault(Step step) {
    m_calls.push_back(step);
    if (step == m_failStep && Calls(step) == m_failOccurrence)
        return m_failCode;
    return S_OK;
}

int CFaultyMessaging::Calls(Step step) const {
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), step));
}

HRESULT CFaultyMessaging::Initialize() {
    HRESULT hr = Fault(Step::Initialize);
    if (SUCCEEDED(hr))
        hr = m_real.Initialize();
    if (SUCCEEDED(hr))
        ++m_initialized;
    return hr;
}

HRESULT CFaultyMessaging::Logon(std::unique_ptr<IMsgSession>* session) {
    HRESULT hr = Fault(Step::Logon);
    if (FAILED(hr))
        return hr;
    std::unique_ptr<IMsgSession> real;
    hr = m_real.Logon(&real);
    if (SUCCEEDED(hr))
        *session = std::make_unique<CSessionWrap>(*this, std::move(real));
    return hr;
}

void CFaultyMessaging::Uninitialize() {
    --m_initialized;
    m_real.Uninitialize();
}
