#include "features/saving_product/domain/saving_request_id.h"

#include "platform/api/network_exception.h"
#include "platform/api/request_id.h"

namespace tovra::saving_product {

bool savingMayHaveGoneThrough(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkException &network) {
        return network.mayHaveGoneThrough();
    } catch (...) {
        return false;
    }
}

QString SavingRequestId::take()
{
    if (m_id.isEmpty())
        m_id = newRequestId();
    return m_id;
}

void SavingRequestId::settle(const std::exception_ptr &failure)
{
    if (!savingMayHaveGoneThrough(failure))
        m_id.clear();
}

} // namespace tovra::saving_product
