#include "platform/pim/contact_service.h"

#include "platform/pim/contact_item.h"

CContactService::CContactService(std::unique_ptr<CContactsDb> db) : m_db(std::move(db)) {}

HRESULT CContactService::Logon(QWidget*) {
    return S_OK;
}

HRESULT CContactService::GetItemFromOidEx(CEOID oid, std::uint32_t, std::shared_ptr<IItem>* item) {
    if (!item)
        return E_POINTER;
    // The contact is read when its values are asked for, so that a lookup is one query; a
    // contact that is gone fails there.
    auto opened = std::make_shared<CContactItem>(shared_from_this(), oid);
    *item = std::move(opened);
    return S_OK;
}

HRESULT CreatePOutlookApp(std::shared_ptr<IPOutlookApp2>* app) {
    if (!app)
        return E_POINTER;
    auto db = std::make_unique<CContactsDb>();
    // A device without its contacts database is a service that is down, never an empty
    // address book: every member would look like a deleted contact's.
    const HRESULT hr = db->OpenExisting();
    if (FAILED(hr))
        return hr;
    *app = std::make_shared<CContactService>(std::move(db));
    return S_OK;
}
