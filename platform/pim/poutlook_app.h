#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

// One contact, opened by object id.
class IItem {
public:
    virtual ~IItem() = default;
    // The values of count ids in the order asked. A value the contact does not have comes
    // back with CEDB_PROPNOTFOUND and without text.
    virtual HRESULT GetProps(const CEPROPID* ids, std::uint32_t flags, std::uint16_t count,
                             std::vector<CEPROPVAL>* values) = 0;
};

// The contact application object: the device's contacts as the application sees them.
class IPOutlookApp2 {
public:
    virtual ~IPOutlookApp2() = default;
    virtual HRESULT Logon(QWidget* window) = 0;
    // HRESULT_FROM_WIN32(ERROR_NOT_FOUND) when the contact no longer exists, here or at the
    // item's first GetProps.
    virtual HRESULT GetItemFromOidEx(CEOID oid, std::uint32_t flags,
                                     std::shared_ptr<IItem>* item) = 0;
    // What GetProps of the item of oid gives, for a caller that keeps no item: a lookup
    // then costs no object of its own.
    virtual HRESULT GetItemProps(CEOID oid, const CEPROPID* ids, std::uint16_t count,
                                 std::vector<CEPROPVAL>* values) {
        std::shared_ptr<IItem> item;
        const HRESULT hr = GetItemFromOidEx(oid, 0, &item);
        if (FAILED(hr))
            return hr;
        if (!item)
            return E_POINTER;
        return item->GetProps(ids, CEDB_ALLOWREALLOC, count, values);
    }
    // The name and the referenced number of many contacts at once, in the order given, each
    // as GetProps of {PIMPR_NAME, propid} on its item gives them. E_NOTIMPL where the
    // contacts can only be read one at a time.
    virtual HRESULT GetNamesAndNumbers(const std::vector<CNumberRef>& /*refs*/,
                                       std::vector<CNameAndNumber>* /*values*/) {
        return E_NOTIMPL;
    }
};

// Creates the contact application object over the device's contacts.db. Fails when the
// database cannot be opened (no device folder, no contacts.db, unreadable, not a database,
// newer schema).
HRESULT CreatePOutlookApp(std::shared_ptr<IPOutlookApp2>* app);
