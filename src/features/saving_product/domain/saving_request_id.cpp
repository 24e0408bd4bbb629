/*
 * An empty m_id means no id is held: take fills it once, and settle empties it unless
 * mayHaveGoneThrough accepts the failure.
 */
#include "features/saving_product/domain/saving_request_id.h"

#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"

namespace tovra::saving_product {

QString SavingRequestId::take()
{
    if (m_id.isEmpty())
        m_id = newRequestId();
    return m_id;
}

void SavingRequestId::settle(const std::exception_ptr &failure)
{
    if (!mayHaveGoneThrough(failure))
        m_id.clear();
}

} // namespace tovra::saving_product
