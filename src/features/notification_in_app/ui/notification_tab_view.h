#pragma once

#include <QWidget>

#include <optional>

namespace tovra {
class PageController;
class PageView;
} // namespace tovra

namespace tovra::notification_in_app {

class NotificationInAppBloc;
class TabCubit;

/// The five tab pages side by side. A chip tap animates the pages to its tab without the pages
/// passed on the way lighting their chips; a swipe moves the chip highlight.
class NotificationTabView final : public QWidget
{
    Q_OBJECT

public:
    NotificationTabView(NotificationInAppBloc &bloc, TabCubit &tabs, QWidget *parent = nullptr);
    ~NotificationTabView() override;

    [[nodiscard]] PageView *pageView() const { return m_pages; }
    [[nodiscard]] PageController &controller() const { return *m_controller; }

private:
    void onTabState();
    void onPageChanged(int page);

    NotificationInAppBloc &m_bloc;
    TabCubit &m_tabs;
    PageController *m_controller = nullptr;
    PageView *m_pages = nullptr;
    /// The page a chip tap is animating towards.
    std::optional<int> m_animatingTo;
};

} // namespace tovra::notification_in_app
