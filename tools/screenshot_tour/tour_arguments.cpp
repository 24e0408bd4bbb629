/*
 * Prepares what a tour needs from outside the pages: an argument for each route that cannot open
 * without one, and the options of the command line. `sampleArgument` looks a route up in a table
 * of small functions and runs the one it finds, so an argument is built when its route is asked
 * for; the helpers above it make the records that several routes share. The samples repeat the
 * same ids, codes and amounts so that related pages tell one story. Separately, `parseTourOptions`
 * turns the command line into `TourOptions` or an error text, and `tourUsage` describes the same
 * options, so those two have to change together.
 */
#include "tour_arguments.h"

#include "app/app_localization.h"
#include "core/registry/container.h"
#include "features/account/data/user_backend.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/setting_view_model.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/buysell/ui/buy_sell/buy_sell_process_arguments.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/document_capture/domain/document_extract_v2.h"
#include "features/magazine/navigation/magazine_route_params.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_args.h"
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_pages.h"
#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>

#include <functional>

namespace tovra::tour {

namespace {

// Serves three routes: the detail page takes it wrapped in its `Args`, the edit and add pages take
// it bare. Each call returns a new list, so a change made on one page does not reach the next.
watch_list::WatchList tourWatchList()
{
    return {.id = QStringLiteral("tour-sample"),
            .name = QStringLiteral("Ngân hàng"),
            .stocks = {QStringLiteral("VCB"), QStringLiteral("TCB"), QStringLiteral("MBB"),
                       QStringLiteral("ACB")}};
}

// Fills one position whose whole quantity is available to sell. The sector name and colour are
// fixed here and repeated in `tourBankSector`, so the holdings and their sector match on the page.
market::HoldingStock tourHolding(QString symbol, double quantity, qint64 price, qint64 avgCost)
{
    market::HoldingStock holding;
    holding.stockSymbol = std::move(symbol);
    holding.quantity = quantity;
    holding.availableQuantity = quantity;
    holding.marketPrice = price;
    holding.avgCost = double(avgCost);
    // Multiplied as double because the quantity may be fractional, then cut to a whole amount:
    // 88,000 × 100 gives 8,800,000.
    holding.totalCost = qint64(double(avgCost) * quantity);
    holding.stockInfo.superSector = QStringLiteral("Ngân hàng");
    holding.stockInfo.color = QColor(0xFF0B7A3E);
    return holding;
}

/// Two banks of a wallet with some cash, as the sector doughnut hands them over.
portfolio::PortfolioSectorArgs tourBankSector()
{
    // One gain and one loss: VCB is worth 9,200,000 against a cost of 8,800,000, ACB 6,125,000
    // against 6,500,000. The page therefore has both directions to show.
    const QList<market::HoldingStock> banks{tourHolding(QStringLiteral("VCB"), 100, 92000, 88000),
                                            tourHolding(QStringLiteral("ACB"), 250, 24500, 26000)};
    market::Portfolio holdings;
    holdings.holdings = banks;
    market::Wallet wallet = market::Wallet::create({50'000'000, 2'000'000, 0}, holdings);
    // Runs before the wallet is copied into the result below, so that the page receives it already
    // initialized.
    wallet.initialize();
    // Repeats the quantities and prices of the two holdings above, 9,200,000 + 6,125,000 =
    // 15,325,000, and has to change with them.
    const double value = 100.0 * 92000 + 250.0 * 24500;
    // The sector's share is its value over value plus cash, where 52,000,000 is the sum of the
    // 50,000,000 and 2,000,000 given to the wallet: 15,325,000 / 67,325,000 × 100, or about 22.8.
    // The share is a percentage, not a fraction.
    return {.sector = {QStringLiteral("Ngân hàng"), value, value / (value + 52'000'000) * 100,
                       QColor(0xFF0B7A3E)},
            .holdings = banks,
            .wallet = wallet};
}

/// The demo user's seeded contract of two months, as the savings home lists it.
std::shared_ptr<saving_product::SavingFixedProfile> tourContract()
{
    // A new object on every call. The list, the detail page and the withdrawal page thus hold
    // equal contracts but not the same one, and a change on one page stays there.
    auto contract = std::make_shared<saving_product::SavingFixedProfile>();
    contract->id = QStringLiteral("svc_demo_0001");
    contract->savingsAmount = 50'000'000;
    contract->status = saving_product::SvProductStatus::Activate;
    contract->contractCode = QStringLiteral("MV2M240311");
    // Dated from today, so the contract is 20 days old with 40 of its 60 days left whenever the
    // tour runs. Fixed dates would let it mature.
    contract->transactionDate = QDateTime::currentDateTimeUtc().addDays(-20);
    contract->maturityDate = contract->transactionDate.addDays(60);
    // The rates are text, not numbers. `termDays` has to equal the 60 days between the two dates
    // above.
    contract->savingsPlan = {.interestRate = QStringLiteral("0.065"),
                             .penaltyRate = QStringLiteral("0.005"),
                             .termDays = 60};
    contract->settlementType = saving_product::SvRenew::RenewTotal;
    return contract;
}

/// The demo user's identity record as the account tab reads it.
account::UserBackend tourIdentity()
{
    // Serves both the information page and the update page, each with its own copy.
    account::UserBackend record;
    record.id = QStringLiteral("demo0000000000000000000001");
    record.no = QStringLiteral("079090001234");
    record.email = QStringLiteral("demo@tovra.vn");
    record.phone = QStringLiteral("0901234567");
    record.emailVerified = true;
    record.fullName = QStringLiteral("Nguyễn Văn Demo");
    record.dateOfBirth = QDate(1990, 8, 20);
    record.gender = QStringLiteral("Nam");
    record.nationality = QStringLiteral("Việt Nam");
    record.placeOfOrigin = QStringLiteral("Hà Nội");
    record.placeOfResidence = QStringLiteral("45 Nguyễn Huệ, Quận 1, TP. Hồ Chí Minh");
    record.dateOfIssue = QDate(2021, 3, 15);
    record.placeOfIssue = QStringLiteral("Cục Cảnh sát QLHC về TTXH");
    record.addressContact = QStringLiteral("45 Nguyễn Huệ");
    record.ekycStatus = account::EkycStatus::complete;
    // The same code as in the referral samples below, so the account and its referral pages agree.
    record.code = QStringLiteral("DEMO2026");
    return record;
}

} // namespace

// Returns the argument to push with `routeName`, or an empty `std::any` for a route without an
// entry, which a caller can tell with `has_value()`. Asking is not always free of effects: one
// entry stores a secret and two create objects on the heap, so ask once for each opening of a
// page.
std::any sampleArgument(const QString &routeName)
{
    // The table is built on the first call and kept, but it holds functions rather than finished
    // arguments. Dates are then taken at the time of asking, and entries that need the locator or
    // `qApp` do not touch them before their turn. `std::any` gives a value back only as the exact
    // type put in, which is why whole amounts are wrapped in `qint64(...)`: a bare 1 would be
    // stored as an int and a cast to `qint64` would fail.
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
             // Has to run before the argument is returned, since the argument itself carries
             // nothing and the page depends on what the service holds. The secret stays with the
             // service after this call.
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
             // The gender belongs to the document as a whole, while the other details sit on its
             // front or back.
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
             // Only the first row of the book is filled; the others keep their defaults. Its 25100
             // repeats the matched price above, so the two should move together.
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
             // Not simply money over price: 5,000,000 / 25,100 would be about 199.203. At 198.705
             // the shares come to 4,987,495.5, some 12,500 below the total. A new price or total
             // needs a new quantity, as nothing here computes it.
             arguments.order.quantity = 198.705;
             // `Dollars` selects ordering by money instead of by shares; the amounts themselves
             // are still in đồng.
             arguments.orderUnit = OrderUnit::Dollars;
             arguments.exchange = QStringLiteral("HOSE");
             // More than the 5,000,000 of the order, so the cash covers it.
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
             // The money figures are written out, not computed: 64,500 × 100 = 6,450,000, a fee of
             // 0.15% is 9,675, and the total adds it for 6,459,675. Change one and the others have
             // to follow.
             fill.notionalValue = 6450000;
             fill.transactionFee = 9675;
             fill.totalValue = 6459675;
             fill.status = buysell::OrderStatus::Filled;
             fill.createdAt = QDateTime::currentDateTimeUtc();
             // Counted from `createdAt` and not from a second reading of the clock, so the gap is
             // exactly two days. These are calendar days; weekends are not skipped.
             fill.settledAt = fill.createdAt.addDays(2);
             return std::any(fill);
         }},
        // The seeded post of the demo feed, and a report of it.
        {QStringLiteral("/newsfeed_community/post_detail"),
         [] { return std::any(QStringLiteral("cm-post-001")); }},
        {QStringLiteral("/newsfeed_community/post_report"),
         [] {
             // The argument carries a bare pointer, and `std::any` does not delete what a pointer
             // refers to. The object passes to whoever takes the argument, and each call makes
             // another.
             return std::any(new community::CmPostReport({.ownerId = QStringLiteral("cm-user-anh"),
                                                          .postId = QStringLiteral("cm-post-001")},
                                                         locator().get<NavigationServiceType>()));
         }},
        // The referral pages of the demo user's code.
        {QStringLiteral("/qr_preview"),
         [] {
             return std::any(ekyc::QrPreviewArgs{QString(), QStringLiteral("DEMO2026")});
         }},
        {QStringLiteral("/detail_campaign"),
         [] {
             return std::any(ekyc::DetailCampaignArgs{QStringLiteral("cmp_invite_friends"), true});
         }},
        {QStringLiteral("/edit_referral_cide"),
         [] {
             return std::any(ekyc::EditReferralCodeArgs{QStringLiteral("DEMO2026"), {}});
         }},
        {QStringLiteral("/month_filter"),
         [] { return std::any(ekyc::MonthFilterArgs{.reference = QDateTime::currentDateTime()}); }},
        // 50,000,000 đồng into the seeded plan of two months.
        {QStringLiteral("/saving_est"), [] { return std::any(qint64(50'000'000)); }},
        {QStringLiteral("/saving_fixed_register"),
         [] {
             // The same amount as the estimate route above, so the two steps of opening a contract
             // show one sum.
             return std::any(saving_product::SavingFixedRegisterParam{
                 .planId = QStringLiteral("plan_2m"), .amount = 50'000'000});
         }},
        {QStringLiteral("/saving_fixed_list"),
         [] {
             // Handed over as a shared pointer, so copies of the argument all refer to this one
             // profile. Its single contract carries the same id as the detail samples below.
             auto profile = std::make_shared<saving_product::SavingProfileV2>();
             profile->fixedContracts = {tourContract()};
             profile->availableCash = 12'500'000;
             return std::any(profile);
         }},
        {QStringLiteral("/saving_fixed_detail"), [] { return std::any(tourContract()); }},
        {QStringLiteral("/saving_fixed_detail_fcm"),
         [] { return std::any(QStringLiteral("svc_demo_0001")); }},
        {QStringLiteral("/saving_withdral_confirm"),
         [] {
             return std::any(saving_product::SavingWithdrawParam{.profile = tourContract(),
                                                                 .currentValue = 20'000'000});
         }},
        // The first lesson of the seeded course and the blog's first post.
        {QStringLiteral("/education/detail"),
         [] {
             return std::any(
                 magazine::EducationDetailArgs{.chapterId = QStringLiteral("edu-s1-c1")});
         }},
        {QStringLiteral("/education/detail/congrats"),
         [] { return std::any(magazine::CongratsParams{.index = 1}); }},
        {QStringLiteral("/blogs/tag"),
         [] {
             return std::any(
                 magazine::BlogTag{QStringLiteral("5001001"), QStringLiteral("Mới và đáng chú ý")});
         }},
        {QStringLiteral("/blogs/detail"),
         [] {
             // Only the id, title and body are filled. The body is HTML, so its tags are markup
             // for the page to render.
             magazine::Blog blog;
             blog.id = QStringLiteral("880000101");
             blog.htmlTitle = QStringLiteral("Quỹ dự phòng: vì sao cần có trước khi đầu tư");
             blog.postBody = QStringLiteral(
                 "<p>Quỹ dự phòng là khoản tiền đủ cho <b>3 đến 6 tháng chi tiêu</b>.</p>");
             // Passes the post together with the tag it was opened from, the same id and name that
             // the tag route above uses.
             return std::any(magazine::BlogDetailParam{
                 blog, {QStringLiteral("5001001"), QStringLiteral("Mới và đáng chú ý")}});
         }},
        {QStringLiteral("/user_information_screen"), [] { return std::any(tourIdentity()); }},
        {QStringLiteral("/update_account_screen"), [] { return std::any(tourIdentity()); }},
        // The settings screen's holder, which the management screen works on.
        {QStringLiteral("main_tab_bar-account/setting/manage_account"),
         [] {
             // Parented to the application, so Qt deletes it at exit at the latest, whether or not
             // a page takes it over. Every call adds another holder.
             return std::any(new account_tab::SettingViewModel(
                 account_tab::accountTabHooks(), locator().get<NavigationServiceType>(), qApp));
         }},
        // The demo user's first bank account and a deposit of 5,000,000 đồng.
        {QStringLiteral("/dw/account_detail"), [] { return std::any(qint64(1)); }},
        {QStringLiteral("/dw/deposit_pre_order"), [] { return std::any(qint64(5'000'000)); }},
        {QStringLiteral("/dw/deposit_information"),
         [] {
             // The transfer code comes back as `txCode` in the deposit detail below, tying the
             // instructions to the finished deposit.
             return std::any(deposit_withdraw::Deposit9Pay{
                 .requestAmount = 5'000'000, .transferCode = QStringLiteral("TVR5001234")});
         }},
        {QStringLiteral("/dw/deposit_detail"),
         [] {
             deposit_withdraw::DepositDetail deposit;
             deposit.id = 7001;
             deposit.accountName = QStringLiteral("NGUYEN VAN DEMO");
             deposit.accountNumber = QStringLiteral("0071000123456");
             deposit.bankName = QStringLiteral("Vietcombank");
             deposit.txCode = QStringLiteral("TVR5001234");
             deposit.amount = 200'020'821;
             // Equal to the amount, so the page shows a deposit from which nothing was taken off.
             deposit.total = 200'020'821;
             deposit.status = deposit_withdraw::DepositStatus::success;
             deposit.createdAt = QDateTime::currentDateTimeUtc().addDays(-1);
             // Copied from `createdAt` rather than read from the clock again, so both times on the
             // page are the same moment.
             deposit.txTime = deposit.createdAt;
             return std::any(deposit);
         }},
        {QStringLiteral("/dw/withdraw_detail"),
         [] {
             // No status is set here, so the page shows whatever a new `WithdrawDetail` starts
             // with.
             deposit_withdraw::WithdrawDetail withdrawal;
             withdrawal.id = 8001;
             withdrawal.accountName = QStringLiteral("NGUYEN VAN DEMO");
             withdrawal.accountNumber = QStringLiteral("0071000123456");
             withdrawal.bankName = QStringLiteral("Vietcombank");
             withdrawal.amount = 3'000'000;
             withdrawal.total = 3'000'000;
             // Relative to today, which places the withdrawal a day before the sample deposit on
             // any run.
             withdrawal.createdAt = QDateTime::currentDateTimeUtc().addDays(-2);
             return std::any(withdrawal);
         }},
        {QStringLiteral("/dw/dividend_detail"),
         [] {
             deposit_withdraw::Dividend dividend;
             dividend.id = QStringLiteral("div-tour-vnm");
             dividend.description = QStringLiteral("Cổ tức bằng tiền năm 2026");
             dividend.stockSymbol = QStringLiteral("VNM");
             dividend.ratio = 0.15;
             dividend.parValue = 10'000;
             dividend.sharesHeld = 100;
             // Worked out by hand from the fields above: 0.15 × 10,000 × 100 shares is 150,000
             // gross, and 5% less, 7,500, leaves 142,500. The ratio applies to the par value, not
             // to the market price.
             dividend.netValue = 142'500;
             dividend.exDividendDate = QDateTime::currentDateTimeUtc().addDays(-10);
             return std::any(dividend);
         }},
    };
    const auto it = samples.constFind(routeName);
    // The second pair of brackets calls the stored function, so every lookup builds its argument
    // anew. Without an entry the result is an empty `std::any`, not an error.
    return it == samples.constEnd() ? std::any() : (*it)();
}

