#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/stock_kit/market_stocks/watch_stock_card.h"
#include "features/market/stock_kit/market_stocks/watch_stock_mode.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QHash>
#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::market {
class StockSearchField;
}

namespace tovra::watch_list {

class WatchListChangeNotifier;
class WatchListScreen;

/// The members of one list with live prices, embedded by the list screens: showing quotes,
/// reordering and selecting members, or picking new ones from the market with a search.
class WatchListScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QMargins insets;
        market::WatchStockMode mode = market::WatchStockMode::live_price;
        QStringList selectedSymbols;
        /// `adding`: members already in the list; shown chosen, not toggled.
        QStringList listedSymbols;
        std::function<void(const QStringList &selection)> onSelectionChanged;
        /// `sorting`: the members' symbols in their new order after each move.
        std::function<void(const QStringList &symbols)> onReorder;
        std::function<void(const QString &symbol, const std::optional<market::CWDetail> &)>
            openStock;
    };

    /// The view owns the notifier, built for its list and mode.
    WatchListScreen(std::unique_ptr<WatchListChangeNotifier> notifier, Args args,
                    QWidget *parent = nullptr);
    ~WatchListScreen() override;

    /// The parent shows another version of the list (the view itself stays).
    void setWatchList(const WatchList &list, const QStringList &selectedSymbols = {});
    [[nodiscard]] WatchListChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] const QStringList &selection() const { return m_selection; }
    /// The owner changed the selection (a chip removed below the list).
    void setSelection(QStringList selection);
    /// The rows shown, in order.
    [[nodiscard]] QStringList shownSymbols() const;
    [[nodiscard]] market::StockSearchField *searchField() const { return m_search; }
    /// A drop of the row at `oldIndex` before the row now at `newIndex` (the row count drops
    /// it at the end), as a drag of its handle ends.
    void dropRow(int oldIndex, int newIndex);
    /// A tap on the row of `symbol`.
    void tapRow(const QString &symbol);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void renderRows();
    void renderPrices();
    /// What the row of `company` shows now; records its quote as the row's next previous values.
    [[nodiscard]] market::WatchStockCard::Data rowData(const market::CompanySimple &company);

    const std::unique_ptr<WatchListChangeNotifier> m_notifier;
    Args m_args;
    QStringList m_selection;
    QHash<QString, market::StockPreviousValue> m_previousQuotes;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    ScrollPage *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    market::StockSearchField *m_search = nullptr;
    std::unique_ptr<RefreshController> m_refresh;
    SmartRefresher *m_refresher = nullptr;
    /// What the rows were last built for; prices alone only repaint them.
    QStringList m_rowsBuiltFor;
    int m_dragFrom = -1;
};

/// Builds the member list of a list in the given mode (its notifier over the market's live
/// prices and company look-ups).
using WatchListScreenFactory =
    std::function<WatchListScreen *(const WatchList &list, WatchListScreen::Args args)>;

} // namespace tovra::watch_list
