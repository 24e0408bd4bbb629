#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/market/domain/market_news_source.h"

#include <QList>

#include <memory>

namespace tovra::market {

struct NewsState
{
    QList<NewsArticle> articles;
    bool isLoading = true;

    bool operator==(const NewsState &) const = default;
};

/// The news screen's list of one source. Loads are not cancelled: the answer emitted last is
/// shown. A failed load shows an empty list.
class NewsCubit final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kLimit = 50;

    /// Without `news` every list is empty.
    explicit NewsCubit(std::shared_ptr<MarketNewsSource> news, QObject *parent = nullptr);
    ~NewsCubit() override;

    [[nodiscard]] const NewsState &state() const { return m_state; }
    /// Loading more reloads the same first 50: there is no paging cursor.
    [[nodiscard]] QCoro::Task<> onGetNews(NewsCategory category);

private:
    void emitState(NewsState state);

    std::shared_ptr<MarketNewsSource> m_news;
    NewsState m_state;
};

} // namespace tovra::market
