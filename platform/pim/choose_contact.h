#pragma once

#include "platform/os/errors.h"
#include "platform/pim/bstr.h"
#include "platform/pim/pim_types.h"

#include <cstdint>

class QWidget;

inline constexpr std::uint32_t CCF_RETURNCONTACTNAME = 0x08;
inline constexpr std::uint32_t CCF_RETURNPROPERTYVALUE = 0x10;

// The chooser's record: zeroed, cbSize set to sizeof(CHOOSECONTACT), inputs filled; the
// four outputs are set on success. The receiver frees both strings with SysFreeString.
struct CHOOSECONTACT {
    std::uint32_t cbSize;
    QWidget* hwndOwner;
    std::uint32_t dwFlags;
    const char16_t* lpstrTitle;
    const char16_t* lpstrChoosePropertyText;
    const char16_t* lpstrRestrictContacts;
    const char16_t* lpstrIncrementalFilter;
    std::uint32_t cRequiredProperties;
    const CEPROPID* rgpropidRequiredProperties;
    CEOID oidContactID;
    BSTR bstrContactName;
    CEPROPID propidSelected;
    BSTR bstrPropertyValueSelected;
};

// Runs the installed contact chooser modally and returns its result code.
HRESULT ChooseContact(CHOOSECONTACT* choose);
