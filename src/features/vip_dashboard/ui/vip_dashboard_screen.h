#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace tovra {
class RoundedTovraButton;
class ScrollPage;
} // namespace tovra

namespace tovra::vip_dashboard {

class VipDashboardChangeNotifier;

/// "/vip_dashboard": the benefits of the VIP membership and the way to the plan page. Owns its
/// state holder.
class VipDashboardScreen final : public QWidget
{
    Q_OBJECT

public:
    VipDashboardScreen(std::unique_ptr<VipDashboardChangeNotifier> notifier,
                       std::function<void()> onBack, QWidget *parent = nullptr);
    ~VipDashboardScreen() override;

    [[nodiscard]] VipDashboardChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] bool isShowingIndicator() const;
    [[nodiscard]] RoundedTovraButton *subscribeButton() const { return m_subscribe; }

private:
    void render();

    std::unique_ptr<VipDashboardChangeNotifier> m_notifier;
    QStackedWidget *m_states = nullptr;
    RoundedTovraButton *m_subscribe = nullptr;
};

} // namespace tovra::vip_dashboard
