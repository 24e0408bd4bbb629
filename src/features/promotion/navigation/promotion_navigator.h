#pragma once

#include <QString>

#include <functional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::promotion {

class AwardNavigator;
struct Promotion;

class PromotionNavigator
{
public:
    virtual ~PromotionNavigator() = default;
    /// Pushes "/promotion".
    virtual void start() = 0;
    /// The congratulation sheet; its button returns to the first route and opens the awards.
    virtual void showCongrats(const Promotion &promotion) = 0;
    /// A red snack bar with an error icon.
    virtual void showError(const QString &message) = 0;
    /// The code may have been applied although no answer came; `retry` sends the same request.
    virtual void showUnconfirmed(std::function<void()> retry) = 0;
};

class PromotionNavigatorImpl final : public PromotionNavigator
{
public:
    PromotionNavigatorImpl(NavigationServiceType &navigation, AwardNavigator &awards);

    void start() override;
    void showCongrats(const Promotion &promotion) override;
    void showError(const QString &message) override;
    void showUnconfirmed(std::function<void()> retry) override;

private:
    NavigationServiceType &m_navigation;
    AwardNavigator &m_awards;
};

} // namespace tovra::promotion
