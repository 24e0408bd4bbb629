/*
 * Places a market buy directly through the API and the order use case, without driving a screen.
 * Data moves in a fixed order: the live price fills the order, a code is requested and read from
 * the mail, the code is exchanged for a token tied to the order's key, and the order is submitted
 * with that token. Each request is waited for before the next begins.
 */
#pragma once

#include "e2e_pages.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/api/request_id.h"
#include "platform/firestore/document_client.h"
#include "shared/config/config.h"

#include <QDateTime>

namespace tovra::test {

/// Pages that also place orders behind the screens' backs.
class MarketBuyPages : public PagesE2E
{
protected:
    /// A market buy of `quantity` shares of a HOSE `symbol` at its live price, confirmed with the
    /// code mailed to `email`, as the confirmation screen sends it; the submission's answer.
    auto submitMarketBuy(const QString &email, const QString &symbol, double quantity) const
    {
        const auto all =
            runTask(platformClients().documents->get(QStringLiteral("live_stocks/all_stocks")));
        buysell::StockOrder order;
        order.orderType = buysell::OrderType::MO;
        order.orderBuySell = buysell::OrderBuySell::Buy;
        order.orderUnit = OrderUnit::Shares;
        order.stockSymbol = symbol;
        // at() throws for a symbol missing from the document, so no order goes out with a made-up
        // price.
        order.quotedPrice =
            all.data.at("data").at(symbol.toStdString()).at("matchedPrice").get<qint64>();
        order.quantity = quantity;
        order.exchange = QStringLiteral("HOSE");
        order.timestamp = QDateTime::currentSecsSinceEpoch();
        order.isAdvanced = false;
        // Counted before the code is requested, so that mailedCode can tell the new mail from
        // earlier ones.
        const int before = mailCount(email);
        const QString base = Config::baseUrl();
        APIInput send(base + QStringLiteral("ekyc/v1/user/email/send/otp"), HTTPMethodAPI::post,
                      {.body = nlohmann::ordered_json::object()});
        (void)runTask(ApiManagerV2::shared().request(std::move(send)));
        const QString code = mailedCode(email, before);
        APIInput verify(
            base + QStringLiteral("ekyc/v1/user/email/verify/otp"), HTTPMethodAPI::post,
            {.body = nlohmann::ordered_json{{"otp", code.toStdString()},
                                            {"unique_key", order.uniqueKey().toStdString()}}});
        // The key sent with the code comes from the filled order; only the token is added after
        // that.
        order.otpToken = QString::fromStdString(
            runTask(ApiManagerV2::shared().request(std::move(verify))).get<std::string>());
        return runTask(buysell::buySellInjector().create<buysell::SubmitOrderUseCase>()->call(
                           order, newRequestId()))
            .response;
    }
};

} // namespace tovra::test
