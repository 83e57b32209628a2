#pragma once

#include "platform/messaging/store/message_session.h"

#include <memory>

// The message store of the device folder (or of a given file) behind the session interface.
class CSqliteMessaging final : public IMessaging {
public:
    // An empty path means messages.db in the device folder.
    explicit CSqliteMessaging(Text path = Text());

    HRESULT Initialize() override;
    HRESULT Logon(std::unique_ptr<IMsgSession>* session) override;
    void Uninitialize() override;

    // Sessions, tables, stores, folders and messages not yet released.
    int OpenObjects() const { return *m_open; }
    int Initialized() const { return m_initialized; }

private:
    Text m_path;
    int m_initialized = 0;
    std::shared_ptr<int> m_open;
};
