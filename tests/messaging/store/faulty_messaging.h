#pragma once

#include "platform/messaging/store/sqlite_messaging.h"

#include <QStringList>

#include <memory>
#include <vector>

// The real message store behind the session interface, failing one chosen step on request and
// counting what the caller still holds.
class CFaultyMessaging final : public IMessaging {
public:
    enum class Step {
        None,
        Initialize,
        Logon,
        GetMsgStoresTable,
        QueryRow,
        OpenMsgStore,
        GetDisplayName,
        GetOutboxId,
        OpenEntry,
        CreateMessage,
        ModifyRecipients,
        SetProps,
        SubmitMessage,
    };

    explicit CFaultyMessaging(const Text& dbPath) : m_real(dbPath) {}

    // Fails the given step's n-th call (1-based) with the code.
    void FailAt(Step step, HRESULT code, int occurrence = 1) {
        m_failStep = step;
        m_failCode = code;
        m_failOccurrence = occurrence;
    }

    HRESULT Initialize() override;
    HRESULT Logon(std::unique_ptr<IMsgSession>* session) override;
    void Uninitialize() override;

    // Wrapped objects alive, real objects alive, and initialisations not yet undone.
    int OpenObjects() const { return *m_open + m_real.OpenObjects(); }
    int Initialized() const { return m_initialized; }
    int Calls(Step step) const;
    std::vector<PropValue> lastProps;
    std::vector<Text> lastPropTexts;

    HRESULT Fault(Step step);
    std::shared_ptr<int> m_open = std::make_shared<int>(0);

private:
    CSqliteMessaging m_real;
    Step m_failStep = Step::None;
    HRESULT m_failCode = S_OK;
    int m_failOccurrence = 1;
    int m_initialized = 0;
    std::vector<Step> m_calls;
};
