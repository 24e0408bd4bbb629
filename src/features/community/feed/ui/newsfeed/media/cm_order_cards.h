#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/community/data/cm_post.h"
#include "features/community/data/cm_room_basics.h"
#include "features/community/feed/ui/newsfeed/media/cm_trade_card_look.h"
#include "widgets/controls/tap_area.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tovra::market {
struct Stock;
}

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::community {

class AlertCard;
class CopyTradingBar;
class GainLossChip;
class TradeCardFrame;

/// A shared order: side, symbol, prices and date, the result against the live price (buy) or
/// the sale (sell), and in the feed the copy-trading bar. Built once: a new price of a buy's
/// stock changes the market price, the result and the colours in place.
class CmTransactionOverview final : public QWidget
{
public:
    /// What the card shows of an order.
    struct Trade
    {
        OrderBuySell side = OrderBuySell::Buy;
        QString symbol;
        std::optional<qint64> buyPrice;
        std::optional<qint64> sellPrice;
        /// The order's share of the portfolio, a fraction.
        std::optional<double> share;
        QDateTime orderTime;
    };

    /// The feed's card of an order post; `onTrade` opens the stock to copy the trade.
    static CmTransactionOverview *feed(const CmPost &post, std::function<void()> onTrade,
                                       QWidget *parent = nullptr);
    /// The post editor's preview of an order: no copy-trading bar.
    static CmTransactionOverview *createPost(const buysell::Order &order,
                                             QWidget *parent = nullptr);

    [[nodiscard]] const Trade &trade() const { return m_trade; }
    [[nodiscard]] const TradeCardLook &look() const { return m_look; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CmTransactionOverview(Trade trade, std::optional<CmPost> post, std::function<void()> onTrade,
                          QWidget *parent);
    void build();
    void showLook(const TradeCardLook &look);
    void showQuote(const market::Stock *quote);

    Trade m_trade;
    /// The post of a feed card, whose copy count the bar shows; none in the editor.
    std::optional<CmPost> m_post;
    std::function<void()> m_onTrade;
    TradeCardLook m_look;
    TradeCardFrame *m_frame = nullptr;
    QLabel *m_side = nullptr;
    QWidget *m_marketRow = nullptr;
    FigureLabel *m_marketPrice = nullptr;
    QWidget *m_result = nullptr;
    GainLossChip *m_chip = nullptr;
    QLabel *m_emoji = nullptr;
    CopyTradingBar *m_bar = nullptr;
    /// Follows the buy's stock over the whole card, so it sees what the card sees.
    QWidget *m_follower = nullptr;
};

/// A recommendation card's background picture and colours by its stock's live quote: at the
/// ceiling, at the floor, down, up, or unchanged (also without a quote).
struct CmAlertLook
{
    QString background;
    QColor price;
    QColor divider;
};
[[nodiscard]] CmAlertLook cmAlertLook(const market::Stock *quote);
/// Lays the look's picture under `card` (found by its object name), with rounded corners.
void cmApplyAlertBackground(QWidget *card, const CmAlertLook &look);
/// The card's head: the logo, "Khuyến nghị" over the symbol, and the market price in the look's
/// colour ("--" without a quote).
[[nodiscard]] QWidget *cmAlertHead(const QString &symbol, const market::Stock *quote,
                                   const CmAlertLook &look, QWidget *parent);

/// A price recommendation, coloured by the live quote's state. Built once: a new price changes
/// the market price and the colours in place.
class CmAlertOverviewFeed final : public QWidget
{
public:
    CmAlertOverviewFeed(AlertPostData data, QString postId, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showQuote(const market::Stock *quote);

    AlertCard *m_card;
    FigureLabel *m_price;
    QWidget *m_follower = nullptr;
};

/// A room's card: the darkened banner, avatar, name and the "Tìm hiểu thêm" pill; no tap of its
/// own.
class CmRoomOverviewCreate final : public QWidget
{
public:
    explicit CmRoomOverviewCreate(const CmRoomBasics &room, QWidget *parent = nullptr);
};

/// A shared room in the feed; a tap opens the room.
class CmRoomOverviewFeed final : public TapArea
{
public:
    CmRoomOverviewFeed(QString postId, CmRoomPostData data, QWidget *parent = nullptr);

    /// The room as the card draws it, built from the post's room data.
    [[nodiscard]] static CmRoomBasics uiData(const CmRoomPostData &data);

private:
    QString m_postId;
    CmRoomPostData m_data;
};

} // namespace tovra::community
