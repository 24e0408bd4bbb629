#pragma once

#include <QWidget>

#include <array>

class QScrollArea;
class QVariantAnimation;

namespace tovra::notification_in_app {

class NotificationInAppBloc;
class TabBase;
class TabCubit;

/// The row of the five tab chips; it scrolls sideways and keeps the selected chip in view.
class NotificationTabBar final : public QWidget
{
    Q_OBJECT

public:
    NotificationTabBar(NotificationInAppBloc &bloc, TabCubit &tabs, QWidget *parent = nullptr);

    [[nodiscard]] TabBase *chip(int page) const { return m_chips.at(std::size_t(page)); }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }

private:
    void renderSelection();
    void renderUnread();
    void followSelection();
    void scrollTo(int offset);

    NotificationInAppBloc &m_bloc;
    TabCubit &m_tabs;
    QScrollArea *m_scroll = nullptr;
    std::array<TabBase *, 5> m_chips{};
    QVariantAnimation *m_scrolling = nullptr;
};

} // namespace tovra::notification_in_app
