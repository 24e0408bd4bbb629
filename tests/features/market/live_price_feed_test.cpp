/*
 * Checks how the price feed turns snapshots and changes into maps for its listener. A snapshot is
 * read on a worker and comes back through the event loop; changes that arrive meanwhile wait and
 * are merged after it. Maps go out at most once per frame, and none while the window is unseen,
 * when documents may stay unread until they are needed. Tests therefore drive two things: the
 * event loop, for results from the worker, and the fake clock, for frame boundaries. The window
 * and frame clock states are shared by the whole process, so a test that alters them has to
 * restore them.
 */
#include "features/market/data/live_price_feed.h"

#include "core/frame_clock.h"
#include "core/window_seen.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

const Json kFeedSnapshot = Json::parse(R"({
    "FPT": {"symbol":"FPT","matchedPrice":100000,"matchedVolume":10},
    "VNM": {"symbol":"VNM","matchedPrice":70000},
    "HPG": {"symbol":"HPG","matchedPrice":27000}})");

// A feed on a clock that only moves when told, so every frame boundary is the test's.
class LivePriceFeedTest : public ::testing::Test
{
protected:
    // Looks in the latest map unless an index is given, so at least one map must have arrived. A
    // missing symbol gives -1, which no price in these tests equals.
    [[nodiscard]] qint64 price(const char *symbol, qsizetype at = -1) const
    {
        const LivePrices &map = at < 0 ? maps.back() : maps.at(at);
        const Stock *quote = map->find(QString::fromLatin1(symbol));
        return quote ? quote->matchedPrice : -1;
    }
    // Runs the event loop for up to ten real seconds, because a worker's result can't arrive while
    // the test blocks. The fake clock stands still meanwhile.
    [[nodiscard]] bool waitForMaps(qsizetype count)
    {
        return QTest::qWaitFor([&] { return maps.size() >= count; }, 10000);
    }
    void nextFrame() { clock.advance(LivePriceFeed::kFrame); }

    tovra::test::FakeClock clock;
    QList<LivePrices> maps;
    QStringList unreadable;
    // Declared last so that it is destroyed first: its callbacks write to the lists above, and the
    // clock has to outlast it.
    LivePriceFeed feed{
        [this](const LivePrices &map) { maps.append(map); },
        [this](const QString &symbol, std::exception_ptr) { unreadable.append(symbol); }};
};

TEST_F(LivePriceFeedTest, ChangesDuringTheFirstReadAreMergedAfterItInOrder)
{
    feed.addChange(Json::parse(R"({"VNM":{"matchedPrice":1}})")); // before any snapshot
    feed.addSnapshot(kFeedSnapshot);
    // The read runs on a worker and its result comes through the event loop: these wait.
    feed.addChange(Json::parse(R"({"FPT":{"matchedPrice":101000,"matchedVolume":11}})"));
    feed.addChange(Json::parse(R"({"FPT":{"matchedPrice":102000}})"));
    // Holds even if the worker has already finished, since the event loop has not run since the
    // snapshot was added.
    EXPECT_TRUE(maps.isEmpty());
    EXPECT_FALSE(feed.hasFullSnapshot());

    ASSERT_TRUE(waitForMaps(1));
    EXPECT_EQ(price("FPT", 0), 100000) << "the snapshot goes out alone first";
    nextFrame();
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(price("FPT"), 102000);
    // The volume comes from the first waiting change and the price from the second, so both were
    // merged, not just the latest.
    EXPECT_EQ(maps.back()->find(QStringLiteral("FPT"))->matchedVolume, 11);
    EXPECT_EQ(price("VNM"), 70000) << "the change before the first snapshot was dropped";
    EXPECT_EQ(maps.back()->size(), 3);
    EXPECT_NE(maps.front(), maps.back());
    EXPECT_EQ(maps.front()->quote(QStringLiteral("HPG")),
              maps.back()->quote(QStringLiteral("HPG")));
}

