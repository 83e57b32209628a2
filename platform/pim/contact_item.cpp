#include "platform/pim/contact_item.h"

#include "platform/pim/contact_service.h"

#include <utility>

CContactItem::CContactItem(std::shared_ptr<CContactService> service, CEOID oid)
    : m_service(std::move(service)), m_oid(oid) {}

HRESULT CContactItem::GetProps(const CEPROPID* ids, std::uint32_t, std::uint16_t count,
                               std::vector<CEPROPVAL>* values) {
    return m_service->GetItemProps(m_oid, ids, count, values);
}
