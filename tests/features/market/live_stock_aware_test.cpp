/*
 * Checks a control that rebuilds its content when the matched price of its own symbol moves, and
 * the bloc that feeds it. A merger makes each map, an event hands it to the bloc, and the control
 * looks at the bloc's latest map once a frame, so a test must advance the clock before it counts
 * builds. While the control can't be seen it puts the rebuild off until it is painted again. The
 * bloc itself doesn't filter: a map with equal quotes is still a new state.
 */
#include "features/live_stock/kit/live_stock_aware.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/data/live_price_merger.h"
#include "support/fake_clock.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::live_stock {
namespace {

using Json = nlohmann::ordered_json;

TEST(LiveStockAware, RebuildsOnlyWhenItsMatchedPriceMoves)
{
    tovra::test::FakeClock clock;
    LiveStockBloc bloc;
    market::LivePriceMerger merger;
    int builds = 0;
    std::optional<qint64> shown;
    // The builder runs once in the constructor, before any map has come, and gets a null quote
    // then. The same happens when the symbol leaves the map, so a builder has to handle null.
    LiveStockAware aware(bloc, QStringLiteral("FPT"),
                         [&](QWidget *parent, const market::Stock *quote) -> QWidget * {
                             ++builds;
                             shown = quote ? std::optional(quote->matchedPrice) : std::nullopt;
                             // Opaque, as a card is: it fills the control, which still counts
                             // as seen.
                             auto *card = new QLabel(parent);
                             card->setAutoFillBackground(true);
                             return card;
                         });
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(shown);
    aware.show();

    // Waits a frame after each map, so that a missing rebuild means the control declined it and
    // not that it had yet to look.
    const auto push = [&](market::LivePrices map) {
        bloc.add(UpdateLiveStockEvent{std::move(map)});
        clock.advance(std::chrono::milliseconds(LiveStockAware::kFrameMs));
    };
    push(merger.applySnapshot(Json::parse(R"({"FPT":{"matchedPrice":100},"VNM":{}})")));
    EXPECT_EQ(builds, 2); // entering the map counts
    EXPECT_EQ(shown, 100);
    // Another field of the same symbol and then the price of another symbol: neither is a reason
    // to rebuild.
    push(*merger.applyChange(Json::parse(R"({"FPT":{"priceChangePercent":1.5}})")));
    push(*merger.applyChange(Json::parse(R"({"VNM":{"matchedPrice":5}})")));
    EXPECT_EQ(builds, 2);
    push(*merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":101}})")));
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(shown, 101);

    // Several maps inside one frame: one look, at the latest.
    bloc.add(
        UpdateLiveStockEvent{*merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":102}})"))});
    bloc.add(
        UpdateLiveStockEvent{*merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":103}})"))});
    EXPECT_EQ(builds, 3);
    clock.advance(std::chrono::milliseconds(LiveStockAware::kFrameMs));
    EXPECT_EQ(builds, 4);
    EXPECT_EQ(shown, 103);

    push(merger.applySnapshot(Json::parse(R"({"VNM":{}})")));
    EXPECT_EQ(builds, 5); // leaving it too
    EXPECT_FALSE(shown);
}

// Prices that move while nobody sees the control (a minimised window, another tab) build it once,
// when it is painted again, at the latest price.
TEST(LiveStockAware, UnseenItWaitsForItsNextPaint)
{
    tovra::test::FakeClock clock;
    LiveStockBloc bloc;
    market::LivePriceMerger merger;
    int builds = 0;
    std::optional<qint64> shown;
    LiveStockAware aware(bloc, QStringLiteral("FPT"),
                         [&](QWidget *parent, const market::Stock *quote) -> QWidget * {
                             ++builds;
                             shown = quote ? std::optional(quote->matchedPrice) : std::nullopt;
                             return new QLabel(QStringLiteral("FPT"), parent);
                         });
    aware.show();
    // The control has to be on screen once before it is minimised; otherwise the test would not
    // cover going from seen to unseen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aware));
    aware.setWindowState(Qt::WindowMinimized);
    for (const char *change :
         {R"({"FPT":{"matchedPrice":100}})", R"({"FPT":{"matchedPrice":101}})"}) {
        bloc.add(UpdateLiveStockEvent{merger.applySnapshot(Json::parse(change))});
        // A full frame passes after each price, so the build count stays at 1 because the control
        // is unseen, not because time stood still.
        clock.advance(std::chrono::milliseconds(LiveStockAware::kFrameMs));
    }
    EXPECT_EQ(builds, 1);

    aware.setWindowState(Qt::WindowNoState);
    // Paints at once instead of queueing a paint event. The rebuild follows within the next frame,
    // and the price of 100 in between is never built.
    aware.repaint();
    clock.advance(std::chrono::milliseconds(LiveStockAware::kFrameMs));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(shown, 101);
}

TEST(LiveStockBloc, EveryMapIsANewStateEvenWithEqualQuotes)
{
    LiveStockBloc bloc;
    market::LivePriceMerger merger;
    int states = 0;
    QObject::connect(&bloc, &CoreBlocBase::stateChanged, &bloc, [&] { ++states; });
    bloc.add(UpdateLiveStockEvent{merger.applySnapshot(Json::parse(R"({"FPT":{}})"))});
    // ZZZ is unknown, so the quotes stay as they were, but the merger still returns a different
    // map and the bloc announces it.
    bloc.add(
        UpdateLiveStockEvent{*merger.applyChange(Json::parse(R"({"ZZZ":{"matchedPrice":1}})"))});
    EXPECT_EQ(states, 2);
    EXPECT_EQ(bloc.state(), merger.current());
}

} // namespace
} // namespace tovra::live_stock
