#pragma once

#include "features/buysell/data/model/order_enums.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/copied_post.h"
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/wallet.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tovra::trading {

/// The argument of "/trading_detail". Openers that know only a side may push "buy" or "sell"
/// as text instead.
struct TradingScreenParams
{
    /// None opens the Buy side.
    std::optional<buysell::OrderBuySell> side;
    std::optional<market::Stock> quote;
    std::optional<market::CompanyDetail> companyDetail;
    std::optional<market::CWDetail> cwDetail;
    /// The holding to sell.
    std::optional<market::HoldingStock> holding;
    buysell::WalletType walletType = buysell::WalletType::normal;
    std::optional<QHash<QString, QString>> trackingParams;
    /// The community post whose order the user copies.
    std::optional<market::CopiedPost> copiedPost;
};

} // namespace tovra::trading
