/*
 * Passes the close request on to a navigation service held by reference, which must outlive this
 * object.
 */
#include "features/ekyc/verify_phone/navigation/verify_phone_navigator.h"

#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

VerifyPhoneNavigatorImpl::VerifyPhoneNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void VerifyPhoneNavigatorImpl::pop()
{
    m_navigation.pop();
}

} // namespace tovra::ekyc
