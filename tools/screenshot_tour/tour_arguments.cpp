#include "tour_arguments.h"

#include "core/registry/container.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/buysell/ui/buy_sell/buy_sell_process_arguments.h"
#include "features/ekyc/document_capture/domain/document_extract_v2.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_args.h"
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_pages.h"
#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"
#include "shared/config/config.h"

#include <QDateTime>
#include <QHash>

#include <functional>

namespace tovra::tour {

namespace {

watch_list::WatchList tourWatchList()
{
    return {.id = QStringLiteral("tour-sample"),
            .name = QStringLiteral("Ngân hàng"),
            .stocks = {QStringLiteral("VCB"), QStringLiteral("TCB"), QStringLiteral("MBB"),
                       QStringLiteral("ACB")}};
}

market::HoldingStock tourHolding(QString symbol, double quantity, qint64 price, qint64 avgCost)
{
    market::HoldingStock holding;
    holding.stockSymbol = std::move(symbol);
    holding.quantity = quantity;
    holding.availableQuantity = quantity;
    holding.marketPrice = price;
    holding.avgCost = double(avgCost);
    holding.totalCost = qint64(double(avgCost) * quantity);
    holding.stockInfo.superSector = QStringLiteral("Ngân hàng");
    holding.stockInfo.color = QColor(0xFF0B7A3E);
    return holding;
}

/// Two banks of a wallet with some cash, as the sector doughnut hands them over.
portfolio::PortfolioSectorArgs tourBankSector()
{
    const QList<market::HoldingStock> banks{tourHolding(QStringLiteral("VCB"), 100, 92000, 88000),
                                            tourHolding(QStringLiteral("ACB"), 250, 24500, 26000)};
    market::Portfolio holdings;
    holdings.holdings = banks;
    market::Wallet wallet = market::Wallet::create({50'000'000, 2'000'000, 0}, holdings);
    wallet.initialize();
    const double value = 100.0 * 92000 + 250.0 * 24500;
    return {.sector = {QStringLiteral("Ngân hàng"), value, value / (value + 52'000'000) * 100,
                       QColor(0xFF0B7A3E)},
            .holdings = banks,
            .wallet = wallet};
}

} // namespace

std::any sampleArgument(const QString &routeName)
{
    static const QHash<QString, std::function<std::any()>> samples = {
        // The sandbox's public Smart OTP terms: a PDF anyone may read.
        {QStringLiteral("/pdf_viewer"), [] { return std::any(Config::totpTermsUrl()); }},
        // As the login opens it for a user whose verification is incomplete.
        {QStringLiteral("/benefit_investment"), [] { return std::any(false); }},
        // The demo user's seeded award.
        {QStringLiteral("/ekyc/choose_card_stock"),
         [] { return std::any(QStringLiteral("award_demo_01")); }},
        {QStringLiteral("/register_referral"), [] { return std::any(QStringLiteral("DEMO2026")); }},
        // A first enrolment of the demo user; the hash only travels to the backend on submit.
        {QStringLiteral("/totp/verify"),
         [] {
             return std::any(
                 totp::EmailConfirmTotpArguments{.pinHash = QStringLiteral("tour-sample-pin-hash"),
                                                 .email = QStringLiteral("demo@tovra.vn"),
                                                 .isChangePassword = false});
         }},
        {QStringLiteral("/totp/confirm"), [] { return std::any(totp::TotpConfirmArguments{}); }},
        // The code page shows codes of the secret an enrolment left on this device.
        {QStringLiteral("/totp/code_detail"),
         [] {
             totp::totpInjector().get<totp::TotpService>().totpSetupSuccess(
                 QStringLiteral("JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP"));
             return std::any(totp::TotpCodeArguments{});
         }},
        // The market's seeded index, industry (banks) and group.
        {QStringLiteral("/market_index"), [] { return std::any(QStringLiteral("vnindex")); }},
        {QStringLiteral("/market_industry"), [] { return std::any(QStringLiteral("8300")); }},
        {QStringLiteral("/market_company_sector"), [] { return std::any(QStringLiteral("vn30")); }},
        // The logo pattern shown as chosen; a choice in the tour changes nothing.
        {QStringLiteral("/color_pattern_picker"),
         [] { return std::any(market::StockColorPickerArgs{}); }},
        {QStringLiteral("/stockScreenV2"),
         [] { return std::any(market::StockDetalArgs{.symbol = QStringLiteral("FPT")}); }},
        // A list of four banks; the screens only write it when told to.
        {QStringLiteral("/watch_list"),
         [] {
             return std::any(watch_list::WatchListDetailScreen::Args{.watchList = tourWatchList()});
         }},
        {QStringLiteral("/watch_list/edit"), [] { return std::any(tourWatchList()); }},
        {QStringLiteral("/watch_list/add"), [] { return std::any(tourWatchList()); }},
        // A card as the document page hands it to the review form.
        {QStringLiteral("/ekyc/document_information"),
         [] {
             ekyc::DocumentExtractV2 document;
             document.front =
                 ekyc::DocumentExtractFrontV2{.nationNumber = QStringLiteral("001099012345"),
                                              .name = QStringLiteral("NGUYỄN VĂN AN"),
                                              .dateOfBirth = QDate(1995, 8, 15),
                                              .documentType = account::DocumentType::cccd_chip};
             document.back = ekyc::DocumentExtractBackV2{.dateOfIssue = QDate(2021, 4, 20)};
             document.gender = QStringLiteral("Nam");
             return std::any(document);
         }},
        {QStringLiteral("/portfolioSector"), [] { return std::any(tourBankSector()); }},
        {QStringLiteral("/order_unit_screen"),
         [] { return std::any(trading::OrderUnitArguments{}); }},
        // The seeded FPT from its detail page: the Buy form opens at once.
        {QStringLiteral("/trading_detail"),
         [] {
             trading::TradingScreenParams params;
             market::Stock quote;
             quote.symbol = QStringLiteral("FPT");
             quote.exchange = QStringLiteral("HOSE");
             quote.matchedPrice = 25100;
             quote.orderBook[0] = {25050, 1200, 25100, 800};
             params.quote = quote;
             return std::any(params);
         }},
        // A market purchase of 5,000,000 đồng of FPT by money.
        {QStringLiteral("/trading_confirm"),
         [] {
             buysell::BuySellConfirmArguments arguments;
             arguments.order.stockSymbol = QStringLiteral("FPT");
             arguments.order.quotedPrice = 25100;
             arguments.order.totalValue = 5'000'000;
             arguments.order.quantity = 198.705;
             arguments.orderUnit = OrderUnit::Dollars;
             arguments.exchange = QStringLiteral("HOSE");
             arguments.availableAmount = 12'500'000;
             return std::any(arguments);
         }},
        // No state holder: the screen shows its waiting state.
        {QStringLiteral("/buy_sell_confirm"),
         [] {
             buysell::BuySellProcessArguments arguments;
             arguments.order.stockSymbol = QStringLiteral("FPT");
             return std::any(arguments);
         }},
        // An id the demo user has no order under: the page waits behind the backend's refusal.
        {QStringLiteral("/buy_sell/order_detail"),
         [] { return std::any(QStringLiteral("ord-tour-none")); }},
        {QStringLiteral("/buy_sell/transaction_detail"),
         [] {
             buysell::Transaction fill;
             fill.id = QStringLiteral("fill-tour-sample");
             fill.stockSymbol = QStringLiteral("VNM");
             fill.executionPrice = 64500;
             fill.quantity = 100;
             fill.totalQuantity = 200;
             fill.notionalValue = 6450000;
             fill.transactionFee = 9675;
             fill.totalValue = 6459675;
             fill.status = buysell::OrderStatus::Filled;
             fill.createdAt = QDateTime::currentDateTimeUtc();
             fill.settledAt = fill.createdAt.addDays(2);
             return std::any(fill);
         }},
    };
    const auto it = samples.constFind(routeName);
    return it == samples.constEnd() ? std::any() : (*it)();
}

std::optional<TourOptions> parseTourOptions(const QStringList &arguments, QString *error)
{
    TourOptions options;
    bool folderGiven = false;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            options.help = true;
            continue;
        }
        if (argument == QLatin1String("--closed")) {
            options.closedMarket = true;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-'))) {
            *error = QStringLiteral("unknown option ") + argument;
            return std::nullopt;
        }
        if (folderGiven) {
            *error = QStringLiteral("one output folder only, got also ") + argument;
            return std::nullopt;
        }
        options.outputFolder = argument;
        folderGiven = true;
    }
    return options;
}

QString tourUsage()
{
    return QStringLiteral(
               "usage: screenshot_tour [-h|--help] [--closed] [output folder]   (default: %1)\n"
               "  --closed   the market after the session (18:00 in Vietnam) instead of "
               "10:00 in its session")
        .arg(TourOptions().outputFolder);
}

} // namespace tovra::tour