TEST_F(LivePriceFeedTest, ASnapshotArrivingDuringAReadReplacesTheChangesBeforeIt)
{
    feed.addSnapshot(kFeedSnapshot);
    feed.addChange(Json::parse(R"({"FPT":{"matchedPrice":1}})"));
    feed.addSnapshot(Json::parse(R"({"HPG":{"matchedPrice":28000},"FPT":{"matchedPrice":99000}})"));
    feed.addChange(Json::parse(R"({"HPG":{"matchedPrice":28500}})"));

    // The second snapshot needs both a worker result and a free frame, so the condition itself
    // moves the clock on each try. A map of two symbols can only come from that snapshot, as the
    // first has three.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            nextFrame();
            return !maps.isEmpty() && maps.back()->size() == 2 && price("HPG") == 28500;
        },
        10000));
    EXPECT_EQ(price("FPT"), 99000);
    for (const LivePrices &map : maps)
        EXPECT_NE(map->find(QStringLiteral("FPT"))->matchedPrice, 1);
    QStringList order;
    maps.back()->forEach([&](const QString &symbol, const Stock &) { order.append(symbol); });
    // The order is that of the replacing snapshot; the first one had FPT ahead of HPG.
    EXPECT_EQ(order, (QStringList{"HPG", "FPT"}));
}

TEST_F(LivePriceFeedTest, ListenersGetAtMostOneMapPerFrameAndAlwaysTheLatest)
{
    feed.addSnapshot(kFeedSnapshot);
    ASSERT_TRUE(waitForMaps(1));
    for (int step = 1; step <= 3; ++step)
        feed.addChange(Json{{"VNM", {{"matchedPrice", 70000 + step}}}});
    EXPECT_EQ(maps.size(), 1) << "the frame of the snapshot's map has not ended";
    // The merged map is already current, while the listener still has to wait for the frame to
    // end. Of the prices 70001, 70002 and 70003 it will see just the last.
    EXPECT_EQ(feed.current()->find(QStringLiteral("VNM"))->matchedPrice, 70003);
    nextFrame();
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(price("VNM"), 70003);
    nextFrame();
    EXPECT_EQ(maps.size(), 2) << "nothing new, nothing sent";
    nextFrame();
    feed.addChange(Json::parse(R"({"VNM":{"matchedPrice":69000}})"));
    ASSERT_EQ(maps.size(), 3) << "after a quiet frame a change goes out at once";
    EXPECT_EQ(price("VNM"), 69000);
    EXPECT_EQ(clock.pendingTimers(), 0U) << "a lone map wakes nothing later";
}

TEST_F(LivePriceFeedTest, WhileSomethingMovesOnScreenAMapGoesOutInItsNextFrame)
{
    feed.addSnapshot(kFeedSnapshot);
    ASSERT_TRUE(waitForMaps(1));
    nextFrame();

    // A count-up running on the frame clock; it stops at the first frame after the change.
    struct Mover final : FrameClock::Client
    {
        explicit Mover(const QList<LivePrices> &maps) : maps(maps) {}
        [[nodiscard]] int framesPerSecond() const override { return 12; }
        // Notes how many maps had gone out when the frame's step ran, then leaves the clock. A
        // count of 1 shows that the waiting map had not yet been sent.
        void step(qint64) override
        {
            if (!changed)
                return;
            mapsAtStep = maps.size();
            FrameClock::shared().remove(this);
        }
        const QList<LivePrices> &maps;
        bool changed = false;
        qsizetype mapsAtStep = -1;
    } mover(maps);
    FrameClock &frames = FrameClock::shared();
    frames.add(&mover);
    // The mover is a local registered with a shared clock, so it has to be removed even when an
    // assertion returns early. After a normal run it has already removed itself, and this removes
    // it a second time.
    const auto stop = qScopeGuard([&] { frames.remove(&mover); });
    feed.addChange(Json::parse(R"({"VNM":{"matchedPrice":71000}})"));
    mover.changed = true;
    EXPECT_EQ(maps.size(), 1) << "the change waits for the next frame";
    // The fake clock is not advanced here; the frame comes while the event loop runs.
    ASSERT_TRUE(waitForMaps(2));
    EXPECT_EQ(mover.mapsAtStep, 1) << "it goes out after the frame's step, not before";
    EXPECT_EQ(price("VNM"), 71000);

    nextFrame();
    feed.addChange(Json::parse(R"({"VNM":{"matchedPrice":72000}})"));
    ASSERT_EQ(maps.size(), 3) << "with nothing moving it goes out at once";
}

