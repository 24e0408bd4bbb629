/*
 * Builds the row of tab buttons and shows one of them as selected. A tap passes the tab's index to
 * the callback given at construction and leaves the selection as it was; the highlight moves when
 * setSelected() is called from outside. Buttons that a tour points at sit inside wrappers
 * reporting their centre, while m_items keeps the bare buttons for styling and look-up.
 */
#include "screens/main_tab_bar/main_tab_bottom_bar.h"

#include "core/i18n.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/tutorial/center_aware.h"
#include "screens/tutorial/center_keys.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace tovra::screens {

namespace {

// The tours point at the tab icons: the home tour at portfolio and market, the search tour's
// second step at portfolio, where it has just switched to.
QWidget *tourTarget(MainTabBarItem tab, QToolButton *button)
{
    switch (tab) {
    case MainTabBarItem::categories:
        // One wrapper holds one key, so a button used by both tours gets two, nested. They cover
        // the same area and report the same centre, and the outer one goes into the row.
        return new CenterAware(SearchCenterKey::portfolio(),
                               new CenterAware(CenterKey::portfolio(), button));
    case MainTabBarItem::marketPlace:
        return new CenterAware(CenterKey::market(), button);
    case MainTabBarItem::home:
    case MainTabBarItem::community:
    case MainTabBarItem::profile:
        break;
    }
    return button;
}

} // namespace

MainTabBottomBar::MainTabBottomBar(std::function<void(int index)> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MainTabBottomBar"));
    const BottomNavigationStyle &style = ThemeModel::current().bottomNavigation;
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, style.backgroundColor);
    setPalette(background);
    setFixedHeight(qRound(MainTabBarViewModel::navBottomSize()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const MainTabBarItem tab : kMainTabBarItems) {
        auto *button = new QToolButton;
        button->setObjectName(toString(tab));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setIcon(QIcon(assetsDir() + QLatin1Char('/') + icon(tab)));
        button->setIconSize(QSize(style.iconSize, style.iconSize));
        button->setText(i18n(title(tab)));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setCursor(Qt::PointingHandCursor);
        const int index = getIndex(tab);
        connect(button, &QToolButton::clicked, this, [this, index] {
            // A checkable button has already toggled itself when clicked arrives. With tab 0
            // selected, a tap on tab 2 checks button 2; this call unchecks it again before the
            // callback receives 2.
            setSelected(m_selected); // the selection follows the published tab, not the tap
            if (m_onTap)
                m_onTap(index);
        });
        // Stored by page index, since setSelected() compares array positions with the selected
        // index.
        m_items[std::size_t(index)] = button;
        row->addWidget(tourTarget(tab, button), 1);
    }
    setSelected(0);
}

void MainTabBottomBar::setSelected(int index)
{
    m_selected = index;
    const BottomNavigationStyle &style = ThemeModel::current().bottomNavigation;
    // Every button is restyled, so the previously selected one loses its check and label style
    // without being tracked.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QToolButton *button = m_items[i];
        const bool selected = int(i) == index;
        button->setChecked(selected);
        const TextStyle &label = selected ? style.selectedLabelStyle : style.unselectedLabelStyle;
        button->setFont(label.font());
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }")
                                  .arg(label.color.name(QColor::HexArgb)));
    }
}

} // namespace tovra::screens
