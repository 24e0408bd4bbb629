#pragma once

#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/watch_stock_mode.h"

#include <QAbstractButton>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;

namespace tovra {
class ImageCircleCompany;
}

namespace tovra::market {

/// The member row of a first-generation watch list: the live quote in `live_price` mode, or a
/// selectable box with the symbol in `sorting` (with a drag handle) and `adding` mode.
class WatchStockCard final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Data
    {
        WatchStockMode mode = WatchStockMode::live_price;
        std::optional<Stock> stock;
        QString symbol;
        QString name;
        std::optional<CWDetail> cwDetail;
        std::optional<StockPreviousValue> previousValue;
        QStringList selectedSymbols;
        /// Shown checked; their taps are ignored.
        QStringList lockedSymbols;
    };

    struct Callbacks
    {
        /// `live_price` mode.
        std::function<void(const std::optional<Stock> &)> onTap;
        /// `sorting` and `adding` mode: the selection the tap asks for.
        std::function<void(bool selected)> onSelect;
    };

    explicit WatchStockCard(QWidget *parent = nullptr);

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void setData(Data data);
    [[nodiscard]] const Data &data() const { return m_data; }

    /// The quote row of `live_price` mode; none in the other modes.
    [[nodiscard]] LiveStockCard *liveCard() const { return m_live; }
    /// The drag handle of `sorting` mode; none in the other modes.
    [[nodiscard]] QLabel *dragHandle() const { return m_handle; }
    /// The select mark's picture relative to the assets folder; empty for the empty circle.
    [[nodiscard]] QString selectIcon() const;
    [[nodiscard]] bool showsChecked() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onClicked();
    void place();
    [[nodiscard]] QRect selectRect() const;

    Data m_data;
    Callbacks m_callbacks;
    LiveStockCard *m_live = nullptr;
    ImageCircleCompany *m_logo = nullptr;
    QLabel *m_handle = nullptr;
};

} // namespace tovra::market
