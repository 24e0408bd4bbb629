#pragma once

#include "screens/main_tab_bar/main_tab_bar_item.h"

#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace tovra::screens {

/// The five tab items in page order, each with its icon and translated title; the portfolio and
/// market icons are tour targets.
class MainTabBottomBar final : public QWidget
{
    Q_OBJECT

public:
    explicit MainTabBottomBar(std::function<void(int index)> onTap, QWidget *parent = nullptr);

    void setSelected(int index);
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] QToolButton *item(MainTabBarItem tab) const
    {
        return m_items[std::size_t(getIndex(tab))];
    }

private:
    std::function<void(int)> m_onTap;
    std::array<QToolButton *, kMainTabBarItems.size()> m_items{};
    int m_selected = 0;
};

} // namespace tovra::screens
