/*
 * Shows the real savings home and its overview part in a window, feeds them from fakes and checks
 * what a user sees and can click. The first two tests give the screen a bloc: its load fills the
 * widgets, and clicks travel back through the bloc to the recorded calls. The other two use the
 * overview alone, with a profile rendered by hand and callbacks that collect what was asked.
 * Widgets are found by object name or title, so renaming one breaks the lookup. Clicks sent
 * through the window need it to be exposed first.
 */
#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/screen/main/saving_main_screen.h"
#include "features/saving_product/ui/widget/saving_profile_overview.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using fakes::settle;

TEST(SavingMainScreen, PrefillsTheAvailableCashAndEstimatesIt)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    // Set before the screen is built, to the same size as the resize below.
    SizeConfig::init(QSizeF(375, 812));
    SavingRateConfig::fixedInterestRate = 6;
    SavingRateConfig::flexiInterestRate = 4;
    fakes::FakeSavingRepository repository;
    SvProductProfile flexi;
    flexi.status = SvProductStatus::Activate;
    flexi.savingsAmount = 1'000'000;
    repository.profile.flexiAccount = flexi;
    rx::BehaviorSubject<bool> hidden(false);
    auto bloc = std::make_unique<SavingMainBloc>(
        std::make_unique<SavingUpdateSettlementUseCase>(repository),
        std::make_unique<fakes::FakeSavingNavigator>(repository.calls),
        std::make_unique<SavingGetProfileV2UseCase>(repository),
        SavingMainHooks{
            .cash = std::make_shared<fakes::FakeCash>(SavingCashBalance{3'000'000, 0}),
            .visibility = std::make_shared<fakes::FakeVisibility>(hidden),
            .records = std::make_shared<fakes::FakeUserRecords>(),
            .feedback = std::make_shared<fakes::FakeFeedback>(),
        });
    // Keeps its own call list, apart from the repository's, so the back arrow can be checked at
    // the end as the single entry.
    tovra::test::RecordingNavigation navigation;
    // The screen takes over the bloc, and the local pointer is empty from here on. Further checks
    // go through widgets and recorded calls.
    SavingMainScreen screen(std::move(bloc), navigation);
    screen.resize(375, 812);
    screen.show();
    settle();
    settle();

    // The flexible plan's 1,000,000 đ is part of that cash, not kept from it.
    EXPECT_EQ(screen.amountField()->text(), QStringLiteral("3.000.000"));
    const auto *profit = screen.findChild<QLabel *>(QStringLiteral("estimate_profit"));
    ASSERT_NE(profit, nullptr);
    EXPECT_EQ(profit->text(), QStringLiteral("28.110đ")); // 60 days at 6 % on 3,000,000
    // With the amount equal to the cash nothing is missing, and the label is then absent rather
    // than empty.
    EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("estimate_missing")), nullptr);
    EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("saving_flexi_amount"))->text(),
              QStringLiteral("1.000.000đ"));
    screen.grab().save(tovra::test::screenshotFolder() + QStringLiteral("/saving_main.png"));

    // Typed with dots, as the field shows amounts. 5,000,000 against 3,000,000 in cash makes the
    // missing label appear with 2.000.000đ.
    screen.amountField()->setText(QStringLiteral("5.000.000"));
    settle();
    const auto *missing = screen.findChild<QLabel *>(QStringLiteral("estimate_missing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->text().contains(QStringLiteral("2.000.000đ")));
    // "Nạp thêm" is a link in the theme's primary colour, and a click on it asks for the rest.
    auto *deposit = screen.findChild<QWidget *>(QStringLiteral("estimate_deposit"));
    ASSERT_NE(deposit, nullptr);
    const QImage link = deposit->grab().toImage();
    const QColor primary = ThemeModel::current().primaryColor;
    // Counts the drawn pixels near the theme colour instead of reading a style, so it tests what
    // is really painted. Each channel may differ by up to 23: a primary red of 200 accepts 177 to
    // 223, which allows for softened letter edges.
    int primaryInk = 0;
    for (int y = 0; y < link.height(); ++y)
        for (int x = 0; x < link.width(); ++x) {
            const QColor ink = link.pixelColor(x, y);
            primaryInk += std::abs(ink.red() - primary.red()) < 24 &&
                          std::abs(ink.green() - primary.green()) < 24 &&
                          std::abs(ink.blue() - primary.blue()) < 24;
        }
    EXPECT_GT(primaryInk, 10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // The click goes to the window, which finds the widget under the point as it does for a real
    // pointer. A widget lying over the link would take it and fail the test.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {},
                      tovra::test::windowPointOf(*deposit));
    settle();
    EXPECT_TRUE(repository.calls.contains(QStringLiteral("toDepositPreOrder 2000000")))
        << repository.calls.join(u',').toStdString();

    // The header's back arrow leaves the savings home.
    screen.findChild<QAbstractButton *>(QStringLiteral("saving_back"))->click();
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pop")});
}

// A load that fails shows "Thử lại", never zero totals; trying again shows the profile.
TEST(SavingMainScreen, AFailedLoadOffersToTryAgain)
{
    // Needed for more than looks: the retry button is found further down by its Vietnamese title.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    SizeConfig::init(QSizeF(375, 812));
    fakes::FakeSavingRepository repository;
    // Made without an answer, so the first load fails. The reference below stays valid after the
    // bloc takes the pointer, since both share the object.
    const auto cash = std::make_shared<fakes::FakeCash>();
    std::optional<SavingCashBalance> &balance = cash->answer;
    rx::BehaviorSubject<bool> hidden(false);
    auto bloc = std::make_unique<SavingMainBloc>(
        std::make_unique<SavingUpdateSettlementUseCase>(repository),
        std::make_unique<fakes::FakeSavingNavigator>(repository.calls),
        std::make_unique<SavingGetProfileV2UseCase>(repository),
        SavingMainHooks{
            .cash = cash,
            .visibility = std::make_shared<fakes::FakeVisibility>(hidden),
            .feedback = std::make_shared<fakes::FakeFeedback>(),
        });
    tovra::test::RecordingNavigation navigation;
    SavingMainScreen screen(std::move(bloc), navigation);
    screen.resize(375, 812);
    screen.show();
    settle();
    settle();
    // The button is picked by its title among all buttons of this type, hidden ones included, so
    // its visibility is checked separately.
    const auto retries = screen.findChildren<RoundedTovraButton *>();
    const auto found = std::find_if(retries.begin(), retries.end(), [](auto *button) {
        return button->args().title == QStringLiteral("Thử lại");
    });
    // Must be fatal: the next line dereferences the iterator, which is not allowed at the end of
    // the list.
    ASSERT_NE(found, retries.end());
    RoundedTovraButton *retry = *found;
    EXPECT_TRUE(retry->isVisible());
    // The field exists even after a failed load and is merely hidden, so no amount can be typed
    // without a profile.
    EXPECT_FALSE(screen.amountField()->isVisible());

    // Set before the click, because the retry asks the same fake again.
    balance = SavingCashBalance{3'000'000, 0};
    QTest::mouseClick(retry, Qt::LeftButton);
    settle();
    settle();
    // Reads the same pointer after the reload, so the screen has to hide its retry button, not
    // delete it.
    EXPECT_FALSE(retry->isVisible());
    EXPECT_TRUE(screen.amountField()->isVisible());
}

TEST(SavingMainScreen, AProductCardOpensFromAPointerAnywhereOnIt)
{
    SizeConfig::init(QSizeF(375, 812));
    QList<SavingType> opened;
    SavingProfileOverview overview(
        {.onProduct = [&opened](SavingType type) { opened.append(type); }});
    auto profile = std::make_shared<SavingProfileV2>();
    // The profile is empty: both cards must be there and open their product even when the user has
    // no plan yet.
    overview.render(profile, false);
    overview.resize(375, 500);
    overview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overview));
    // The pointer lands where the window shows the title, the rich text of the plan's rate.
    for (const char *name : {"saving_fixed_card", "saving_flexi_card"}) {
        auto *card = overview.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(card, nullptr) << name;
        // Takes the first label found in the card. Rich-text labels can handle the mouse
        // themselves, so a click there shows whether it still reaches the card.
        const auto *title = card->findChild<QLabel *>();
        ASSERT_NE(title, nullptr) << name;
        QTest::mouseClick(overview.windowHandle(), Qt::LeftButton, {},
                          title->mapTo(&overview, title->rect().center()));
    }
    // The order counts: the fixed-term card is clicked first, and one click opens one product.
    EXPECT_EQ(opened, (QList<SavingType>{SavingType::FixedTerm, SavingType::Normal}));
}

