/*
 * Tests the bloc behind the in-app notification list: loading newer and older pages per tab, read
 * marks, red dots, and the limit on loads running at once. Events go into the bloc, which asks
 * FakeNotificationService; that service logs each logged request in FakeStore and answers with
 * what the test scripted there. Its coroutines finish without suspending unless `held` is holding,
 * so a test can read the state right after add(). Times are counted back from one fixed instant,
 * where the fake clock also starts.
 */
#include "core/notification_center.h"
#include "features/notification_in_app/data/notification_service.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

#include <coroutine>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tovra::notification_in_app {

namespace {

const qint64 kNowMs =
    QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()).toMSecsSinceEpoch();

// Counts from the fixed kNowMs, not from the fake clock, so advancing the clock does not move
// these times. The product is taken in 64 bits because minutes in milliseconds would overflow an
// int after about 35,791 minutes. Local time changes only how the value is written; QDateTime
// compares instants.
QDateTime minutesAgo(int minutes)
{
    return QDateTime::fromMSecsSinceEpoch(kNowMs - qint64(minutes) * 60'000).toLocalTime();
}

InAppNotification blocNotification(const char *id, NotificationType type, int createdMinutesAgo)
{
    InAppNotification notification;
    notification.id = QString::fromLatin1(id);
    notification.type = type;
    notification.title = QString::fromLatin1(id);
    notification.createdAt = minutesAgo(createdMinutesAgo);
    return notification;
}

// Keeps the order and any duplicates, so one comparison checks the order of a tab as well as its
// contents.
QStringList idsOf(const QList<InAppNotification> &notifications)
{
    QStringList ids;
    for (const auto &notification : notifications)
        ids.append(notification.id);
    return ids;
}

/// Answers that stay pending until released.
class HeldAnswers
{
public:
    // An awaiter that lets the coroutine straight through while `holding` is false. Otherwise the
    // coroutine is suspended and its handle queued until releaseAll().
    struct Wait
    {
        HeldAnswers &answers;
        [[nodiscard]] bool await_ready() const { return !answers.holding; }
        void await_suspend(std::coroutine_handle<> waiter) { answers.waiting.push_back(waiter); }
        void await_resume() const {}
    };

    [[nodiscard]] Wait wait() { return Wait{*this}; }
    // `holding` is cleared first, because a resumed load can let a queued one start during this
    // loop, and that one has to pass without being held. The handles are moved to a local list so
    // that the loop does not walk a vector that resumed code can reach. They are resumed in the
    // order they began to wait.
    void releaseAll()
    {
        holding = false;
        const auto waiters = std::move(waiting);
        waiting.clear();
        for (const auto waiter : waiters)
            waiter.resume();
    }

    bool holding = false;
    std::vector<std::coroutine_handle<>> waiting;
};

/// What the holder asked of the store, and the store's scripted answers.
struct FakeStore
{
    // The kind is "first", "older" or "marks". The limit stays 0 and the time invalid where the
    // request has none, and an unset type means the request was not narrowed to one type.
    struct Call
    {
        QString kind;
        QDateTime time;
        int limit = 0;
        std::optional<NotificationType> type;
    };

    std::vector<Call> calls;
    // By default both directions find nothing. Tests replace these functions, also between two
    // events, and may throw from them to act as a failing connection.
    std::function<QList<InAppNotification>(std::optional<NotificationType>)> newer =
        [](std::optional<NotificationType>) { return QList<InAppNotification>(); };
    std::function<QList<InAppNotification>(std::optional<NotificationType>)> older =
        [](std::optional<NotificationType>) { return QList<InAppNotification>(); };
    ReadData stored = ReadData::empty();
    std::vector<ReadData> writes;
    HeldAnswers held;

    [[nodiscard]] int count(const QString &kind) const
    {
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&kind](const Call &call) { return call.kind == kind; }));
    }
};

class FakeNotificationService final : public NotificationService
{
public:
    // Keeps a reference only, so the store has to outlive the service and the bloc that owns it.
    explicit FakeNotificationService(FakeStore &store) : m_store(store) {}

