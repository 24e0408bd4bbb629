// The investment-benefit page and the card game as a new user meets them, against the in-process
// sandbox (which serves the seeded companies' logos).

#include "core/clock.h"
#include "core/i18n.h"
#include "e2e_pages.h"
#include "features/ekyc/card_stock/ui/flip_stock_card.h"
#include "widgets/images/image_circle_company.h"

#include <QDate>
#include <QLabel>

#include <algorithm>

namespace tovra::test {
namespace {

// Follows a user who is not yet verified through two pages: the benefits, where trading first asks
// for verification, and the card game, where a turned card reveals the awarded stock. Each test
// launches the app, opens its page by route and keeps that page's pointer while it waits for
// logos, cards or labels fed by the sandbox. Buttons are found by their shown text, so the
// Vietnamese wording is part of what is checked.
const QString kBenefitNew = QStringLiteral("new@tovra.vn");

class BenefitPagesE2E : public PagesE2E
{};

TEST_F(BenefitPagesE2E, BenefitsShowTheCompanyLogosAndTradingAsksToVerifyFirst)
{
    // The day of the reminder, read as the page reads it on each side of its opening: a run over
    // midnight sees either day.
    const QDate before = clock().now().toLocalTime().date();
    launch(kBenefitNew);
    open(QStringLiteral("/benefit_investment"), false, "tovra::ekyc::BenefitInvestmentScreen");
    QWidget *page = topPage();

    QList<ImageCircleCompany *> logos;
    // Three logo widgets are not enough: each must also have its image, which arrives later from
    // the storage.
    ASSERT_TRUE(pagesWaitFor([&] {
        logos = page->findChildren<ImageCircleCompany *>();
        return logos.size() == 3 &&
               std::all_of(logos.begin(), logos.end(), [](auto *logo) { return logo->hasLogo(); });
    })) << "the symbols' logos did not load from the storage";
    const QDate after = clock().now().toLocalTime().date();
    const QString reminded = runTask(CacheService::shared().getLastTimeRemindEkyc());
    EXPECT_TRUE(reminded == before.toString(QStringLiteral("dd/MM/yyyy")) ||
                reminded == after.toString(QStringLiteral("dd/MM/yyyy")))
        << "the page reminds once a day; it recorded " << reminded.toStdString();

    pagesTap(pagesButton(page, QStringLiteral("Bắt đầu giao dịch")));
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; }))
        << "trading first asks to verify";
    // The button is looked up in the overlay and not in the page, which still lies beneath it.
    pagesTap(pagesButton(topOverlay(), QStringLiteral("Xác thực ngay")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/onboarding"); }))
        << "on top: " << topPageName().toStdString();
}

TEST_F(BenefitPagesE2E, TurningACardShowsTheAwardedStockAndStartingTradingGoesHome)
{
    launch(kBenefitNew);
    // Taken before the game opens, so the end of the test can compare against the page the user
    // started from.
    const QString root = topPageName();
    open(QStringLiteral("/ekyc/choose_card_stock"), QStringLiteral("award_new_01"));
    QWidget *page = topPage();
    QList<ekyc::FlipStockCard *> cards;
    ASSERT_TRUE(pagesWaitFor([&] {
        cards = page->findChildren<ekyc::FlipStockCard *>();
        return cards.size() == 3 && cards.first()->isVisible();
    })) << "the cards never showed";

    // The middle card is turned; the award was fixed by the id passed to the route.
    pagesTap(cards[1]);
    // Built from the same translation key with the expected values, 2 shares of FPT, so a change
    // in wording does not break the test but a wrong symbol or quantity does.
    const QString won =
        i18n(QStringLiteral("you_have_stock"), {{QStringLiteral("symbol"), QStringLiteral("FPT")},
                                                {QStringLiteral("quantity"), QStringLiteral("2")}});
    ASSERT_TRUE(pagesWaitFor([&] {
        const auto labels = page->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) {
            return label->isVisible() && label->text() == won;
        });
    })) << "the turned card did not lead to the award";

    pagesTap(pagesButton(page, i18n(QStringLiteral("start_trading"))));
    // One route left means the game was removed from the stack, not covered by another home page.
    ASSERT_TRUE(pagesWaitFor([&] { return navigation().routeCount() == 1; }));
    EXPECT_EQ(topPageName(), root);
}

} // namespace
} // namespace tovra::test
