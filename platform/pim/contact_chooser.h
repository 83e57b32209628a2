#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"

#include <cstdint>
#include <vector>

class QWidget;

// What the application asks of the chooser.
struct CContactChooserRequest {
    QWidget* owner = nullptr;
    std::uint32_t flags = 0; // CCF_ flags of the request
    Text title;              // empty: the chooser's own title
    Text choosePropertyText;
    Text restrictContacts;
    Text incrementalFilter; // the search text to start with
    // The user may pick only values of these properties; PIMPR_ALL_PHONE means any phone
    // number.
    std::vector<CEPROPID> requiredProperties;
};

// What the user picked.
struct CContactChoice {
    CEOID oid = 0;
    Text name; // the contact's name as the chooser shows it
    CEPROPID propid = 0;
    Text value; // the picked value (the number)
};

// The contact chooser of the device: a modal screen in the application, a responder in
// tests. Returns a success code with choice filled when the user picked a value,
// HRESULT_FROM_WIN32(ERROR_CANCELLED) when the user cancelled, another failure code when
// the chooser could not run.
class IContactChooser {
public:
    virtual ~IContactChooser() = default;
    virtual HRESULT Choose(const CContactChooserRequest& request, CContactChoice* choice) = 0;
};

// Makes chooser the one ChooseContact uses (not owned; null: none) and returns the one
// before. Without a chooser ChooseContact fails with HRESULT_FROM_WIN32(ERROR_NOT_READY).
IContactChooser* SetContactChooser(IContactChooser* chooser);
IContactChooser* CurrentContactChooser();

// Installs a chooser for the life of the object, then puts back the one before.
class CContactChooserScope {
public:
    explicit CContactChooserScope(IContactChooser* chooser)
        : m_previous(SetContactChooser(chooser)) {}
    ~CContactChooserScope() { SetContactChooser(m_previous); }
    CContactChooserScope(const CContactChooserScope&) = delete;
    CContactChooserScope& operator=(const CContactChooserScope&) = delete;

private:
    IContactChooser* m_previous;
};
