#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace tovra {
class RoundedTovraButton;
class ScrollPage;
class SmartRefresher;
class TovraAppBar;
} // namespace tovra

namespace tovra::premium {

class CurrentPlanNotifier;
class PlanCard;

/// "/premium/current-plan": the VIP banner, the comparison of the two plans, the notes, and a
/// bottom band with the plan cards and "Nâng cấp ngay". Owns its state holder.
class CurrentPlanScreen final : public QWidget
{
    Q_OBJECT

public:
    CurrentPlanScreen(std::unique_ptr<CurrentPlanNotifier> notifier, std::function<void()> onBack,
                      QWidget *parent = nullptr);
    ~CurrentPlanScreen() override;

    [[nodiscard]] CurrentPlanNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] TovraAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] ScrollPage *body() const { return m_body; }
    [[nodiscard]] RoundedTovraButton *upgradeButton() const { return m_upgrade; }
    [[nodiscard]] PlanCard *basicCard() const { return m_basicCard; }
    [[nodiscard]] PlanCard *vipCard() const { return m_vipCard; }
    /// The loading indicator shows until the first plans arrive.
    [[nodiscard]] bool isShowingPlans() const;

private:
    void render();
    [[nodiscard]] QWidget *makeBand();

    std::unique_ptr<CurrentPlanNotifier> m_notifier;
    TovraAppBar *m_appBar = nullptr;
    QStackedWidget *m_states = nullptr;
    ScrollPage *m_body = nullptr;
    SmartRefresher *m_refresher = nullptr;
    QWidget *m_cards = nullptr;
    PlanCard *m_basicCard = nullptr;
    PlanCard *m_vipCard = nullptr;
    RoundedTovraButton *m_upgrade = nullptr;
};

} // namespace tovra::premium
