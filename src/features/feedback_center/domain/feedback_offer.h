#pragma once

#include <QCoroTask>

#include <functional>

namespace tovra::feedback_center {

/// The feedback center offered after an order: only the first request of a run asks, and it
/// opens the center when the last offer is 30 days old or more (or there was none).
class FeedbackOffer
{
public:
    struct Deps
    {
        /// Whether the stored time allows an offer now.
        std::function<QCoro::Task<bool>()> isDue;
        std::function<void()> open;
        /// Stores now as the last offer.
        std::function<void()> remember;
    };

    explicit FeedbackOffer(Deps deps) : m_deps(std::move(deps)) {}

    /// True when the center was opened.
    [[nodiscard]] QCoro::Task<bool> request();

private:
    Deps m_deps;
    bool m_asked = false;
};

} // namespace tovra::feedback_center