TEST_F(LivePriceFeedTest, AnUnreadableSnapshotFailsAloneAndTheWaitingChangesStillCount)
{
    feed.addSnapshot(kFeedSnapshot);
    ASSERT_TRUE(waitForMaps(1));
    nextFrame();
    // The value of FPT is no object, so the whole snapshot is refused and the three earlier
    // symbols stay. The change that waited for it is then merged into the old map.
    feed.addSnapshot(Json::parse(R"({"FPT":1})"));
    feed.addChange(Json::parse(R"({"VNM":{"matchedPrice":71000}})"));
    ASSERT_TRUE(waitForMaps(2));
    EXPECT_EQ(maps.back()->size(), 3);
    EXPECT_EQ(price("FPT"), 100000);
    EXPECT_EQ(price("VNM"), 71000);

    // An unreadable quote inside a snapshot is recorded from the UI thread.
    nextFrame();
    // Here the quote is an object with one bad field, so just that symbol fails and the rest of
    // the snapshot is taken.
    feed.addSnapshot(Json::parse(R"({"FPT":{"matchedPrice":"x"},"VNM":{"matchedPrice":71000}})"));
    ASSERT_TRUE(waitForMaps(3));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("FPT")});
    EXPECT_EQ(price("FPT"), 100000) << "the last good quote is kept";
}

// The window minimised for the length of a test.
struct UnseenWindow
{
    UnseenWindow() { WindowSeen::shared().setSeen(false); }
    ~UnseenWindow() { show(); }
    void show() { WindowSeen::shared().setSeen(true); }
};

TEST_F(LivePriceFeedTest, WhileTheWindowIsUnseenNothingGoesOutAndItCatchesUpAtOnceWhenShown)
{
    feed.addSnapshot(kFeedSnapshot);
    ASSERT_TRUE(waitForMaps(1));
    nextFrame();
    UnseenWindow unseen;
    feed.addChange(Json::parse(R"({"FPT":{"matchedPrice":101000,"matchedVolume":11}})"));
    feed.addChange(Json::parse(R"({"VNM":{"matchedPrice":71000}})"));
    feed.addChange(Json::parse(R"({"FPT":1})")); // unreadable: fails alone
    // XYZ is not in the snapshot, so it is dropped and the map still has three symbols at the end.
    feed.addChange(Json::parse(R"({"FPT":{"matchedPrice":102000},"XYZ":{"matchedPrice":5}})"));
    for (int frame = 0; frame < 3; ++frame)
        nextFrame();
    EXPECT_EQ(maps.size(), 1);

    unseen.show();
    // Neither the clock nor the event loop runs between show() and this check, so the map has to
    // go out within the call.
    ASSERT_EQ(maps.size(), 2) << "the map goes out as the window shows";
    EXPECT_EQ(price("FPT"), 102000);
    EXPECT_EQ(maps.back()->find(QStringLiteral("FPT"))->matchedVolume, 11);
    EXPECT_EQ(price("VNM"), 71000);
    EXPECT_EQ(price("HPG"), 27000);
    EXPECT_EQ(maps.back()->size(), 3);
}

// A document left unread, which counts its reads.
LivePriceFeed::Unread unread(const char *data, QStringList &reads)
{
    const QString text = QString::fromLatin1(data);
    return {[text, &reads]() -> std::optional<Json> {
                reads.append(text);
                return Json::parse(text.toStdString());
            },
            text.size()};
}