    QCoro::Task<QList<InAppNotification>>
    getFirstNotifications(QDateTime after, std::optional<NotificationType> type) override
    {
        FakeStore &store = m_store;
        store.calls.push_back({QStringLiteral("first"), after, 0, type});
        // An exception from the scripted function leaves through the task, and so reaches the bloc
        // as a failed request would.
        co_return store.newer(type);
    }
    QCoro::Task<QList<InAppNotification>>
    loadMoreNotifications(QDateTime before, int limit,
                          std::optional<NotificationType> type) override
    {
        // Taken before the coroutine can suspend. After the wait it goes on with the store, which
        // belongs to the test, and no longer needs the service object.
        FakeStore &store = m_store;
        // Logged before the wait, so a held load already counts as started. The test of the
        // concurrency limit depends on this.
        store.calls.push_back({QStringLiteral("older"), before, limit, type});
        co_await store.held.wait();
        // The answer is worked out after the wait, so a test can start loads, script `older`
        // afterwards, and only then release them.
        co_return store.older(type);
    }
    QCoro::Task<QList<InAppNotification>> getFirstNotificationsByCount(int) override
    {
        co_return {};
    }
    QCoro::Task<ReadData> getReadData() override
    {
        FakeStore &store = m_store;
        store.calls.push_back({QStringLiteral("marks"), {}, 0, {}});
        co_return store.stored;
    }
    QCoro::Task<> setReadData(ReadData data) override
    {
        // The write is recorded but `stored` is left alone: a later read of the marks still
        // returns what the test put there.
        m_store.writes.push_back(std::move(data));
        co_return;
    }

private:
    FakeStore &m_store;
};

class NotificationBlocTest : public ::testing::Test
{
protected:
    NotificationBlocTest()
        : bloc(std::make_unique<NotificationInAppBloc>(
              std::make_unique<FakeNotificationService>(store)))
    {}

    /// The first window: one notification of each type, newest first.
    void initWithOneOfEach()
    {
        // Answers the same four whatever type is asked for. They are one to four minutes old, so
        // each type tab gets one and "t1" is the newest of all.
        store.newer = [](std::optional<NotificationType>) {
            return QList<InAppNotification>{
                blocNotification("t1", NotificationType::transaction, 1),
                blocNotification("c1", NotificationType::community, 2),
                blocNotification("b1", NotificationType::balance, 3),
                blocNotification("o1", NotificationType::other, 4),
            };
        };
        bloc->add(InitNotificationDataEvent{});
    }

    [[nodiscard]] const NotificationState &state() const { return bloc->state(); }

    // The order matters. The clock is stopped before the bloc is created and the store exists
    // before the service refers to it; destruction runs the other way, so the bloc goes first.
    test::FakeClock clock{kNowMs};
    FakeStore store;
    std::unique_ptr<NotificationInAppBloc> bloc;
};

} // namespace

TEST_F(NotificationBlocTest, FirstWindowIsSplitIntoTheTypeTabs)
{
    store.stored = ReadData::empty().addReadId(QStringLiteral("c1"));
    initWithOneOfEach();
    // Also makes sure the log is not empty before front() and back() are read.
    ASSERT_EQ(store.count(QStringLiteral("first")), 1);
    // The marks are asked for before the notifications, and the window then reaches back 14 days.
    // It is one request without a type, which the bloc splits into the tabs itself.
    EXPECT_EQ(store.calls.front().kind, QStringLiteral("marks"));
    EXPECT_EQ(store.calls.back().time, minutesAgo(14 * 24 * 60));
    EXPECT_FALSE(store.calls.back().type);
    EXPECT_EQ(idsOf(state().all), (QStringList{"t1", "c1", "b1", "o1"}));
    EXPECT_EQ(idsOf(state().transaction), QStringList{"t1"});
    EXPECT_EQ(idsOf(state().community), QStringList{"c1"});
    EXPECT_EQ(idsOf(state().balance), QStringList{"b1"});
    EXPECT_EQ(idsOf(state().other), QStringList{"o1"});
    EXPECT_EQ(state().readData.readIds, QStringList{"c1"});
    EXPECT_EQ(state().allState, NotificationLoadState::success);
    EXPECT_TRUE(state().allHasMore);
}

TEST_F(NotificationBlocTest, NewerLoadOfAllPrependsEachIdOnceAndTakesTheStoredMarks)
{
    initWithOneOfEach();
    // The lower bound is the newest notification's time, so it comes back with the new one.
    store.newer = [](std::optional<NotificationType>) {
        return QList<InAppNotification>{blocNotification("t2", NotificationType::transaction, 0),
                                        blocNotification("t1", NotificationType::transaction, 1)};
    };
    // Marks stored meanwhile by someone else replace those in the state when the "all" tab is
    // refreshed.
    store.stored = ReadData::empty().addReadId(QStringLiteral("written-elsewhere"));
    bloc->add(LoadNewerNotificationTabEvent{NotificationTab::all});
    EXPECT_EQ(store.calls.back().time, minutesAgo(1));
    // "t1" comes back with the answer but is listed once. The new "t2" goes in front, here and in
    // its type tab, and the tabs with nothing new keep their lists.
    EXPECT_EQ(idsOf(state().all), (QStringList{"t2", "t1", "c1", "b1", "o1"}));
    EXPECT_EQ(idsOf(state().transaction), (QStringList{"t2", "t1"}));
    EXPECT_EQ(idsOf(state().community), QStringList{"c1"});
    EXPECT_EQ(state().readData.readIds, QStringList{"written-elsewhere"});
    EXPECT_EQ(state().allState, NotificationLoadState::success);

    // The same answer a second time must change nothing, as both ids are already listed.
    bloc->add(LoadNewerNotificationTabEvent{NotificationTab::all});
    EXPECT_EQ(idsOf(state().all), (QStringList{"t2", "t1", "c1", "b1", "o1"}));
}

