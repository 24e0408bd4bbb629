/*
 * Covers the activity history's date filters, from their default values to the sheets that edit
 * them. Plain value tests fix the thirty-day range and the status texts, a notifier test follows
 * which tab creates which filter, and the sheet tests press or call the controls and read back the
 * result. A recording navigation stands in for real screens: it supplies the picked date and keeps
 * what a sheet pops. The expected defaults are computed again from the current day, so they hold
 * on whatever date the tests run.
 */
#include "features/account_activity/domain/activity_filters.h"
#include "features/account_activity/navigation/account_activity_hooks.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/account_activity/ui/account_activity_change_notifier.h"
#include "features/account_activity/ui/filter_sheets.h"
#include "shared/datetime/datetime_helper.h"
#include "support/local_zone.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::account_activity {
namespace {

TEST(ActivityFilters, DefaultsCoverTheLastThirtyDaysUpToToday)
{
    const QDateTime today = todayOnlyYearMonthDayUtc();
    EXPECT_EQ(today.timeSpec(), Qt::UTC);
    // Vietnam's day, whatever the device's zone says.
    EXPECT_EQ(today.date(), datetime_helper::getVNTimeNow().date());
    // The value is a calendar day stored as midnight UTC, not a moment in Vietnam. At 20:00 UTC on
    // 5 March it is already 6 March in Vietnam, so the result is 6 March 00:00 UTC.
    EXPECT_EQ(today.time(), QTime(0, 0));
    const DepositWithdrawFilterDto deposit = depositDefaultFilter();
    EXPECT_TRUE(deposit.isDeposit);
    EXPECT_FALSE(deposit.depositStatus);
    EXPECT_EQ(deposit.to, today);
    // Thirty days is also the longest span isDurationLargerThanMaximum() accepts, so an untouched
    // default can be confirmed.
    EXPECT_EQ(deposit.from, today.addDays(-30));
    EXPECT_FALSE(withdrawDefaultFilter().isDeposit);
    EXPECT_EQ(transactionDefaultFilter().from, deposit.from);
    EXPECT_EQ(depositDefaultFilter(), deposit) << "equal by value";
    // The update functions return a changed copy; the const original keeps its empty status, which
    // makes the two unequal.
    EXPECT_NE(deposit.updateDepositStatus(DepositStatus::success), deposit);
    EXPECT_TRUE(deposit.updateFrom(today).isDeposit) << "editing keeps the tab";
}

TEST(ActivityFilters, ThirtyDaysAreAcceptedAndThirtyOneRefused)
{
    // With this end date the accepted start is 1 March and the refused one is 28 February. The
    // limit counts the difference in days, so a range starting and ending on the same day has
    // length zero.
    const QDateTime to = utcMidnight(QDate(2026, 3, 31));
    EXPECT_FALSE(isDurationLargerThanMaximum(to.addDays(-30), to));
    EXPECT_TRUE(isDurationLargerThanMaximum(to.addDays(-31), to));
    EXPECT_FALSE(isDurationLargerThanMaximum(to, to));
}

TEST(ActivityFilters, EnumTextsOfTheConfirmEvent)
{
    // An empty status means no restriction and has its own word; set values are written with their
    // enum's name in front.
    EXPECT_EQ(depositStatusEnumText(std::nullopt), QStringLiteral("All"));
    EXPECT_EQ(depositStatusEnumText(DepositStatus::success),
              QStringLiteral("DepositStatus.success"));
    EXPECT_EQ(withdrawStatusEnumText(WithdrawStatus::cancel),
              QStringLiteral("WithdrawStatus.cancel"));
    EXPECT_EQ(orderKindEnumText(buysell::OrderBuySell::Sell), QStringLiteral("OrderBuySell.Sell"));
}

// Navigator whose screen changes do nothing, so a test can build the notifier without real pages.
// Calls made through navigation() land in the public service member.
class RecordingActivityNavigator final : public AccountActivityNavigator
{
public:
    void start() override {}
    void toDividendsDetail(const deposit_withdraw::Dividend &) override {}
    void toWithdrawalDetail(const deposit_withdraw::WithdrawDetail &) override {}
    void toDepositDetail(const deposit_withdraw::DepositDetail &) override {}
    void toOrderDetail(const buysell::Order &) override {}
    QCoro::Task<std::optional<QString>>
    toStockList(std::function<void(const QString &, int)>) override
    {
        co_return std::nullopt;
    }
    NavigationServiceType &navigation() override { return service; }

