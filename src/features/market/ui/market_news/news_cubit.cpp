#include "features/market/ui/market_news/news_cubit.h"

#include <QPointer>

namespace tovra::market {

NewsCubit::NewsCubit(std::unique_ptr<magazine::MagazineNewsRepository> repository, QObject *parent)
    : CoreChangeNotifier(parent), m_repository(std::move(repository))
{}

NewsCubit::~NewsCubit() = default;

QCoro::Task<> NewsCubit::onGetNews(magazine::NewsCategory category)
{
    const QPointer<NewsCubit> self(this);
    emitState({m_state.articles, true});
    magazine::MagazineNewsRepository *repository = m_repository.get();
    QList<magazine::Article> articles;
    try {
        auto task =
            category == magazine::NewsCategory::all
                ? repository->getFirstListArticleDocumentSnapshot(kLimit)
                : repository->getFirstListArticleByCategoryDocumentSnapshot(category, kLimit);
        articles = co_await std::move(task);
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
