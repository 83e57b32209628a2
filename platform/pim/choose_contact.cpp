/*
 * Bridges the C-style CHOOSECONTACT record to whichever IContactChooser is installed.
 * ChooseContact validates the record, copies its inputs into a request, runs the chooser, and
 * writes the outputs back on success. The installed chooser is a plain global pointer that is not
 * owned here, so it must outlive its installation.
 */
#include "platform/pim/choose_contact.h"

#include "platform/pim/contact_chooser.h"

namespace {

IContactChooser* g_chooser = nullptr;

Text TextOrEmpty(const char16_t* text) {
    return text ? Text::fromUtf16(text) : Text();
}

} // namespace

IContactChooser* SetContactChooser(IContactChooser* chooser) {
    IContactChooser* previous = g_chooser;
    g_chooser = chooser;
    return previous;
}

IContactChooser* CurrentContactChooser() {
    return g_chooser;
}

HRESULT ChooseContact(CHOOSECONTACT* choose) {
    // The size must match exactly; a record whose cbSize was left at zero is refused.
    if (!choose || choose->cbSize != sizeof(CHOOSECONTACT))
        return E_INVALIDARG;
    if (choose->cRequiredProperties && !choose->rgpropidRequiredProperties)
        return E_INVALIDARG;
    if (!g_chooser)
        return HRESULT_FROM_WIN32(ERROR_NOT_READY);
    CContactChooserRequest request;
    request.owner = choose->hwndOwner;
    request.flags = choose->dwFlags;
    request.title = TextOrEmpty(choose->lpstrTitle);
    request.choosePropertyText = TextOrEmpty(choose->lpstrChoosePropertyText);
    request.restrictContacts = TextOrEmpty(choose->lpstrRestrictContacts);
    request.incrementalFilter = TextOrEmpty(choose->lpstrIncrementalFilter);
    request.requiredProperties.assign(choose->rgpropidRequiredProperties,
                                      choose->rgpropidRequiredProperties +
                                          choose->cRequiredProperties);
    CContactChoice choice;
    const HRESULT hr = g_chooser->Choose(request, &choice);
    if (FAILED(hr))
        return hr;
    // Both strings are allocated before an output is written, so running out of memory leaves the
    // record's outputs as they were. A string that was not asked for comes back null.
    BSTR name = nullptr;
    BSTR value = nullptr;
    if (choose->dwFlags & CCF_RETURNCONTACTNAME) {
        name = SysAllocString(choice.name);
        if (!name)
            return E_OUTOFMEMORY;
    }
    if (choose->dwFlags & CCF_RETURNPROPERTYVALUE) {
        value = SysAllocString(choice.value);
        if (!value) {
            // The name may be null here, when only the value was requested.
            SysFreeString(name);
            return E_OUTOFMEMORY;
        }
    }
    choose->oidContactID = choice.oid;
    choose->propidSelected = choice.propid;
    choose->bstrContactName = name;
    choose->bstrPropertyValueSelected = value;
    return hr;
}
