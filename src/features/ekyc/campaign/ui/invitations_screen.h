#pragma once

#include "core/clock.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
class ScrollPage;
class SmartRefresher;
class TovraTabBar;
} // namespace tovra

namespace tovra::ekyc {

class InvitationCard;
class InvitationsChangeNotifier;

/// The friends the user referred in two tabs, in progress and successful, with the filter,
/// the sort sheet and remind-all.
class InvitationsScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRemindAllLockMs = 60'000;

    /// Takes `model`, disposed with the page. `openSort` shows the sort sheet with the current
    /// key and hands the chosen one to the model.
    InvitationsScreen(InvitationsChangeNotifier *model, std::function<void()> openSort,
                      std::function<void()> onBack, QWidget *parent = nullptr);
    ~InvitationsScreen() override;

    [[nodiscard]] InvitationsChangeNotifier &model() const { return *m_model; }
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabs; }
    [[nodiscard]] RoundedTovraButton *remindAllButton() const { return m_remindAll; }
    [[nodiscard]] bool remindAllEnabled() const { return m_remindAllEnabled; }
    /// The cards of a tab (0: in progress, 1: successful).
    [[nodiscard]] QList<InvitationCard *> cards(int tab) const;
    void tapRemindAll();

private:
    void render();
    void renderTab(int tab);

    InvitationsChangeNotifier *m_model;
    TovraTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    ScrollPage *m_lists[2] = {nullptr, nullptr};
    SmartRefresher *m_refreshers[2] = {nullptr, nullptr};
    RoundedTovraButton *m_remindAll = nullptr;
    bool m_remindAllEnabled = true;
    TimerHandle m_unlock;
};

} // namespace tovra::ekyc
