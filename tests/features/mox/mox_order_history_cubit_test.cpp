/*
 * Drives the order history cubit through loading, paging, failing and updating, against a fake
 * service that hands out scripted pages and logs its calls. A test fills the pages, runs getData
 * for the first one and loadMore for those after it, then reads the cubit's state. The call log
 * shows which key each request carried, or that no request was made.
 */
#include "fake_mox_service.h"
#include "features/mox/ui/state/mox_order_history_cubit.h"
#include "support/run_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using test::FakeMoxService;
using tovra::test::runTask;

buysell::Order contestOrder(const QString &id, std::optional<qint64> eventOrderId)
{
    buysell::Order order;
    order.id = id;
    order.eventOrderId = eventOrderId;
    return order;
}

class MoxOrderHistoryCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeMoxService>();
        // The raw pointer is taken before ownership moves into the cubit, so it stays usable only
        // as long as the cubit lives.
        service = fake.get();
        cubit = std::make_unique<MoxOrderHistoryCubit>(std::move(fake));
    }

    // Null while the cubit is loading or has failed. The pointer looks into the cubit's current
    // state, so the tests ask again after each step instead of keeping it.
    [[nodiscard]] const MoxOrderHistorySuccess *loaded() const
    {
        return std::get_if<MoxOrderHistorySuccess>(&cubit->state());
    }
    // An empty result can mean either no loaded state or a loaded list without orders, so tests
    // that care check loaded() as well.
    [[nodiscard]] QStringList shownIds() const
    {
        QStringList ids;
        if (loaded())
            for (const buysell::Order &order : loaded()->orders)
                ids.append(order.id);
        return ids;
    }

    FakeMoxService *service = nullptr;
    std::unique_ptr<MoxOrderHistoryCubit> cubit;
};

// Pages follow the last loaded order's contest id until one comes back empty.
TEST_F(MoxOrderHistoryCubitTest, PagesFollowTheLastContestIdUntilAnEmptyPage)
{
    service->historyPages = {
        {contestOrder(QStringLiteral("a"), 9), contestOrder(QStringLiteral("b"), 8)},
        {contestOrder(QStringLiteral("c"), 7)},
        {}};
    EXPECT_TRUE(std::holds_alternative<MoxOrderHistoryLoading>(cubit->state()));
    runTask(cubit->getData());
    ASSERT_NE(loaded(), nullptr);
    EXPECT_TRUE(loaded()->hasMore);
    runTask(cubit->loadMore());
    EXPECT_EQ(shownIds(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(loaded()->hasMore);
    runTask(cubit->loadMore());
    EXPECT_EQ(shownIds().size(), 3);
    EXPECT_FALSE(loaded()->hasMore);
    // The first request has no key, logged as a dash. The next carries 8 from order b, and the
    // last carries 7 from order c.
    EXPECT_EQ(service->calls,
              (QStringList{QStringLiteral("getOrderHistory -"), QStringLiteral("getOrderHistory 8"),
                           QStringLiteral("getOrderHistory 7")}));
}

TEST_F(MoxOrderHistoryCubitTest, AFailedPageKeepsTheListAndAFailedFirstPageIsTriedAgain)
{
    service->historyPages = {{contestOrder(QStringLiteral("a"), 9)}};
    runTask(cubit->getData());
    service->failure = QStringLiteral("history down");
    runTask(cubit->loadMore());
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(loaded()->hasMore);

    // A set failure is used up by one failing request, so it is set again here, and the loadMore
    // further down can succeed without clearing it.
    service->failure = QStringLiteral("history down");
    runTask(cubit->getData());
    EXPECT_TRUE(std::holds_alternative<MoxOrderHistoryFailure>(cubit->state()));
    service->historyPages = {{contestOrder(QStringLiteral("z"), 3)}};
    runTask(cubit->loadMore());
    // From a failed state loadMore starts the first page over, and that load may still be running
    // when the awaited task ends, so events are pumped for at most ten rounds.
    for (int i = 0; i < 10 && !loaded(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("z")}) << "the first page again";
}

TEST_F(MoxOrderHistoryCubitTest, NoContestIdOrAnEmptyFirstPageAsksForNothingMore)
{
    service->historyPages = {{contestOrder(QStringLiteral("a"), std::nullopt)}};
    runTask(cubit->getData());
    runTask(cubit->loadMore());
    // The only order has no contest id to page from, so loadMore returns without a request and the
    // count stays at getData's one.
    EXPECT_EQ(service->calls.size(), 1) << "no key, no next page";

    service->historyPages = {{}};
    runTask(cubit->getData());
    ASSERT_NE(loaded(), nullptr);
    EXPECT_TRUE(loaded()->orders.isEmpty());
    EXPECT_FALSE(loaded()->hasMore);
    runTask(cubit->loadMore());
    EXPECT_EQ(service->calls.size(), 2);
}

TEST_F(MoxOrderHistoryCubitTest, AnUpdatedOrderReplacesTheLoadedOneInPlace)
{
    service->historyPages = {
        {contestOrder(QStringLiteral("a"), 9), contestOrder(QStringLiteral("b"), 8)}};
    runTask(cubit->getData());
    buysell::Order changed = contestOrder(QStringLiteral("a"), 9);
    changed.status = buysell::OrderStatus::PendingCancel;
    cubit->updateOrder(changed);
    // An id that is not in the list is ignored: nothing is appended, and the order and paging flag
    // stay as they were.
    cubit->updateOrder(contestOrder(QStringLiteral("unknown"), 1));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(loaded()->orders.first().status, buysell::OrderStatus::PendingCancel);
    EXPECT_TRUE(loaded()->hasMore);
    cubit->dispose();
    EXPECT_TRUE(std::holds_alternative<MoxOrderHistoryLoading>(cubit->state()));
}

} // namespace
} // namespace tovra::mox