TEST_F(LivePriceFeedTest, WhileUnseenASnapshotDropsTheChangesBeforeItUnreadAndIsReadWhenShown)
{
    feed.addSnapshot(kFeedSnapshot);
    ASSERT_TRUE(waitForMaps(1));
    nextFrame();
    UnseenWindow unseen;
    QStringList reads;
    feed.addUnreadChange(unread(R"({"FPT":{"matchedPrice":101000}})", reads));
    feed.addUnreadSnapshot(unread(R"({"FPT":{"matchedPrice":100500},"VNM":{"matchedPrice":70000},
                                      "ACB":{"matchedPrice":25000}})",
                                  reads));
    feed.addUnreadSnapshot(unread(R"({"FPT":{"matchedPrice":100700},"VNM":{"matchedPrice":70000},
                                      "ACB":{"matchedPrice":25000}})",
                                  reads));
    feed.addUnreadChange(unread(R"({"VNM":{"matchedPrice":72000}})", reads));
    feed.addChange(Json::parse(R"({"ACB":{"matchedPrice":25100}})"));
    feed.addUnreadChange(unread(R"({"ACB":{"matchedPrice":25200}})", reads));
    // Lets any worker finish and delivers its result, so that a read started too early would show
    // in the counts below.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    tovra::test::drainEvents();
    EXPECT_EQ(maps.size(), 1) << "nothing goes out while unseen";
    // The one read is the VNM change: the ACB change at 25100 arrived already parsed, and the
    // earlier unread change has to be folded in before it. The ACB change at 25200 comes later and
    // can stay unread.
    EXPECT_EQ(reads.size(), 1) << "nothing is read but what keeps the order of the changes";

    unseen.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            nextFrame();
            return price("ACB") == 25200;
        },
        10000));
    EXPECT_EQ(price("FPT"), 100700) << "the latest snapshot replaces the change before it";
    EXPECT_EQ(price("VNM"), 72000) << "the changes after it are merged after it";
    EXPECT_EQ(price("HPG"), -1);
    // One read while unseen, then the latest snapshot and the last ACB change. The first FPT
    // change and the first unread snapshot were replaced without being read.
    EXPECT_EQ(reads.size(), 3);
    EXPECT_FALSE(reads.join(QString()).contains(QStringLiteral("101000")));
    EXPECT_FALSE(reads.join(QString()).contains(QStringLiteral("100500")));
    for (const LivePrices &map : maps)
        EXPECT_NE(map->find(QStringLiteral("FPT"))->matchedPrice, 101000);
}

TEST_F(LivePriceFeedTest, ChangesLeftUnreadWhileUnseenAreFoldedOnceManyWaitAndGoOutAtOnceWhenShown)
{
    feed.addSnapshot(kFeedSnapshot);
    ASSERT_TRUE(waitForMaps(1));
    nextFrame();
    UnseenWindow unseen;
    QStringList reads;
    std::vector<std::string> changes;
    // One more change than may wait unread, each with a price one higher than the last, so the
    // final price tells whether the newest was merged last.
    for (std::size_t step = 1; step <= LivePriceFeed::kMaxUnreadChanges + 1; ++step)
        changes.push_back(Json{{"VNM", {{"matchedPrice", 70000 + step}}}}.dump());
    for (std::size_t step = 0; step + 1 < changes.size(); ++step)
        feed.addUnreadChange(unread(changes[step].c_str(), reads));
    EXPECT_EQ(reads.size(), qsizetype(LivePriceFeed::kMaxUnreadChanges))
        << "so many are read and folded rather than kept";
    feed.addUnreadChange(unread(changes.back().c_str(), reads));
    // Neither of these readers adds to the list of reads. The first yields a document whose quote
    // is no object, the second yields no document at all; neither may stop the changes before
    // them.
    feed.addUnreadChange({[]() -> std::optional<Json> { return Json::parse(R"({"FPT":1})"); }, 9});
    feed.addUnreadChange({[]() -> std::optional<Json> { return std::nullopt; }, 0});
    EXPECT_EQ(maps.size(), 1);

    unseen.show();
    ASSERT_EQ(maps.size(), 2) << "without a snapshot the map goes out as the window shows";
    EXPECT_EQ(price("VNM"), 70000 + qint64(changes.size()));
    EXPECT_EQ(price("FPT"), 100000) << "an unreadable change fails alone";
    EXPECT_EQ(reads.size(), qsizetype(changes.size()));
}

TEST(LivePriceFeed, ADestroyedFeedDropsItsRunningRead)
{
    tovra::test::FakeClock clock;
    int sent = 0;
    auto feed = std::make_unique<LivePriceFeed>([&](const LivePrices &) { ++sent; });
    feed->addSnapshot(kFeedSnapshot);
    feed.reset();
    // The read runs on a worker; once it has ended, and a frame has passed, nothing was sent.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    // The pool has finished, but a result may still be queued for this thread. Draining before and
    // after the clock moves covers both a queued result and a timer it might have set.
    tovra::test::drainEvents();
    clock.advance(std::chrono::seconds(1));
    tovra::test::drainEvents();
    EXPECT_EQ(sent, 0);
}

} // namespace
} // namespace tovra::market
