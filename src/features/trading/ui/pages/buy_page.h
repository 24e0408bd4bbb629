#pragma once

#include "features/market/domain/model/stock.h"

#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace tovra::trading {

class TradingChangeNotifier;
class TradingNavigator;
class TradingSideHeader;

/// The Buy tab: the stock picker, then the order form.
class BuyPage final : public QWidget
{
    Q_OBJECT

public:
    using OnStockTap = std::function<void(const std::optional<market::Stock> &)>;
    struct Args
    {
        bool openedWithStock = false;
        bool afterEkycTrade = false;
        /// The market's stock list in its picker mode; `contest` leaves out funds and covered
        /// warrants.
        std::function<QWidget *(bool contest, OnStockTap onTap, QWidget *parent)> makeStockList;
        std::function<void(QString event)> track;
    };

    BuyPage(TradingChangeNotifier &notifier, TradingNavigator &navigator, Args args,
            QWidget *parent = nullptr);

    [[nodiscard]] int currentPage() const;
    [[nodiscard]] TradingSideHeader *header() const { return m_header; }
    void showPage(int index);
    void pickStock(const market::Stock &quote);

private:
    void render();
    void buildStockList();
    void track(const QString &event) const;

    TradingChangeNotifier &m_notifier;
    Args m_args;
    TradingSideHeader *m_header = nullptr;
    QStackedWidget *m_pager = nullptr;
    QWidget *m_stockList = nullptr;
    bool m_listForContest = false;
};

} // namespace tovra::trading
