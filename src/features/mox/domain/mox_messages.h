#pragma once

#include <QString>

namespace tovra::mox {

// The notification-center messages the contest posts and listens to.
inline const QString kDidChangePortfolios = QStringLiteral("didChangePortfolios");
inline const QString kDidUpdateOrderDetail = QStringLiteral("did_update_order_detail");
inline const QString kDidRecieveDeposit = QStringLiteral("didRecieveDeposit");
inline const QString kDidMoxTransferBalance = QStringLiteral("didMoxTransferBalance");

} // namespace tovra::mox
