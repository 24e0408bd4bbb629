/*
 * Loads the articles of one source in a coroutine and publishes whole states: the old list marked
 * as loading, then the answer, which is empty when the source is missing or throws. Listeners are
 * told only of a state that differs.
 */
#include "features/market/ui/market_news/news_cubit.h"

#include <QPointer>

namespace tovra::market {

NewsCubit::NewsCubit(std::shared_ptr<MarketNewsSource> news, QObject *parent)
    : CoreChangeNotifier(parent), m_news(std::move(news))
{}

NewsCubit::~NewsCubit() = default;

QCoro::Task<> NewsCubit::onGetNews(NewsCategory category)
{
    // The cubit may be destroyed while the load is suspended, so this is tested before any member
    // is touched again.
    const QPointer<NewsCubit> self(this);
    emitState({m_state.articles, true});
    const std::shared_ptr<MarketNewsSource> news = m_news;
    QList<NewsArticle> articles;
    try {
        if (news) {
            auto task = category == NewsCategory::all ? news->latest(kLimit)
                                                      : news->fromOutlet(category, kLimit);
            articles = co_await std::move(task);
        }
    } catch (...) {
        articles.clear();
    }
    if (self && !isDisposed())
        emitState({std::move(articles), false});
}

void NewsCubit::emitState(NewsState state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    notifyListeners();
}

} // namespace tovra::market
