/*
 * Holds the tab order and the selection, and starts a load in NewsCubit on every selection.
 * onGetNewsTab fills the tabs and selects the first.
 */
#include "features/market/ui/market_news/news_tab_cubit.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/market/ui/market_news/news_cubit.h"

namespace tovra::market {

NewsTabCubit::NewsTabCubit(NewsCubit &news, QObject *parent)
    : CoreChangeNotifier(parent), m_news(news)
{}

QString NewsTabCubit::getTab(NewsCategory category)
{
    switch (category) {
    case NewsCategory::all:
        return i18n(QStringLiteral("news_tab_all"));
    case NewsCategory::vnexpress:
        return QStringLiteral("VnExpress");
    case NewsCategory::cafef:
        return QStringLiteral("CafeF");
    case NewsCategory::vsd:
        return QStringLiteral("VSD");
    case NewsCategory::vietstock:
        return QStringLiteral("VietStock");
    }
    return {};
}

void NewsTabCubit::onGetNewsTab()
{
    m_state.titles = {NewsCategory::all, NewsCategory::vnexpress, NewsCategory::cafef,
                      NewsCategory::vsd, NewsCategory::vietstock};
    // Needed to announce the titles: changeTab stays silent when the selection is already all,
    // which is the default.
    notifyListeners();
    changeTab(NewsCategory::all);
}

void NewsTabCubit::changeTab(NewsCategory category)
{
    // Only the notification depends on a change; choosing the current tab again still reloads its
    // list.
    if (m_state.currentCate != category) {
        m_state.currentCate = category;
        notifyListeners();
    }
    launch(this, m_news.onGetNews(category));
}

} // namespace tovra::market
