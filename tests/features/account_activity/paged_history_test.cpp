/*
 * Exercises the paged history list against an in-memory server. A filter added to the subject
 * starts a load, the notifier calls the fetch function with a page number and that filter, and the
 * rows it returns build up the list. The server's log of requests is the main evidence: it shows
 * which pages were asked for and, just as important, that nothing more was requested. Loading is
 * asynchronous, so the tests wait on the notifier's state, or drain pending events when they
 * expect no change.
 */
#include "core/notification_center.h"
#include "core/rx/subject.h"
#include "features/account_activity/domain/activity_filters.h"
#include "features/account_activity/ui/paged_history_notifier.h"
#include "support/run_task.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::account_activity {
namespace {

using deposit_withdraw::DepositDetail;

/// A server of `total` deposits, ten a page; `failPage` answers with an error.
struct FakeDeposits
{
    int total = 0;
    // Zero means no failure, because pages are counted from 1.
    int failPage = 0;
    // Filled before the failure check, so a refused page is logged too.
    QList<std::pair<int, DepositWithdrawFilterDto>> asked;

    // The returned function keeps a pointer to this object, so the server must outlive the
    // notifier. The tests declare it first, which destroys it last.
    PagedHistoryNotifier<DepositDetail, DepositWithdrawFilterDto>::Fetch fetch()
    {
        return [this](int page,
                      DepositWithdrawFilterDto filter) -> QCoro::Task<HistoryPage<DepositDetail>> {
            asked.append({page, filter});
            if (page == failPage)
                throw std::runtime_error("page refused");
            HistoryPage<DepositDetail> answer{total, {}};
            // Page 3 of 25 deposits runs from index 20 up to 25 and gives ids 21 to 25. A page
            // past the end gives no rows.
            for (int i = (page - 1) * 10; i < std::min(total, page * 10); ++i)
                answer.items.append(DepositDetail{.id = i + 1, .amount = 10000});
            co_return answer;
        };
    }
};

// Returns false after five seconds without an end to loading. True says only that loading is over,
// not that it succeeded.
bool settle(const PagedHistoryState &state)
{
    return QTest::qWaitFor([&] { return !state.isLoading(); }, 5000);
}

TEST(PagedHistory, PagesToTheEndThenStops)
{
    FakeDeposits server{.total = 25};
    rx::ReplaySubject<DepositWithdrawFilterDto> filters;
    PagedHistoryNotifier<DepositDetail, DepositWithdrawFilterDto> history(filters.stream(),
                                                                          server.fetch());
    EXPECT_TRUE(history.isLoading());
    EXPECT_TRUE(server.asked.isEmpty()) << "nothing loads before the first filter";
    filters.add(depositDefaultFilter());
    ASSERT_TRUE(settle(history));
    EXPECT_EQ(history.count(), 10);
    EXPECT_TRUE(history.canLoadMore());
    history.loadMoreData();
    // Waits for the row count itself, since the next page has arrived once its rows are in the
    // list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.count() == 20; }, 5000));
    history.loadMoreData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.count() == 25; }, 5000));
    EXPECT_FALSE(history.canLoadMore());
    history.loadMoreData();
    // Gives a mistaken fourth request the chance to run before the log is counted.
    test::drainEvents();
    EXPECT_EQ(server.asked.size(), 3) << "no request past the end";
    EXPECT_EQ(history.items().last().id, 25);
}

TEST(PagedHistory, AFailingPageShowsTheErrorAndRetryStartsAgainFromPageOne)
{
    FakeDeposits server{.total = 25, .failPage = 2};
    rx::ReplaySubject<DepositWithdrawFilterDto> filters;
    PagedHistoryNotifier<DepositDetail, DepositWithdrawFilterDto> history(filters.stream(),
                                                                          server.fetch());
    const DepositWithdrawFilterDto filter =
        depositDefaultFilter().updateDepositStatus(DepositStatus::success);
    filters.add(filter);
    ASSERT_TRUE(settle(history));
    history.loadMoreData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.hasError(); }, 5000));
    EXPECT_EQ(history.page(), 2);
    history.loadData();
    ASSERT_TRUE(settle(history));
    EXPECT_FALSE(history.hasError());
    // Ten rows, not twenty: the reloaded first page replaces the earlier rows instead of being
    // added to them.
    EXPECT_EQ(history.count(), 10);
    EXPECT_EQ(server.asked.last().first, 1);
    EXPECT_EQ(server.asked.last().second, filter) << "the retry keeps the filter";
}

TEST(PagedHistory, AnEqualFilterReloadsNothingAndADifferentOneReloads)
{
    FakeDeposits server{.total = 3};
    rx::ReplaySubject<DepositWithdrawFilterDto> filters;
    PagedHistoryNotifier<DepositDetail, DepositWithdrawFilterDto> history(filters.stream(),
                                                                          server.fetch());
    filters.add(depositDefaultFilter());
    ASSERT_TRUE(settle(history));
    // A newly built filter with the same values, so it is equality by value that must suppress the
    // reload.
    filters.add(depositDefaultFilter());
    test::drainEvents();
    EXPECT_EQ(server.asked.size(), 1);
    filters.add(depositDefaultFilter().updateDepositStatus(DepositStatus::failed));
    // settle() returns at once if nothing is loading, so the reload has to be under way by the
    // time add() returns.
    ASSERT_TRUE(settle(history));
    EXPECT_EQ(server.asked.size(), 2);
    EXPECT_FALSE(history.canLoadMore());
}

TEST(PagedHistory, APostedRecordReplacesItsRowAndOthersAreIgnored)
{
    FakeDeposits server{.total = 3};
    rx::ReplaySubject<DepositWithdrawFilterDto> filters;
    PagedHistoryNotifier<DepositDetail, DepositWithdrawFilterDto> history(
        filters.stream(), server.fetch(),
        {{QStringLiteral("did_update_deposit_detail"),
          [](const QVariant &payload) -> std::optional<DepositDetail> {
              // value() would turn a payload of another type into a default-built deposit, so the
              // type is compared first and a mismatch yields nothing to replace.
              if (payload.metaType() != QMetaType::fromType<DepositDetail>())
                  return std::nullopt;
              return payload.value<DepositDetail>();
          },
          [](const DepositDetail &a, const DepositDetail &b) { return a.id == b.id; }}});
    filters.add(depositDefaultFilter());
    ASSERT_TRUE(settle(history));
    NotificationCenter::post(QStringLiteral("did_update_deposit_detail"),
                             QVariant::fromValue(DepositDetail{
                                 .id = 2, .amount = 10000, .status = DepositStatus::cancel}));
    // No row has id 99. Its amount of 5 differs from that of all served rows, so the final loop
    // would notice it in the list.
    NotificationCenter::post(QStringLiteral("did_update_deposit_detail"),
                             QVariant::fromValue(DepositDetail{.id = 99, .amount = 5}));
    NotificationCenter::post(QStringLiteral("did_update_deposit_detail"), QStringLiteral("x"));
    // Ids start at 1, so the row with id 2 sits at index 1.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return history.items().at(1).status == DepositStatus::cancel; }, 5000));
    test::drainEvents();
    EXPECT_EQ(history.count(), 3);
    EXPECT_EQ(server.asked.size(), 1) << "replaced in place, without a reload";
    for (const DepositDetail &row : history.items())
        EXPECT_EQ(row.amount, 10000);
}

} // namespace
} // namespace tovra::account_activity
