#pragma once

#include <memory>

namespace tovra {
class RouteTable;
}

namespace tovra::feedback_center {

class FeedbackOffer;

/// Installs "/feedbackCenter" and "/feedbackHistory".
void registerFeedbackCenterPages(RouteTable &table);

/// The offer after an order, once per run of the application.
[[nodiscard]] FeedbackOffer &feedbackOffer();

/// Opens the center when the post-order offer is due.
void feedbackCenterRequest();

} // namespace tovra::feedback_center
