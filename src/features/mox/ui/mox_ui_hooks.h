#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/wallet.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::mox {

/// What the contest's order entry is opened with.
struct MoxTradingRequest
{
    bool sell = false;
    /// Opens the contest wallet; the normal one otherwise.
    bool contestWallet = true;
    std::optional<market::Stock> quote;
    std::optional<market::HoldingStock> holding;
    QHash<QString, QString> trackingParams;
};

/// The actions of one holding card.
struct MoxHoldingActions
{
    std::function<void()> toDetail;
    std::function<void()> toTrading;
    std::function<void()> toIndicator;
};

/// The other features' controls the contest places.
struct MoxCardHooks
{
    /// The portfolio's holding card with values shown and the total profit and loss.
    std::function<QWidget *(const market::HoldingStock &holding, MoxHoldingActions actions,
                            QWidget *parent)>
        holdingCard;
    /// The portfolio's block of pending limit orders, with its cancel buttons.
    std::function<QWidget *(const QList<buysell::Order> &orders,
                            std::function<void(const buysell::Order &)> onTap,
                            std::function<void(const buysell::Order &)> onCancel, QWidget *parent)>
        pendingOrders;
    /// The order card titled for the contest; no tap action when `onTap` is empty.
    std::function<QWidget *(const buysell::Order &order, std::function<void()> onTap,
                            QWidget *parent)>
        orderCard;
};

/// Where the contest's screens lead outside the contest.
struct MoxNavigationHooks
{
    std::function<void(const QString &orderId)> openOrderDetail;
    std::function<void(MoxTradingRequest request)> openTrading;
    std::function<void(const QString &symbol)> openStockDetail;
    /// The portfolio's indicator explanations opened on `index`.
    std::function<void(int index)> openIndicator;
    std::function<void()> toMarketTab;
    /// Pops to the first route and shows the home tab.
    std::function<void()> toHomeTab;
    /// Pops to the first route and shows the community tab on `feedTab`.
    std::function<void(int feedTab)> toCommunityTab;
    std::function<void(const QString &uid, int tab)> openProfile;
    std::function<void()> openCommunityStandards;
    /// The verification gate with `message` (the default one when empty).
    std::function<bool(const QString &message)> passVerification;
    std::function<void()> toDeposit;
    /// Opens a web address, the rules page among them.
    std::function<void(const QString &url)> openUrl;
};

/// The signed-in user as the contest shows it.
struct MoxUserHooks
{
    std::function<bool()> hasCmProfile;
    /// Followers of the contest portfolio view on the user's community profile.
    std::function<int()> fanCount;
    /// Empty when signed out.
    std::function<QString()> userId;
    std::function<QString()> fullName;
    std::function<QString()> avatarUrl;
    /// Whether the user's experiment group hides the contest tab of profiles.
    std::function<bool()> statisticProfileActive;
};

struct MoxMarketHooks
{
    std::function<live_stock::LiveStockBloc &()> livePrices;
};

/// What the contest's screens take from the rest of the application; filled at start-up.
struct MoxUiHooks
{
    MoxCardHooks cards;
    MoxNavigationHooks navigation;
    MoxUserHooks user;
    MoxMarketHooks market;
};

void configureMoxUi(MoxUiHooks hooks);
[[nodiscard]] const MoxUiHooks &moxUiHooks();

} // namespace tovra::mox
