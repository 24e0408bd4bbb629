/*
 * Tests how the followee list is paged, using a service that makes up its rows in memory. Events
 * sent to the bloc lead to requests whose cursors the fake records, and the tests compare them
 * with the rows and status in the bloc's state. Each event is drained before the next one, so the
 * requests never overlap.
 */
#include "features/mox/data/mox_service.h"
#include "features/mox/ui/leaderboard/mox_followee_bloc.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tovra::mox {
namespace {

using community::DataLoadStatus;

/// Followees f0 … f(total-1), ten a page after the given id; remembers each cursor.
class PagedFollowees final : public MoxService
{
public:
    PagedFollowees() : MoxService(QStringLiteral("http://127.0.0.1:9/")) {}

    QCoro::Task<QList<MoxFollowee>> getFollowees(QString uid,
                                                 std::optional<QString> lastId) override
    {
        // Recorded before the possible failure, so a request that throws still counts. A missing
        // cursor is written as "-", giving "me>-" for a first page.
        cursors.append(uid + QLatin1Char('>') + lastId.value_or(QStringLiteral("-")));
        // Clears the flag while reading it, so just one request fails.
        if (std::exchange(failNext, false))
            throw std::runtime_error("followees unavailable");
        // Strips the leading letter and goes on behind that row: "f9" gives 9 + 1 = 10, and "f19"
        // gives 20.
        const int start = lastId ? lastId->mid(1).toInt() + 1 : 0;
        QList<MoxFollowee> page;
        for (int i = start; i < std::min<int>(start + MoxFolloweeBloc::kPageSize, total); ++i)
            page.append(MoxFollowee{.id = QStringLiteral("f") + QString::number(i)});
        co_return page;
    }

    int total = 25;
    bool failNext = false;
    QStringList cursors;
};

class MoxFolloweeBlocTest : public ::testing::Test
{
protected:
    PagedFollowees *service = nullptr;
    QString uid = QStringLiteral("me");
    std::unique_ptr<MoxFolloweeBloc> bloc;

    void SetUp() override
    {
        auto fake = std::make_unique<PagedFollowees>();
        service = fake.get();
        // The user id is supplied through a callback into the fixture, so a test can change uid
        // after the bloc has been built.
        bloc = std::make_unique<MoxFolloweeBloc>(std::move(fake), [this] { return uid; });
    }

    void send(MoxFolloweeEvent event)
    {
        bloc->add(std::move(event));
        tovra::test::drainEvents();
    }

    [[nodiscard]] qsizetype rows() const { return bloc->state().data.size(); }
};

TEST_F(MoxFolloweeBlocTest, PagesGoOnAfterTheLastFolloweeAndAFirstPageStartsAfresh)
{
    send(MoxGetFolloweeEvent{});
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(bloc->state().hasMore);
    send(MoxLoadMoreFolloweeEvent{});
    // With 25 followees this page holds only f20 to f24. Being shorter than a full page, it ends
    // the list without another request.
    send(MoxLoadMoreFolloweeEvent{});
    EXPECT_EQ(rows(), 25);
    EXPECT_EQ(bloc->state().data.last().id, QStringLiteral("f24"));
    EXPECT_FALSE(bloc->state().hasMore);
    EXPECT_EQ(bloc->state().status, DataLoadStatus::success);
    send(MoxGetFolloweeEvent{});
    // A first page replaces the 25 rows instead of adding to them, and its cursor is empty again.
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(service->cursors, (QStringList{QStringLiteral("me>-"), QStringLiteral("me>f9"),
                                             QStringLiteral("me>f19"), QStringLiteral("me>-")}));
}

TEST_F(MoxFolloweeBlocTest, AFailedPageKeepsTheRowsAndWithoutAUserNothingIsAsked)
{
    send(MoxGetFolloweeEvent{});
    service->failNext = true;
    send(MoxLoadMoreFolloweeEvent{});
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(bloc->state().status, DataLoadStatus::failure);

    uid.clear();
    send(MoxLoadMoreFolloweeEvent{});
    EXPECT_EQ(bloc->state().status, DataLoadStatus::failure);
    // Only the first page and the failed one were requested. Without a user id the event leaves
    // the earlier failure status as it was.
    EXPECT_EQ(service->cursors.size(), 2);
}

} // namespace
} // namespace tovra::mox
