#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/market/domain/market_news_source.h"

#include <QList>

namespace tovra::market {

class NewsCubit;

struct NewsTabState
{
    QList<NewsCategory> titles;
    NewsCategory currentCate = NewsCategory::all;

    bool operator==(const NewsTabState &) const = default;
};

/// The news screen's tabs: the sources, and the one whose list is shown.
class NewsTabCubit final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// `news` outlives this holder (both belong to the news page).
    explicit NewsTabCubit(NewsCubit &news, QObject *parent = nullptr);

    [[nodiscard]] const NewsTabState &state() const { return m_state; }
    /// The label of a tab.
    [[nodiscard]] static QString getTab(NewsCategory category);

    void onGetNewsTab();
    /// Selects the source at once, then loads its list without waiting.
    void changeTab(NewsCategory category);

private:
    NewsCubit &m_news;
    NewsTabState m_state;
};

} // namespace tovra::market
