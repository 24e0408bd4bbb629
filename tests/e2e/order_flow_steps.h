#pragma once

#include "core/i18n.h"
#include "core/notification_center.h"
#include "e2e_pages.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/ui/buy_sell/buy_sell_confirm.h"
#include "features/buysell/ui/buy_sell/buy_sell_process.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/data/email_otp_api_service.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "features/market/domain/model/stock.h"
#include "features/totp/ui/widget/otp_method_bottom_sheet.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/ui/pages/buy_page.h"
#include "features/trading/ui/pages/sell_page.h"
#include "features/trading/ui/trading_screen.h"
#include "platform/firestore/document_client.h"
#include "widgets/inputs/boxed_code_field.h"

#include <QPushButton>
#include <QToolButton>

#include <vector>

namespace tovra::test {

inline const QString kFlowTrader = QStringLiteral("demo@tovra.vn");
inline const QString kFlowTraderUid = QStringLiteral("demo0000000000000000000001");

/// Orders placed through the real pages as the trader would, with what they post on the bus.
class OrderFlowPages : public PagesE2E
{
protected:
    void SetUp() override
    {
        PagesE2E::SetUp();
        // The e-mail code client keeps the address of the first sandbox it met; each run here
        // has a sandbox of its own.
        if (ekyc::ekycInjector().isRegistered<ekyc::EmailOtpApiService>())
            ekyc::ekycInjector().resetLazySingleton<ekyc::EmailOtpApiService>();
        NotificationCenter::subscribe(QStringLiteral("didChangePortfolios"), this,
                                      [this](const QVariant &) { ++m_portfolioChanges; });
        NotificationCenter::subscribe(
            QStringLiteral("did_update_order_detail"), this, [this](const QVariant &payload) {
                if (payload.canConvert<buysell::Order>())
                    m_updatedOrders.push_back(payload.value<buysell::Order>());
            });
    }
    void TearDown() override
    {
        NotificationCenter::unsubscribe(QStringLiteral("didChangePortfolios"), this);
        NotificationCenter::unsubscribe(QStringLiteral("did_update_order_detail"), this);
        PagesE2E::TearDown();
    }

    /// As `PagesE2E::launch`, with the feedback center already offered in this run: offered
    /// after an order, it would cover the pages these flows go on to read.
    void launch(const std::optional<QString> &email = std::nullopt)
    {
        PagesE2E::launch(email);
        CacheService::shared().saveCacheFeedbackRequest();
    }

    [[nodiscard]] static market::Stock liveQuote(const QString &symbol)
    {
        const auto all =
            runTask(platformClients().documents->get(QStringLiteral("live_stocks/all_stocks")));
        return market::Stock::fromMap(all.data.at("data").at(symbol.toStdString()));
    }

    [[nodiscard]] nlohmann::ordered_json ledger() const
    {
        net::HttpRequest request;
        request.url =
            QUrl(m_server.baseUrl() + QStringLiteral("/__sandbox/ledger?uid=") + kFlowTraderUid);
        return nlohmann::ordered_json::parse(
            runTask(net::send(std::move(request))).body.toStdString());
    }
    [[nodiscard]] static double heldQuantity(const nlohmann::ordered_json &account,
                                             const char *symbol)
    {
        for (const auto &holding : account["holdings"])
            if (holding["symbol"] == symbol)
                return holding["quantity"].get<double>();
        return 0;
    }

    /// The trading screen opened from the stock's detail: the Buy form at once.
    trading::TradingScreen *openTrading(const market::Stock &quote)
    {
        trading::TradingScreenParams params;
        params.quote = quote;
        open(QStringLiteral("/trading_detail"), params, "tovra::trading::TradingScreen");
        auto *screen = qobject_cast<trading::TradingScreen *>(topPage());
        // The form is filled once it shows the order and the cash to pay with.
        EXPECT_TRUE(pagesWaitFor([&] {
            return screen->notifier().order().has_value() &&
                   screen->notifier().ownBalance().has_value();
        }));
        return screen;
    }

    /// Picks the order type on the order-unit page: 0 money, 1 shares, 2 limit.
    void chooseOrderType(trading::TradingScreen *screen, int option)
    {
        ASSERT_TRUE(pagesWaitFor([&] { return screen->orderTypeChooser()->isVisible(); }));
        pagesTap(screen->orderTypeChooser());
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::trading::BuySellOrderUnit"); }));
        const auto rows = topPage()->findChildren<QWidget *>(QStringLiteral("optionUnit"));
        ASSERT_GT(rows.size(), option);
        pagesTap(rows[option]);
        ASSERT_TRUE(pagesWaitFor([&] { return topPage() == screen; }));
    }

    /// The page of the tab shown: Buy or Sell.
    [[nodiscard]] static QWidget *sidePage(const trading::TradingScreen *screen)
    {
        return screen->currentTab() == 1 ? static_cast<QWidget *>(screen->sellPage())
                                         : static_cast<QWidget *>(screen->buyPage());
    }

    void typeInto(trading::TradingScreen *screen, const char *field, const QString &text)
    {
        QLineEdit *edit = pagesField(sidePage(screen), QLatin1String(field));
        ASSERT_NE(edit, nullptr) << field;
        ASSERT_TRUE(pagesWaitFor([&] { return edit->isVisible() && edit->isEnabled(); }));
        pagesType(edit, text);
    }

