#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/magazine/domain/magazine_news_repository.h"

#include <QList>

#include <memory>

namespace tovra::market {

struct NewsState
{
    QList<magazine::Article> articles;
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

    explicit NewsCubit(std::unique_ptr<magazine::MagazineNewsRepository> repository,
                       QObject *parent = nullptr);
    ~NewsCubit() override;

    [[nodiscard]] const NewsState &state() const { return m_state; }
    /// Loading more reloads the same first 50: there is no paging cursor.
    [[nodiscard]] QCoro::Task<> onGetNews(magazine::NewsCategory category);

private:
    void emitState(NewsState state);

    std::unique_ptr<magazine::MagazineNewsRepository> m_repository;
    NewsState m_state;
};

} // namespace tovra::market
