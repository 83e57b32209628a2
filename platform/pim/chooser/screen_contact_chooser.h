#pragma once

#include "platform/pim/contact_chooser.h"

// The chooser the device installs: it opens the contacts database for each choice and
// runs the chooser screen over the requesting screen.
class CScreenContactChooser : public IContactChooser {
public:
    HRESULT Choose(const CContactChooserRequest& request, CContactChoice* choice) override;
};