    test::RecordingNavigation service;
};

TEST(AccountActivityChangeNotifier, EachFilterIsSetWhenItsTabIsFirstSelected)
{
    // Without "premium" there are four tabs, the filter button only on the money tabs.
    configureAccountActivity({.isPremiumEnabled = [] { return false; }});
    // The tab set depends on the hook configured just above, so the hook has to be in place before
    // the tabs are counted and the notifier is built.
    ASSERT_EQ(accountActivityTabs().size(), 4);
    RecordingActivityNavigator navigator;
    AccountActivityChangeNotifier notifier(navigator, kDepositTab);
    ASSERT_TRUE(notifier.currentDepositFilter());
    EXPECT_EQ(*notifier.currentDepositFilter(), depositDefaultFilter());
    // The notifier opened on the deposit tab, so just that filter exists; the others stay empty
    // until their tabs are selected.
    EXPECT_FALSE(notifier.currentWithdrawFilter());
    EXPECT_FALSE(notifier.currentTransactionFilter());
    EXPECT_TRUE(notifier.hasFilterButton());

    QList<DepositWithdrawFilterDto> received;
    notifier.listenStream(notifier.withdrawFilterStream().listen(
        [&](const DepositWithdrawFilterDto &filter) { received.append(filter); }));
    notifier.selectTab(kOrdersTab);
    EXPECT_FALSE(notifier.hasFilterButton());
    // The orders tab needs no withdraw filter, so selecting it must not send one to this listener.
    EXPECT_TRUE(received.isEmpty());
    notifier.selectTab(kWithdrawTab);
    EXPECT_TRUE(notifier.hasFilterButton());
    ASSERT_EQ(received.size(), 1);
    EXPECT_FALSE(received.front().isDeposit);
    notifier.selectTab(kDividendsTab);
    EXPECT_FALSE(notifier.hasFilterButton());
    notifier.selectTab(kWithdrawTab);
    EXPECT_EQ(received.size(), 1) << "the filter stays set for the screen's life";
}

TEST(DepositWithdrawFilterSheet, ADepositSheetOffersThreeChipsAndRefusesThirtyOneDays)
{
    test::RecordingNavigation navigation;
    DepositWithdrawFilterBottomSheet sheet(depositDefaultFilter(), navigation);
    // Chips are numbered from zero, so finding number 2 but not number 3 means there are three.
    EXPECT_NE(sheet.findChild<QWidget *>(QStringLiteral("statusChip_2")), nullptr);
    EXPECT_EQ(sheet.findChild<QWidget *>(QStringLiteral("statusChip_3")), nullptr);
    sheet.setData(sheet.data().updateFrom(sheet.data().to.addDays(-31)));
    EXPECT_TRUE(sheet.confirmButton()->args().disabled);
    // Called directly, past the disabled button, to show that confirm() itself refuses the range
    // and leaves the sheet open.
    sheet.confirm();
    EXPECT_TRUE(navigation.pops.empty());
    sheet.reset();
    EXPECT_FALSE(sheet.confirmButton()->args().disabled);
    sheet.confirm();
    ASSERT_EQ(navigation.pops.size(), 1U);
    // The cast throws if the sheet popped another type, so this checks the type of the result as
    // well as its value.
    EXPECT_EQ(std::any_cast<DepositWithdrawFilterDto>(navigation.pops.front()),
              depositDefaultFilter());
}

TEST(TransactionFilterSheet, APickedDayShowsAsThatDayWestOfUtc)
{
    // A zone behind UTC exposes a wrong conversion: midnight UTC on 10 March is still the evening
    // of 9 March in New York, so a label formatted in local time would show the day before.
    const test::LocalZone newYork("America/New_York");
    test::RecordingNavigation navigation;
    AccountActivityNavigatorImpl navigator(navigation);
    TransactionFilterBottomSheet sheet(transactionDefaultFilter(), navigator);
    const QDate picked = QDate::currentDate().addDays(-3);
    // The answer must be in place before the click that asks for a date.
    navigation.dateAnswer = picked;
    auto *from = sheet.findChild<QWidget *>(QStringLiteral("filterFrom"));
    ASSERT_NE(from, nullptr);
    QTest::mouseClick(from, Qt::LeftButton);
    test::drainEvents();
    // The body is built anew; the old one waits hidden for its deletion.
    QLabel *text = nullptr;
    // The sheet is never shown, so isVisible() would be false for all its labels. isVisibleTo()
    // asks whether a label would appear if the sheet did, which leaves out the hidden old body.
    for (QLabel *label : sheet.findChildren<QLabel *>(QStringLiteral("filterFromText")))
        if (label->isVisibleTo(&sheet))
            text = label;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), picked.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(sheet.data().from, QDateTime(picked, QTime(0, 0), Qt::UTC));
}

TEST(ActivityFilterSheets, TheSheetsSpeakTheChosenLanguage)
{
    test::RecordingNavigation navigation;
    AccountActivityNavigatorImpl navigator(navigation);
    // Each entry is a factory, not a finished sheet, so a sheet can be built after its language
    // has been chosen.
    test::expectBothLanguages({
        {"deposit filter",
         [&] {
             return std::make_unique<DepositWithdrawFilterBottomSheet>(depositDefaultFilter(),
                                                                       navigation);
         }},
        {"withdraw filter",
         [&] {
             return std::make_unique<DepositWithdrawFilterBottomSheet>(withdrawDefaultFilter(),
                                                                       navigation);
         }},
        {"transaction filter",
         [&] {
             return std::make_unique<TransactionFilterBottomSheet>(transactionDefaultFilter(),
                                                                   navigator);
         }},
    });
}

} // namespace
} // namespace tovra::account_activity
