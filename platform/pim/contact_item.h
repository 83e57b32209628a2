#pragma once

#include "platform/pim/poutlook_app.h"

#include <cstdint>
#include <memory>
#include <vector>

class CContactService;

// One contact of the service; reads its values when asked, so it never shows stale data.
class CContactItem : public IItem {
public:
    CContactItem(std::shared_ptr<CContactService> service, CEOID oid);

    HRESULT GetProps(const CEPROPID* ids, std::uint32_t flags, std::uint16_t count,
                     std::vector<CEPROPVAL>* values) override;

private:
    std::shared_ptr<CContactService> m_service;
    CEOID m_oid;
};