TEST_F(NotificationBlocTest, NewerLoadOfATypeTabKeepsTheMarksAndTheAllTab)
{
    initWithOneOfEach();
    bloc->add(MarkAsReadNotificationEvent{state().community.first()});
    // The stored marks are emptied after c1 was marked, so a refresh that fetched them would lose
    // c1 and fail below.
    store.stored = ReadData::empty();
    store.newer = [](std::optional<NotificationType> type) {
        EXPECT_EQ(type, NotificationType::community);
        return QList<InAppNotification>{blocNotification("c2", NotificationType::community, 0),
                                        blocNotification("c1", NotificationType::community, 2)};
    };
    bloc->add(LoadNewerNotificationTabEvent{NotificationTab::community});
    // The lower bound is the newest notification of this tab, c1 at two minutes, and not t1 at one
    // minute from the "all" tab.
    EXPECT_EQ(store.calls.back().time, minutesAgo(2));
    EXPECT_EQ(idsOf(state().community), (QStringList{"c2", "c1"}));
    // Still the four from the start: c2 arrived through a type tab and is not added to "all".
    EXPECT_EQ(state().all.size(), 4);
    EXPECT_EQ(state().readData.readIds, QStringList{"c1"});
    // The one read of the marks is from the start; a type tab does not ask for them.
    EXPECT_EQ(store.count(QStringLiteral("marks")), 1);
}

TEST_F(NotificationBlocTest, OlderPagesAppendAndAnEmptyPageEndsTheTabForGood)
{
    store.older = [](std::optional<NotificationType>) {
        return QList<InAppNotification>{blocNotification("b9", NotificationType::balance, 90)};
    };
    // Nothing has been loaded before this, so the tab has no oldest notification to page back
    // from.
    bloc->add(LoadOlderNotificationTabEvent{NotificationTab::balance});
    // An empty tab pages back from now.
    EXPECT_EQ(store.calls.back().time, QDateTime::fromMSecsSinceEpoch(kNowMs));
    EXPECT_EQ(store.calls.back().limit, 20);
    EXPECT_EQ(store.calls.back().type, NotificationType::balance);
    EXPECT_EQ(idsOf(state().balance), QStringList{"b9"});
    EXPECT_TRUE(state().all.isEmpty());

    store.older = [](std::optional<NotificationType>) { return QList<InAppNotification>(); };
    bloc->add(LoadOlderNotificationTabEvent{NotificationTab::balance});
    // The next page goes back from the oldest one held, b9 at 90 minutes.
    EXPECT_EQ(store.calls.back().time, minutesAgo(90));
    // An empty page is a successful load that found the end, so the state is success while hasMore
    // turns false.
    EXPECT_FALSE(state().balanceHasMore);
    EXPECT_EQ(state().balanceState, NotificationLoadState::success);

    store.newer = [](std::optional<NotificationType>) {
        return QList<InAppNotification>{blocNotification("b10", NotificationType::balance, 0)};
    };
    bloc->add(LoadNewerNotificationTabEvent{NotificationTab::balance});
    EXPECT_EQ(idsOf(state().balance), (QStringList{"b10", "b9"}));
    // A newer load that does bring something must not bring back older paging.
    EXPECT_FALSE(state().balanceHasMore);
}

