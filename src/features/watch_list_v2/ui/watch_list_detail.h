#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
class TovraAppBar;
} // namespace tovra

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::watch_list_v2 {

class WatchListBloc;
class WatchListDetailBloc;

/// One list with its live cards. Edit mode ticks stocks to remove and offers the rename; the
/// screen keeps its own copy of the list and takes the stored one back from each holder state.
class WatchListDetail final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onBack;
        /// The market's stock list, adding to this list.
        std::function<void(const watch_list::WatchList &list)> addStock;
        std::function<void(const QString &symbol, const std::optional<market::CWDetail> &)>
            openStock;
        /// The rename sheet over `name`; `onRenamed` gets the new name.
        std::function<void(const QString &name, std::function<void(QString)> onRenamed)> rename;
        /// Asks before removing; `onConfirmed` runs only on a yes.
        std::function<void(std::function<void()> onConfirmed)> confirmRemove;
        std::function<QCoro::Task<QList<market::CompanySimple>>(QStringList)> companiesBySymbols;
    };

    WatchListDetail(watch_list::WatchList list, WatchListBloc &bloc,
                    live_stock::LiveStockBloc &prices, Args args, QWidget *parent = nullptr);
    ~WatchListDetail() override;

    [[nodiscard]] const watch_list::WatchList &watchList() const { return m_watchList; }
    [[nodiscard]] bool isEditMode() const { return m_editMode; }
    [[nodiscard]] QString titleText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appBar();
    void renderTitle();
    void body();
    void renderCards();
    void renderPrices();
    void toggleEditMode();
    void addStock();
    void changeName();
    void removeStock();
    void toggleTick(const QString &symbol);
    void takeStoredList();

    WatchListBloc &m_bloc;
    live_stock::LiveStockBloc &m_prices;
    Args m_args;
    watch_list::WatchList m_watchList;
    const std::unique_ptr<WatchListDetailBloc> m_detailBloc;
    bool m_editMode = false;
    /// Ticked symbols in ticking order; kept after a removal.
    QStringList m_ticked;
    QHash<QString, market::StockPreviousValue> m_previousQuotes;
    TovraAppBar *m_bar = nullptr;
    RoundedTovraButton *m_modeAction = nullptr;
    QWidget *m_pencil = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_cards = nullptr;
    RoundedTovraButton *m_done = nullptr;
};

} // namespace tovra::watch_list_v2