    /// From the form's button to the processing screen, confirmed by the mailed code;
    /// `whileTheCodeIsAsked` runs while the code sheet is open.
    buysell::BuySellProcess *confirmByMail(trading::TradingScreen *screen,
                                           const std::function<void()> &whileTheCodeIsAsked = {})
    {
        const bool sell = screen->currentTab() == 1;
        auto *action =
            sidePage(screen)->findChild<RoundedTovraButton *>(QStringLiteral("tradeAction"));
        EXPECT_TRUE(pagesWaitFor([&] { return action->isVisible() && action->isEnabled(); }))
            << "the order is not allowed";
        pagesTap(action);
        EXPECT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellConfirm"); }));
        auto *confirm = qobject_cast<buysell::BuySellConfirm *>(topPage());
        if (!confirm)
            return nullptr;
        if (confirm->method() == buysell::ConfirmMethod::smartOtp) {
            pagesTap(confirm->findChild<QPushButton *>(QStringLiteral("methodSelector")));
            totp::OtpMethodBottomSheet *sheet = nullptr;
            EXPECT_TRUE(pagesWaitFor([&] {
                sheet = qobject_cast<totp::OtpMethodBottomSheet *>(topOverlay());
                return sheet != nullptr;
            }));
            if (!sheet)
                return nullptr;
            sheet->tapRow(totp::OtpMethodType::email);
            EXPECT_TRUE(pagesWaitFor([&] {
                return confirm->method() == buysell::ConfirmMethod::email && !topOverlay();
            }));
        }
        const int mailsBefore = mailCount(kFlowTrader);
        pagesTap(pagesButton(confirm, i18n(sell ? QStringLiteral("Sell") : QStringLiteral("Buy")) +
                                          QLatin1Char(' ') + confirm->order().stockSymbol));
        ekyc::EmailVerifyOtpBottomSheet *codeSheet = nullptr;
        // A confirmation the user got by mail earlier in its life confirms this order too.
        const bool reusable = !whileTheCodeIsAsked;
        EXPECT_TRUE(pagesWaitFor([&] {
            codeSheet = topOverlay() ? topOverlay()->findChild<ekyc::EmailVerifyOtpBottomSheet *>()
                                     : nullptr;
            if (!codeSheet)
                codeSheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(topOverlay());
            return codeSheet != nullptr ||
                   (reusable && topPageIs("tovra::buysell::BuySellProcess"));
        })) << "the e-mail code sheet did not open";
        if (!codeSheet)
            return qobject_cast<buysell::BuySellProcess *>(topPage());
        const QString code = mailedCode(kFlowTrader, mailsBefore);
        if (whileTheCodeIsAsked)
            whileTheCodeIsAsked();
        // The sheet takes a code once its request has been answered and its countdown runs.
        EXPECT_TRUE(pagesWaitFor([&] { return codeSheet->notifier()->textTimer().has_value(); }));
        pagesType(codeSheet->codeField()->field(), code);
        if (topOverlay() && codeSheet->confirmButton()->isVisible())
            pagesTap(codeSheet->confirmButton());
        EXPECT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellProcess"); }))
            << "on top: " << topPageName().toStdString();
        return qobject_cast<buysell::BuySellProcess *>(topPage());
    }

    /// A market buy of `shares` shares of `symbol` up to the processing screen.
    buysell::BuySellProcess *marketBuy(const QString &symbol, const QString &shares)
    {
        trading::TradingScreen *screen = openTrading(liveQuote(symbol));
        chooseOrderType(screen, 1);
        typeInto(screen, "amountField", shares);
        return confirmByMail(screen);
    }

    /// A market sale of `shares` of the held `symbol`, opened from the holding as the portfolio's
    /// Sell does, up to the processing screen.
    buysell::BuySellProcess *marketSell(const QString &symbol, const QString &shares)
    {
        trading::TradingScreenParams params;
        params.side = buysell::OrderBuySell::Sell;
        params.quote = liveQuote(symbol);
        market::HoldingStock holding;
        holding.stockSymbol = symbol;
        holding.quantity = holding.availableQuantity =
            heldQuantity(ledger(), symbol.toUtf8().constData());
        params.holding = holding;
        open(QStringLiteral("/trading_detail"), params, "tovra::trading::TradingScreen");
        auto *screen = qobject_cast<trading::TradingScreen *>(topPage());
        EXPECT_TRUE(pagesWaitFor([&] {
            return screen->sellPage()->currentPage() == 1 &&
                   screen->notifier().order().has_value() &&
                   screen->notifier().ownHolding().has_value();
        }));
        typeInto(screen, "amountField", shares);
        return confirmByMail(screen);
    }

    /// A limit buy of `shares` at the stock's floor, a valid step the still market never
    /// reaches, up to the processing screen.
    buysell::BuySellProcess *restingLimitBuy(const QString &symbol, const QString &shares)
    {
        const market::Stock quote = liveQuote(symbol);
        trading::TradingScreen *screen = openTrading(quote);
        chooseOrderType(screen, 2);
        typeInto(screen, "limitPriceField", QString::number(double(quote.floor) / 1000, 'f', 2));
        typeInto(screen, "limitQuantityField", shares);
        return confirmByMail(screen);
    }

    [[nodiscard]] static bool shows(const buysell::BuySellProcess *process, const char *titleKey)
    {
        return process->showsResult() && process->view().title == i18n(QLatin1String(titleKey));
    }

    int m_portfolioChanges = 0;
    std::vector<buysell::Order> m_updatedOrders;
};

} // namespace tovra::test
