#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "platform/pim/poutlook_app.h"
#include "store/contact_ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

// A counted reference to the process's one contact application object, made at the first
// call. S_OK, or E_POINTER when there is none: after a failed creation every call of the
// run fails at once, without trying again.
HRESULT GetContactApp(std::shared_ptr<IPOutlookApp2>* app);

// The contact's current name and the current value of the picked number; each output is
// optional and written only on success. Fails with HRESULT_FROM_WIN32(ERROR_NOT_FOUND) when
// the contact or its picked number no longer exists, and with E_POINTER when the contact
// service is down (no contacts database among them).
HRESULT ResolveContactRef(std::uint32_t contactId, std::uint32_t propertyId, Text* name,
                          Text* number);
inline HRESULT ResolveContactRef(const ContactRef& ref, Text* name, Text* number) {
    return ResolveContactRef(ref.contactId, ref.propertyId, name, number);
}

// The same with the parts of the contact's name as well (empty where it has none), for the
// fields of a message.
HRESULT ResolveContactRef(const ContactRef& ref, Text* name, Text* number, Text* firstName,
                          Text* lastName);

// ResolveContactRef of every reference, in the order given: each value's result is what it
// would return, name and number what it would write. Many references cost one walk over the
// contacts instead of one lookup each.
HRESULT ResolveContactRefs(const std::vector<ContactRef>& refs,
                           std::vector<CNameAndNumber>* values);

// Runs the contact chooser over owner; on success hands back the contact's name and the
// picked number as the chooser reports them, and the reference to that number. Every
// output is optional and written only on success. A cancelled chooser fails.
HRESULT PickContactNumber(QWidget* owner, Text* name, Text* number, std::uint32_t* contactId,
                          std::uint32_t* propertyId);
inline HRESULT PickContactNumber(QWidget* owner, Text* name, Text* number, ContactRef* contact) {
    return PickContactNumber(owner, name, number, contact ? &contact->contactId : nullptr,
                             contact ? &contact->propertyId : nullptr);
}

// For tests only: forgets the contact application object, so that the next call creates it
// again as at the start of a run.
void ResetContactAppForTesting();