// The hide-balances eye reads on the pale header, open or crossed, and a click on it asks to
// hide the figures.
TEST(SavingMainScreen, TheEyeShowsOnThePaleHeaderAndTogglesTheFigures)
{
    SizeConfig::init(QSizeF(375, 812));
    QList<bool> asked;
    SavingProfileOverview overview({.onEye = [&asked](bool hidden) { asked.append(hidden); }});
    auto profile = std::make_shared<SavingProfileV2>();
    overview.resize(375, 500);
    overview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overview));
    // Covers both drawings of the eye. The overview is rendered anew with each value, as the test
    // plays the part of the owner that keeps the setting.
    for (const bool hidden : {false, true}) {
        overview.render(profile, hidden);
        settle();
        auto *eye = overview.findChild<QWidget *>(QStringLiteral("saving_eye"));
        ASSERT_NE(eye, nullptr);
        const QImage picture = eye->grab().toImage();
        // Counts pixels that are both fairly dark and mostly opaque. Transparent pixels can read
        // as black, so without the alpha test an empty picture could pass.
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 170 && qAlpha(picture.pixel(x, y)) > 128;
        EXPECT_GT(dark, 8) << "hidden " << hidden;
        QTest::mouseClick(overview.windowHandle(), Qt::LeftButton, {},
                          tovra::test::windowPointOf(*eye));
        settle();
    }
    // The callback gets the wanted value, not the current one: shown figures ask for true, hidden
    // ones for false.
    EXPECT_EQ(asked, (QList<bool>{true, false}));
}

} // namespace
} // namespace tovra::saving_product
