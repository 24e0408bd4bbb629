#pragma once

#include "screens/main_tab_bar/main_tab_bar_item.h"

#include <QScrollArea>

class QVBoxLayout;

namespace tovra::screens {

/// The page of a tab whose feature is not there yet: its translated title in a scrolling page.
class MainTabStandInPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit MainTabStandInPage(MainTabBarItem item, QWidget *parent = nullptr);

protected:
    /// The column under the title, for pages that show a little more.
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column = nullptr;
};

} // namespace tovra::screens
