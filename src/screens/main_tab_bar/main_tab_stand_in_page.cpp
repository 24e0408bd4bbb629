/*
 * Fills a scrolling page with the tab's translated title in the theme's large title style. The
 * heading goes into the column first and a stretch after it, so subclasses adding content must
 * mind that order.
 */
#include "screens/main_tab_bar/main_tab_stand_in_page.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

QMargins standInMargins()
{
    // The top margin is double the others: a padding of 16 gives 16, 32, 16, 16.
    const int padding = qRound(SizeConfig::horizontalPadding());
    return {padding, padding * 2, padding, padding};
}

} // namespace

MainTabStandInPage::MainTabStandInPage(MainTabBarItem item, QWidget *parent)
    : ScrollPage({.margins = standInMargins()}, parent)
{
    setObjectName(QStringLiteral("MainTabStandInPage.") + enumText(item));
    auto *heading = new QLabel(i18n(title(item)), content());
    heading->setObjectName(QStringLiteral("MainTabStandInTitle"));
    const TextStyle &style = ThemeModel::current().titleLarge;
    heading->setFont(style.font());
    QPalette colors = heading->palette();
    colors.setColor(QPalette::WindowText, style.color);
    heading->setPalette(colors);
    column()->addWidget(heading);
    // Takes up the spare height, so the heading stays at the top.
    column()->addStretch(1);
}

} // namespace tovra::screens
