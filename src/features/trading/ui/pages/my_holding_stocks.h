#pragma once

#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tovra::market {
class StockSearchField;
}

namespace tovra::trading {

class TradingChangeNotifier;

/// The Sell page's picker: the selected account's holdings, searchable by symbol, as live cards.
class MyHoldingStocks final : public QWidget
{
    Q_OBJECT

public:
    MyHoldingStocks(TradingChangeNotifier &notifier,
                    std::function<void(const market::Stock &)> onSelect, QWidget *parent = nullptr);

    [[nodiscard]] QStringList shownSymbols() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] market::StockSearchField *searchField() const { return m_search; }
    /// What a tap on the row of `symbol` does.
    void tapSymbol(const QString &symbol);

private:
    void render();

    TradingChangeNotifier &m_notifier;
    std::function<void(const market::Stock &)> m_onSelect;
    // What each row showed last, so a card animates from it.
    QHash<QString, market::StockPreviousValue> m_previous;
    QHash<QString, market::LiveStockCard *> m_cards;
    QStringList m_shown;
    market::StockSearchField *m_search = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace tovra::trading