TEST_F(NotificationBlocTest, EmptyTabsAreFilledOnceAndOnlyTheEmptyOnes)
{
    store.newer = [](std::optional<NotificationType>) {
        return QList<InAppNotification>{blocNotification("t1", NotificationType::transaction, 1)};
    };
    // Fills "all" and the transaction tab and leaves three type tabs empty. Those three are what
    // the next event has to ask for, in the order balance, community, other.
    bloc->add(InitNotificationDataEvent{});
    bloc->add(LoadMoreForEmptyTabsEvent{});
    std::vector<std::optional<NotificationType>> types;
    for (const auto &call : store.calls) {
        if (call.kind == QLatin1String("older"))
            types.push_back(call.type);
    }
    EXPECT_EQ(types, (std::vector<std::optional<NotificationType>>{NotificationType::balance,
                                                                   NotificationType::community,
                                                                   NotificationType::other}));
    EXPECT_TRUE(bloc->isLoadedMoreForEmptyTabs());
    // The three tabs are still empty, because the store had nothing older. The count staying at 3
    // shows that it is the flag, not the contents, that stops a second round.
    bloc->add(LoadMoreForEmptyTabsEvent{});
    EXPECT_EQ(store.count(QStringLiteral("older")), 3);
}

TEST_F(NotificationBlocTest, MarkingOneReadGivesTheNewStateItsOwnIds)
{
    initWithOneOfEach();
    // A copy, not a reference, so it keeps the state as it was before the event.
    const NotificationState before = state();
    const InAppNotification tapped = before.transaction.first();
    bloc->add(MarkAsReadNotificationEvent{tapped});
    EXPECT_TRUE(state().readData.checkReadStatus(tapped));
    // The state a card compared against must not have changed under it.
    EXPECT_FALSE(before.readData.checkReadStatus(tapped));
    EXPECT_TRUE(before.readData.readIds.isEmpty());
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes.front().readIds, QStringList{"t1"});
    // t1 was the only transaction, so with it read the tab has nothing unread left.
    EXPECT_FALSE(state().transactionHasUnreadInOneWeek());
}

TEST_F(NotificationBlocTest, MarkingATabMovesOnlyItsMark)
{
    initWithOneOfEach();
    bloc->add(MarkAsReadNotificationEvent{state().other.first()});
    // Drops the write made for o1, so the counts below cover only marking tabs.
    store.writes.clear();
    // Moves the clock so that a new mark differs from the starting instant and cannot match it by
    // chance.
    clock.advance(std::chrono::minutes(5));
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs + 5 * 60'000);

    bloc->add(MarkAsReadTabEvent{NotificationTab::balance});
    EXPECT_EQ(state().readData.maarTimeBalance, now);
    EXPECT_EQ(state().readData.maarTime, ReadData::empty().maarTime);
    // Marking one type tab leaves the ids read one by one in place, even those of another type.
    EXPECT_EQ(state().readData.readIds, QStringList{"o1"});
    ASSERT_EQ(store.writes.size(), 1u);

    // Its newest notification is older than its mark: nothing to do.
    bloc->add(MarkAsReadTabEvent{NotificationTab::balance});
    EXPECT_EQ(store.writes.size(), 1u);

    // The general mark covers all that came before it, so the single ids are no longer needed and
    // are emptied. Here it is the second write.
    bloc->add(MarkAsReadTabEvent{NotificationTab::all});
    EXPECT_EQ(state().readData.maarTime, now);
    EXPECT_TRUE(state().readData.readIds.isEmpty());
    EXPECT_EQ(store.writes.size(), 2u);
    EXPECT_FALSE(state().hasUnreadInOneWeek());
}

