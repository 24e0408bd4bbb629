/*
 * Declares a two-page selling widget. It holds the notifier by reference, so the notifier must
 * outlive it. Types used here only by pointer or reference are forward declared, which keeps their
 * headers out of every includer.
 */
#pragma once

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace tovra::market {
struct Stock;
}

namespace tovra::trading {

class MyHoldingStocks;
class TradingChangeNotifier;
class TradingNavigator;
class TradingSideHeader;

/// The Sell tab: the holdings picker, then the order form.
class SellPage final : public QWidget
{
    Q_OBJECT

public:
    SellPage(TradingChangeNotifier &notifier, TradingNavigator &navigator, bool afterEkycTrade,
             std::function<void(QString event)> onTrack, QWidget *parent = nullptr);

    [[nodiscard]] int currentPage() const;
    [[nodiscard]] TradingSideHeader *header() const { return m_header; }
    [[nodiscard]] MyHoldingStocks *holdings() const { return m_holdings; }
    void showPage(int index);

private:
    void render();
    void select(const market::Stock &quote);
    void track(const QString &event) const;

    TradingChangeNotifier &m_notifier;
    std::function<void(QString)> m_track;
    TradingSideHeader *m_header = nullptr;
    QStackedWidget *m_pager = nullptr;
    // Page 0 of m_pager, which is its Qt parent and deletes it.
    MyHoldingStocks *m_holdings = nullptr;
};

} // namespace tovra::trading
