#pragma once

#include "platform/pim/contacts_db.h"
#include "platform/pim/poutlook_app.h"

#include <cstdint>
#include <memory>
#include <vector>

// The contact application object over one open contacts database.
class CContactService : public IPOutlookApp2, public std::enable_shared_from_this<CContactService> {
public:
    explicit CContactService(std::unique_ptr<CContactsDb> db);

    HRESULT Logon(QWidget* window) override;
    HRESULT GetItemFromOidEx(CEOID oid, std::uint32_t flags, std::shared_ptr<IItem>* item) override;
    HRESULT GetItemProps(CEOID oid, const CEPROPID* ids, std::uint16_t count,
                         std::vector<CEPROPVAL>* values) override;
    HRESULT GetNamesAndNumbers(const std::vector<CNumberRef>& refs,
                               std::vector<CNameAndNumber>* values) override;

    // The values of a contact. A contact or number not found in a database file that was
    // moved away or replaced during the run is looked for in the file now at its path, or
    // the service is down when there is none: a member is never purged for a file that is
    // no longer the device's.
    HRESULT GetProps(CEOID oid, const CEPROPID* ids, int count, std::vector<CEPROPVAL>* values);

private:
    std::unique_ptr<CContactsDb> m_db;
};
