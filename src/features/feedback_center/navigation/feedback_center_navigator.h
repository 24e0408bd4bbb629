#pragma once

#include "core/registry/per_request.h"

#include <QString>

#include <functional>

namespace tovra {
class NavigationServiceType;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::feedback_center {

/// What the feedback center takes from the application.
struct FeedbackCenterHooks
{
    std::function<firestore::DocumentClient &()> documents;
    /// The signed-in user's id; empty when nobody is.
    std::function<QString()> userId;
    /// The main tab bar's home tab, every route above it removed.
    std::function<void()> toHome;
};

void configureFeedbackCenter(FeedbackCenterHooks hooks);
[[nodiscard]] const FeedbackCenterHooks &feedbackCenterHooks();

class FeedbackCenterNavigator
{
public:
    virtual ~FeedbackCenterNavigator() = default;
    /// "/feedbackCenter".
    virtual void start() = 0;
    virtual void showFeedbackSuccess() = 0;
    /// "/feedbackHistory".
    virtual void toHistory() = 0;
    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
};

PerRequest registryKind(const FeedbackCenterNavigator *);

class FeedBackCenterNavigatorImpl final : public FeedbackCenterNavigator
{
public:
    explicit FeedBackCenterNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    void start() override;
    void showFeedbackSuccess() override;
    void toHistory() override;
    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::feedback_center
