#pragma once

#include "platform/pim/contacts_db.h"
#include "platform/pim/poutlook_app.h"

#include <memory>

// The contact application object over one open contacts database.
class CContactService : public IPOutlookApp2, public std::enable_shared_from_this<CContactService> {
public:
    explicit CContactService(std::unique_ptr<CContactsDb> db);

    HRESULT Logon(QWidget* window) override;
    HRESULT GetItemFromOidEx(CEOID oid, std::uint32_t flags, std::shared_ptr<IItem>* item) override;

    CContactsDb& Db() { return *m_db; }

private:
    std::unique_ptr<CContactsDb> m_db;
};
