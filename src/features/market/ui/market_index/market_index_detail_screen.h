#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class TovraAppBar;
}

namespace tovra::market {

class StockListScreenV2;
class StockPickControls;

/// "/market_index": the paged stock list of one index's members with live prices, from which
/// the user may pick stocks to make a watch list.
class MarketIndexDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    MarketIndexDetailScreen(QString code, std::function<void()> onPop, QWidget *parent = nullptr);
    ~MarketIndexDetailScreen() override;

    [[nodiscard]] StockPickControls &picks() const { return *m_picks; }
    [[nodiscard]] StockListScreenV2 &list() const { return *m_list; }
    /// The back arrow: out of selection mode first, then off the screen.
    void back();

private:
    void render();

    QString m_code;
    std::function<void()> m_onPop;
    TovraAppBar *m_appBar = nullptr;
    StockPickControls *m_picks = nullptr;
    StockListScreenV2 *m_list = nullptr;
};

} // namespace tovra::market