// Reads the arguments in one pass and returns the options, or nothing with the reason in `error`.
// `error` must not be null, and it is written only on failure. For example, `--language en
// --closed shots` gives English pages, the closed market and the folder `shots`, in whatever order
// the three are given. A repeated `--language` keeps its last value.
std::optional<TourOptions> parseTourOptions(const QStringList &arguments, QString *error)
{
    TourOptions options;
    bool folderGiven = false;
    bool languageNext = false;
    // The first entry is the program's own name. A list with nothing after it leaves every default
    // in place.
    for (const QString &argument : arguments.mid(1)) {
        // Has to be checked before the options: the word after `--language` is its value whatever
        // it looks like. `--language --closed` is thus refused as an unsupported language and does
        // not close the market.
        if (languageNext) {
            if (!supportedLocales().contains(argument)) {
                *error = QStringLiteral("unsupported language ") + argument;
                return std::nullopt;
            }
            options.language = argument;
            languageNext = false;
            continue;
        }
        if (argument == QLatin1String("--language")) {
            languageNext = true;
            continue;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            // Only noted, and reading goes on, so `-h` followed by an unknown option still ends in
            // an error.
            options.help = true;
            continue;
        }
        if (argument == QLatin1String("--closed")) {
            options.closedMarket = true;
            continue;
        }
        // Comes after the known options, so whatever is left with a leading dash is a mistake and
        // not a folder. A folder whose name does start with a dash can be given as `./-name`.
        if (argument.startsWith(QLatin1Char('-'))) {
            *error = QStringLiteral("unknown option ") + argument;
            return std::nullopt;
        }
        // A flag is needed because `outputFolder` starts with a default, so its content does not
        // tell whether one was given.
        if (folderGiven) {
            *error = QStringLiteral("one output folder only, got also ") + argument;
            return std::nullopt;
        }
        options.outputFolder = argument;
        folderGiven = true;
    }
    // Still set after the loop when `--language` was the last word, with no value behind it.
    if (languageNext) {
        *error = QStringLiteral("--language needs vi or en");
        return std::nullopt;
    }
    return options;
}

// The default folder is read from a fresh `TourOptions`, so the text follows a change of that
// default. The languages and the default `vi` are plain words here and have to be edited by hand,
// as does the message for a missing language above.
QString tourUsage()
{
    return QStringLiteral(
               "usage: screenshot_tour [-h|--help] [--closed] [--language vi|en] [output folder]   "
               "(default: %1)\n"
               "  --closed     the market after the session (18:00 in Vietnam) instead of "
               "10:00 in its session\n"
               "  --language   the language of the pages (default vi)")
        .arg(TourOptions().outputFolder);
}

} // namespace tovra::tour
