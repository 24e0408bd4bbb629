#pragma once

#include "features/community/data/cm_post.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::market {
struct Stock;
}

namespace tovra::community {

/// A shared order: side, symbol, prices and date, the result against the live price (buy) or
/// the sale (sell), and in the feed the copy-trading bar.
class CmTransactionOverview final : public QWidget
{
public:
    /// The feed's card of an order post; `onTrade` opens the stock to copy the trade.
    static CmTransactionOverview *feed(const CmPost &post, std::function<void()> onTrade,
                                       QWidget *parent = nullptr);

    [[nodiscard]] const CmPost &post() const { return m_post; }

private:
    CmTransactionOverview(CmPost post, std::function<void()> onTrade, QWidget *parent);
    QWidget *build(const market::Stock *quote);

    CmPost m_post;
    std::function<void()> m_onTrade;
};

/// A price recommendation, coloured by the live quote's state.
class CmAlertOverviewFeed final : public QWidget
{
public:
    CmAlertOverviewFeed(AlertPostData data, QString postId, QWidget *parent = nullptr);
};

/// A shared room: banner, avatar, name and "Tìm hiểu thêm"; a tap opens the room.
class CmRoomOverviewFeed final : public QWidget
{
public:
    CmRoomOverviewFeed(QString postId, CmRoomPostData data, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_postId;
    CmRoomPostData m_data;
};

} // namespace tovra::community
