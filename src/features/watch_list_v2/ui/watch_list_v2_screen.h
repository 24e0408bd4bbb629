#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/watch_list/data/model/watch_list_quiz_result.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::watch_list_v2 {

class WatchListBloc;
struct WatchListState;

/// The home's watch-list block: the list chips led by "+", and the current list's stocks with
/// their live prices. Shown, it starts the holder's load chain; gone, it empties the holder.
class WatchListV2Screen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> showAll;
        std::function<void()> createWatchList;
        std::function<void()> openQuiz;
        /// The quiz's invitation, shown while the user has no watch list.
        std::function<QWidget *()> quizBanner;
        /// The quiz's result page for a stored suggested list, without saving it again.
        std::function<void(const watch_list::QuizResult &result)> openQuizResult;
        /// A warrant carries its terms, so it opens the warrant's own page.
        std::function<void(const QString &symbol, const std::optional<market::CWDetail> &cwDetail)>
            openStock;
    };

    WatchListV2Screen(WatchListBloc &bloc, live_stock::LiveStockBloc &prices, Args args,
                      QWidget *parent = nullptr);
    ~WatchListV2Screen() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render(const WatchListState &state);
    void renderChips(const WatchListState &state);
    void renderCards(const WatchListState &state);
    void renderPrices();
    /// "see_quiz_result_again", for the first list that carries a quiz result.
    [[nodiscard]] QWidget *quizResultButton(const WatchListState &state);
    /// The "+" chip and the popup it opens below itself.
    [[nodiscard]] QWidget *buildAddPopup();

    WatchListBloc &m_bloc;
    live_stock::LiveStockBloc &m_prices;
    Args m_args;
    QScrollArea *m_chipsArea = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QVBoxLayout *m_cards = nullptr;
    /// What each symbol's card showed last; entries are only added or overwritten.
    QHash<QString, market::StockPreviousValue> m_previousQuotes;
    bool m_started = false;
    /// Prices moved while the screen was hidden.
    bool m_pricesBehind = false;
    /// What the cards were last built for: they rebuild only when one of these changes.
    qsizetype m_cardCompanies = -1;
    QString m_cardListId;
};

} // namespace tovra::watch_list_v2
