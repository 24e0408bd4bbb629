#include "screens/main_tab_bar/main_tab_home_page.h"

#include "core/i18n.h"
#include "screens/tutorial/center_aware.h"
#include "screens/tutorial/center_keys.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/scroll_controller.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::screens {

MainTabHomePage::MainTabHomePage(ScrollController &scrollController,
                                 const std::function<void()> &onStart, QWidget *parent)
    : MainTabStandInPage(MainTabBarItem::home, parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *search = new QLabel(i18n(QStringLiteral("home_search_placeholder")));
    search->setObjectName(QStringLiteral("HomeSearchBox"));
    search->setFont(theme.bodyMedium.font());
    search->setMinimumHeight(42);
    search->setContentsMargins(12, 0, 12, 0);
    search->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; }")
            .arg(theme.unselectedWidgetColor.name(QColor::HexArgb), theme.selectedRowColor.name()));
    // The base constructor has already added the heading and a stretch, so inserting at 1 keeps
    // the box above that stretch, where an append would land below it.
    column()->insertWidget(1, new CenterAware(SearchCenterKey::home(), search));
    scrollController.attach(this);
    // Switching back to home does not build it again.
    setProperty(PageView::kKeepAlive, true);
    // Runs last, when the search box is in place and the scroll controller attached.
    if (onStart)
        onStart();
}

void MainTabHomePage::addBlock(QWidget *block)
{
    column()->addWidget(block);
}

} // namespace tovra::screens