TEST_F(NotificationBlocTest, MarkingAnEmptyTabWritesNothing)
{
    // With no notification there is nothing to mark, in "all" as in a type tab, so nothing is sent
    // to the store.
    bloc->add(MarkAsReadTabEvent{NotificationTab::all});
    bloc->add(MarkAsReadTabEvent{NotificationTab::other});
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(NotificationBlocTest, RedDotsLookBackFourteenDaysInTheTypeTabsOnly)
{
    // One day beyond the window, in the minutes that blocNotification() takes. The window is 14
    // days, although the methods say one week.
    const int fifteenDays = 15 * 24 * 60;
    NotificationState old;
    old.transaction = {blocNotification("old", NotificationType::transaction, fifteenDays)};
    EXPECT_FALSE(old.transactionHasUnreadInOneWeek());

    NotificationState fresh;
    // The newest is read and the one behind it is not, so the dot has to come from looking past
    // the first entry.
    fresh.readData = ReadData::empty().addReadId(QStringLiteral("new"));
    fresh.transaction = {blocNotification("new", NotificationType::transaction, 10),
                         blocNotification("older", NotificationType::transaction, 20)};
    EXPECT_TRUE(fresh.transactionHasUnreadInOneWeek());
    EXPECT_TRUE(fresh.hasUnreadInOneWeek());

    // The walk stops at the first one past the window.
    NotificationState stopped = fresh;
    // The unread one from 20 minutes ago stands behind an entry that is too old, so it is not
    // reached. The search relies on lists being ordered newest first.
    stopped.transaction = {blocNotification("new", NotificationType::transaction, 10),
                           blocNotification("old", NotificationType::transaction, fifteenDays),
                           blocNotification("older", NotificationType::transaction, 20)};
    EXPECT_FALSE(stopped.transactionHasUnreadInOneWeek());

    NotificationState onlyAll;
    // An unread notification held only in "all" lights no dot, since the total is made from the
    // type tabs.
    onlyAll.all = {blocNotification("a", NotificationType::balance, 1)};
    EXPECT_FALSE(onlyAll.hasUnreadInOneWeek());
}

TEST_F(NotificationBlocTest, AFailedLoadMarksTheTabAndKeepsItsList)
{
    initWithOneOfEach();
    // The return type has to be written out: a body that only throws would be deduced as void and
    // would not fit the std::function.
    store.newer = [](std::optional<NotificationType>) -> QList<InAppNotification> {
        throw std::runtime_error("offline");
    };
    bloc->add(LoadNewerNotificationTabEvent{NotificationTab::transaction});
    EXPECT_EQ(state().transactionState, NotificationLoadState::failure);
    EXPECT_EQ(idsOf(state().transaction), QStringList{"t1"});

    store.older = [](std::optional<NotificationType>) -> QList<InAppNotification> {
        throw std::runtime_error("offline");
    };
    bloc->add(LoadOlderNotificationTabEvent{NotificationTab::all});
    EXPECT_EQ(state().allState, NotificationLoadState::failure);
    // A failed page does not count as the end of the list, so older notifications can still be
    // asked for.
    EXPECT_TRUE(state().allHasMore);
}

TEST_F(NotificationBlocTest, OlderLoadsRunFiveAtATimeInArrivalOrder)
{
    store.held.holding = true;
    // One load per tab fills the five places, and the second one for "other" has to wait for a
    // place.
    for (const NotificationTab tab : kNotificationTabs)
        bloc->add(LoadOlderNotificationTabEvent{tab});
    bloc->add(LoadOlderNotificationTabEvent{NotificationTab::other});
    EXPECT_EQ(store.count(QStringLiteral("older")), 5);
    EXPECT_EQ(state().otherState, NotificationLoadState::loading);

    // Scripted while the loads are held. It applies to them too, because the fake asks for its
    // answer only after it is released.
    store.older = [](std::optional<NotificationType> type) {
        return type == NotificationType::other
                   ? QList<InAppNotification>{blocNotification("o", NotificationType::other, 30)}
                   : QList<InAppNotification>();
    };
    store.held.releaseAll();
    // Once a held load finishes, its place goes to the sixth, which then reaches the store as a
    // second request for "other".
    ASSERT_EQ(store.count(QStringLiteral("older")), 6);
    EXPECT_EQ(store.calls.back().type, NotificationType::other);
    // Both loads of the tab brought the same page; it is listed once.
    EXPECT_EQ(idsOf(state().other), QStringList{"o"});
    EXPECT_EQ(state().otherState, NotificationLoadState::success);
    EXPECT_FALSE(state().allHasMore);
}

TEST_F(NotificationBlocTest, ClosingWakesOlderLoadsStillWaiting)
{
    store.held.holding = true;
    // Five of the seven reach the store and are held there; the other two wait in the bloc for a
    // place.
    for (int i = 0; i < 7; ++i)
        bloc->add(LoadOlderNotificationTabEvent{NotificationTab::all});
    bloc->close();
    store.held.releaseAll();
    // After close() the two still waiting end without a request, even though releasing the first
    // five frees their places.
    EXPECT_EQ(store.count(QStringLiteral("older")), 5);
}

TEST_F(NotificationBlocTest, TheBusMessageReloadsTheAllTab)
{
    NotificationCenter::post(QStringLiteral("hasNewInAppNotification"), QStringLiteral("any"));
    // The message is not expected to have been handled when post() returns, so the test polls
    // until the request shows up.
    ASSERT_TRUE(QTest::qWaitFor([this] { return store.count(QStringLiteral("first")) == 1; }));
    EXPECT_EQ(store.count(QStringLiteral("marks")), 1);
    // Destroying the bloc has to end its subscription. The second message is then given time to
    // arrive, so the unchanged count means that nobody was listening.
    bloc.reset();
    NotificationCenter::post(QStringLiteral("hasNewInAppNotification"));
    tovra::test::drainEvents();
    EXPECT_EQ(store.count(QStringLiteral("first")), 1);
}

} // namespace tovra::notification_in_app
