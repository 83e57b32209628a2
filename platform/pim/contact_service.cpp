#include "platform/pim/contact_service.h"

#include "platform/pim/contact_item.h"

#include <cstddef>
#include <utility>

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

HRESULT CContactService::GetItemProps(CEOID oid, const CEPROPID* ids, std::uint16_t count,
                                      std::vector<CEPROPVAL>* values) {
    if (!values || (count && !ids))
        return E_INVALIDARG;
    return GetProps(oid, ids, count, values);
}

HRESULT CContactService::GetProps(CEOID oid, const CEPROPID* ids, int count,
                                  std::vector<CEPROPVAL>* values) {
    const HRESULT hr = m_db->GetProps(oid, ids, count, values);
    bool missing = hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    for (std::size_t i = 0; SUCCEEDED(hr) && i < values->size(); ++i)
        missing = missing ||
                  (PhoneSlot((*values)[i].propid) && ((*values)[i].wFlags & CEDB_PROPNOTFOUND));
    if (!missing)
        return hr;
    switch (m_db->CheckFileAtPath()) {
    case CContactsDb::FileAtPath::Same:
        return hr;
    case CContactsDb::FileAtPath::Gone:
        return E_POINTER;
    case CContactsDb::FileAtPath::Replaced:
        break;
    }
    auto now = std::make_unique<CContactsDb>();
    if (FAILED(now->OpenExisting(m_db->Path())))
        return E_POINTER;
    m_db = std::move(now);
    return m_db->GetProps(oid, ids, count, values);
}

HRESULT CContactService::GetNamesAndNumbers(const std::vector<CNumberRef>& refs,
                                            std::vector<CNameAndNumber>* values) {
    HRESULT hr = m_db->ReadNamesAndNumbers(refs, values);
    if (FAILED(hr))
        return hr;
    bool missing = false;
    for (const CNameAndNumber& value : *values)
        missing = missing || value.result == HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    if (!missing || m_db->CheckFileAtPath() == CContactsDb::FileAtPath::Same)
        return S_OK;
    // The file is no longer the device's: what is missing is asked as a lookup asks it.
    for (std::size_t i = 0; i < refs.size(); ++i) {
        CNameAndNumber& value = (*values)[i];
        if (value.result != HRESULT_FROM_WIN32(ERROR_NOT_FOUND))
            continue;
        const CEPROPID ids[2] = {PIMPR_NAME, refs[i].propid};
        std::vector<CEPROPVAL> props;
        hr = GetProps(refs[i].oid, ids, 2, &props);
        value = NameAndNumberOf(hr, props);
    }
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
