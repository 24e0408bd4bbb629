#pragma once

#include "features/community/data/cm_post.h"
#include "features/community/ui/newsfeed/media/cm_trade_card_look.h"
#include "widgets/controls/tap_area.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tovra::market {
struct Stock;
}

namespace tovra::community {

class AlertCard;
class CmFigureText;
class CopyTradingBar;
class GainLossChip;
class TradeCardFrame;

/// A shared order: side, symbol, prices and date, the result against the live price (buy) or
/// the sale (sell), and in the feed the copy-trading bar. Built once: a new price of a buy's
/// stock changes the market price, the result and the colours in place.
class CmTransactionOverview final : public QWidget
{
public:
    /// The feed's card of an order post; `onTrade` opens the stock to copy the trade.
    static CmTransactionOverview *feed(const CmPost &post, std::function<void()> onTrade,
                                       QWidget *parent = nullptr);

    [[nodiscard]] const CmPost &post() const { return m_post; }
    [[nodiscard]] const TradeCardLook &look() const { return m_look; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CmTransactionOverview(CmPost post, std::function<void()> onTrade, QWidget *parent);
    void build();
    void showLook(const TradeCardLook &look);
    void showQuote(const market::Stock *quote);

    CmPost m_post;
    std::function<void()> m_onTrade;
    TradeCardLook m_look;
    TradeCardFrame *m_frame = nullptr;
    QLabel *m_side = nullptr;
    QWidget *m_marketRow = nullptr;
    CmFigureText *m_marketPrice = nullptr;
    QWidget *m_result = nullptr;
    GainLossChip *m_chip = nullptr;
    QLabel *m_emoji = nullptr;
    CopyTradingBar *m_bar = nullptr;
    /// Follows the buy's stock over the whole card, so it sees what the card sees.
    QWidget *m_follower = nullptr;
};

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
    CmFigureText *m_price;
    QWidget *m_follower = nullptr;
};

/// A shared room: banner, avatar, name and "Tìm hiểu thêm"; a tap opens the room.
class CmRoomOverviewFeed final : public TapArea
{
public:
    CmRoomOverviewFeed(QString postId, CmRoomPostData data, QWidget *parent = nullptr);

private:
    QString m_postId;
    CmRoomPostData m_data;
};

} // namespace tovra::community
