#include "contacts/contact_access.h"

#include "platform/pim/choose_contact.h"

#include <new>
#include <utility>
#include <vector>

namespace {

// Made at the first GetContactApp; holds the object, or nothing when creating it failed.
struct CContactAppHolder {
    std::shared_ptr<IPOutlookApp2> app;
    // No database yet: an import in this run (the chooser offers one) makes it, and the
    // contacts picked from it must resolve without a restart.
    bool waitsForDatabase = false;
    // The values of the last lookup, kept for their buffer only.
    std::vector<CEPROPVAL> values;
};

CContactAppHolder* g_holder = nullptr;

// The application object, made at the first call; null when there is none. Lookups use it
// without taking a reference of their own.
IPOutlookApp2* ContactApp() {
    if (!g_holder) {
        g_holder = new (std::nothrow) CContactAppHolder;
        if (!g_holder)
            return nullptr;
        g_holder->waitsForDatabase = true;
    }
    if (!g_holder->app && g_holder->waitsForDatabase) {
        std::shared_ptr<IPOutlookApp2> created;
        const HRESULT hr = CreatePOutlookApp(&created);
        g_holder->waitsForDatabase = hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        if (SUCCEEDED(hr) && created) {
            created->Logon(nullptr);
            g_holder->app = std::move(created);
        }
    }
    return g_holder->app.get();
}

} // namespace

HRESULT GetContactApp(std::shared_ptr<IPOutlookApp2>* app) {
    if (!ContactApp())
        return E_POINTER;
    if (app)
        *app = g_holder->app;
    return S_OK;
}

namespace {

// Reads the name and the number, then the extra values asked for, in one GetProps.
HRESULT ResolveValues(std::uint32_t contactId, std::uint32_t propertyId, Text* name, Text* number,
                      Text* firstName, Text* lastName) {
    IPOutlookApp2* app = ContactApp();
    if (!app)
        return E_POINTER;
    const bool parts = firstName || lastName;
    const CEPROPID ids[4] = {PIMPR_NAME, propertyId, PIMPR_FIRST_NAME, PIMPR_LAST_NAME};
    const std::uint16_t count = parts ? 4 : 2;
    // Emptied first: whatever the last lookup read must never pass for this one's.
    std::vector<CEPROPVAL>& values = g_holder->values;
    values.clear();
    const HRESULT hr = app->GetItemProps(contactId, ids, count, &values);
    const CNameAndNumber first = NameAndNumberOf(hr, values);
    if (FAILED(first.result))
        return first.result;
    if (values.size() < count)
        return E_FAIL;
    auto text = [](const CEPROPVAL& v) {
        return v.lpwstr.isNull() ? Text(QLatin1String("")) : v.lpwstr;
    };
    if (name)
        *name = first.name;
    if (number)
        *number = first.number;
    if (firstName)
        *firstName = text(values[2]);
    if (lastName)
        *lastName = text(values[3]);
    return S_OK;
}

} // namespace

HRESULT ResolveContactRef(std::uint32_t contactId, std::uint32_t propertyId, Text* name,
                          Text* number) {
    return ResolveValues(contactId, propertyId, name, number, nullptr, nullptr);
}

HRESULT ResolveContactRef(const ContactRef& ref, Text* name, Text* number, Text* firstName,
                          Text* lastName) {
    return ResolveValues(ref.contactId, ref.propertyId, name, number, firstName, lastName);
}

HRESULT ResolveContactRefs(const std::vector<ContactRef>& refs,
                           std::vector<CNameAndNumber>* values) {
    if (!values)
        return E_POINTER;
    IPOutlookApp2* app = ContactApp();
    if (!app) {
        values->assign(refs.size(), CNameAndNumber{E_POINTER, Text(), Text()});
        return S_OK;
    }
    std::vector<CNumberRef> asked;
    asked.reserve(refs.size());
    for (const ContactRef& ref : refs)
        asked.push_back({ref.contactId, ref.propertyId});
    if (SUCCEEDED(app->GetNamesAndNumbers(asked, values)) && values->size() == refs.size())
        return S_OK;
    // Where many cannot be read at once, each is read as a lookup of its own reads it.
    std::vector<CNameAndNumber> one(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i)
        one[i].result = ResolveContactRef(refs[i], &one[i].name, &one[i].number);
    *values = std::move(one);
    return S_OK;
}

HRESULT PickContactNumber(QWidget* owner, Text* name, Text* number, std::uint32_t* contactId,
                          std::uint32_t* propertyId) {
    static const CEPROPID required[1] = {PIMPR_ALL_PHONE};
    CHOOSECONTACT choose{};
    choose.cbSize = sizeof(CHOOSECONTACT);
    choose.hwndOwner = owner;
    choose.dwFlags = CCF_RETURNCONTACTNAME | CCF_RETURNPROPERTYVALUE;
    choose.cRequiredProperties = 1;
    choose.rgpropidRequiredProperties = required;
    const HRESULT hr = ChooseContact(&choose);
    if (SUCCEEDED(hr)) {
        if (name)
            *name = TextFromBstr(choose.bstrContactName);
        if (number)
            *number = TextFromBstr(choose.bstrPropertyValueSelected);
        if (contactId)
            *contactId = choose.oidContactID;
        if (propertyId)
            *propertyId = choose.propidSelected;
    }
    SysFreeString(choose.bstrContactName);
    SysFreeString(choose.bstrPropertyValueSelected);
    return hr;
}

void ResetContactAppForTesting() {
    delete g_holder;
    g_holder = nullptr;
}
