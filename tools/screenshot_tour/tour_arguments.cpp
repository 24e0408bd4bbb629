#include "tour_arguments.h"

#include "core/registry/container.h"
#include "features/buysell/data/model/order_record.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "features/trading/ui/trading_pages.h"
#include "shared/config/config.h"

#include <QDateTime>
#include <QHash>

#include <functional>

namespace tovra::tour {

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
        {QStringLiteral("/order_unit_screen"),
         [] { return std::any(trading::OrderUnitArguments{}); }},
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
    return QStringLiteral("usage: screenshot_tour [-h|--help] [output folder]   (default: %1)")
        .arg(TourOptions().outputFolder);
}

} // namespace tovra::tour
