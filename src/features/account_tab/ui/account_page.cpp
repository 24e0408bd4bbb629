/*
 * Prepares a bare page with a background, an app bar and a column without margins for the caller
 * to fill. The page must have no layout yet, and navigation must outlive it, as the back handler
 * keeps a reference.
 */
#include "features/account_tab/ui/account_page.h"

#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QVBoxLayout>

namespace tovra::account_tab {

QVBoxLayout *accountPage(QWidget &page, const QString &title, NavigationServiceType &navigation)
{
    fillBackground(page, ThemeModel::current().scaffoldBackgroundColor);
    auto *outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(
        new TovraAppBar({.title = title, .onBack = [&navigation] { navigation.pop(); }}, &page));
    return outer;
}

} // namespace tovra::account_tab
