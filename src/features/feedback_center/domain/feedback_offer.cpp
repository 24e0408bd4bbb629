/*
 * Makes an offer at most once per object: the first request checks whether one is due, then opens
 * the center and records it.
 */
#include "features/feedback_center/domain/feedback_offer.h"

namespace tovra::feedback_center {

QCoro::Task<bool> FeedbackOffer::request()
{
    if (m_asked)
        co_return false;
    // Set before the first suspension, so a second request made while the check is pending returns
    // false.
    m_asked = true;
    auto checking = m_deps.isDue();
    const bool due = co_await std::move(checking);
    if (!due)
        co_return false;
    m_deps.open();
    m_deps.remember();
    co_return true;
}

} // namespace tovra::feedback_center
