/*
 * Checks how the index strip turns a stream of indices into cards, and how it tells its owner
 * about taps and swipes. A value becomes texts and colours measured against its start value, a
 * card paints them, and the view keeps one card for each index in the latest list. Scroll movement
 * goes to a notifier that waits for 200 ms of quiet and then reports once. The swipe tests create
 * their fake clock before the objects they time, and time passes for those only when the test
 * advances it.
 */
#include "core/rx/subject.h"
#include "features/market/ui/market_index/live_market_index_card.h"
#include "features/market/ui/market_index/live_market_index_change_notifier.h"
#include "features/market/ui/market_index/live_market_index_view.h"
#include "features/market/ui/market_index/market_index_display.h"
#include "support/fake_clock.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tovra::market {
namespace {

using namespace std::chrono_literals;

MarketIndex indexOf(const QString &code, double startValue, double value)
{
    MarketIndex index;
    index.index = code;
    index.startValue = startValue;
    index.value = value;
    return index;
}

struct DisplayCase
{
    const char *name;
    double startValue;
    double value;
    QString valueText;
    QString change;
    QString percent;
    QRgb colour;
    QRgb background;
};

// The percentage is the change over the start value: 1280.12 - 1268.45 = 11.67, and 11.67 /
// 1268.45 gives 0.92 after rounding. Rises and falls carry a sign, a flat value carries none, and
// the decimal mark is a comma.
TEST(PriceChangePercent, TextsAndColoursAgainstTheStartValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const DisplayCase cases[] = {
        {"above", 1268.45, 1280.12, "1280,12", "+11,67", "+0,92", 0xFF27AE60, 0xFFE9F7EF},
        {"equal", 1268.45, 1268.45, "1268,45", "0,00", "0,00", 0xFFEDA700, 0xFFFDF8EB},
        {"below", 228.61, 226.5, "226,50", "-2,11", "-0,92", 0xFFFF5959, 0xFFFCEBED},
        {"below by less than one", 95.12, 94.87, "94,87", "-0,25", "-0,26", 0xFFFF5959, 0xFFFCEBED},
        // No start value: no reference to move from, so flat rather than a division by zero.
        {"start value 0", 0, 472.35, "472,35", "0,00", "0,00", 0xFFEDA700, 0xFFFDF8EB},
        {"not a number", 100, nan, "", "", "", 0xFF27AE60, 0xFFE9F7EF},
    };
    for (const DisplayCase &c : cases) {
        SCOPED_TRACE(c.name);
        const PriceChangePercent display(indexOf(QStringLiteral("VNINDEX"), c.startValue, c.value));
        if (!std::isnan(c.value)) {
            EXPECT_EQ(display.valueString(), c.valueText);
            EXPECT_EQ(display.textValueChange(), c.change);
            EXPECT_EQ(display.textValueChangePercent(), c.percent);
        }
        EXPECT_EQ(display.colorChange().rgba(), c.colour);
        EXPECT_EQ(display.bgColorChange().rgba(), c.background);
    }
}

// The card and its dot are drawn once per direction of the change: a rise that turns into a
// fall takes the fall's colours.
TEST(LiveMarketIndexCard, ANewDirectionRepaintsTheCardInItsColours)
{
    LiveMarketIndexCard card(indexOf(QStringLiteral("VNINDEX"), 1000, 1010));
    // Renders the card off screen, so it need not be shown, and samples one pixel near the left
    // edge at half height.
    const auto background = [&card] { return card.grab().toImage().pixel(4, card.height() / 2); };
    EXPECT_EQ(background(), 0xFFE9F7EFu);
    card.setIndex(indexOf(QStringLiteral("VNINDEX"), 1000, 990));
    EXPECT_EQ(background(), 0xFFFCEBEDu);
    EXPECT_EQ(card.shownTexts().at(1), QStringLiteral("990,00"));
}

TEST(LiveMarketIndexView, OneCardPerIndexInOrderAndNoHeightWithoutIndices)
{
    rx::BehaviorSubject<QList<MarketIndex>> indices;
    QList<QString> tapped;
    LiveMarketIndexView view(
        {.onTap = [&](const MarketIndex &index) { tapped.append(index.index); }}, indices.stream());
    // The subject has no value yet, so the view has to cope with a stream that has delivered
    // nothing.
    EXPECT_TRUE(view.cards().isEmpty());
    EXPECT_EQ(view.height(), 0);

    indices.add({indexOf(QStringLiteral("VNINDEX"), 1268.45, 1280.12),
                 indexOf(QStringLiteral("HNX30"), 0, 472.35)});
    ASSERT_EQ(view.cards().size(), 2);
    EXPECT_GT(view.height(), 0);
    EXPECT_EQ(view.cards()[0]->shownTexts(),
              (QStringList{"VNINDEX", "1280,12", "+11,67", "+0,92%"}));
    EXPECT_EQ(view.cards()[1]->shownTexts(), (QStringList{"HNX30", "472,35", "0,00", "0,00%"}));

    // A new value moves the card in place.
    indices.add({indexOf(QStringLiteral("VNINDEX"), 1268.45, 1260.0),
                 indexOf(QStringLiteral("HNX30"), 0, 472.35)});
    // (1260.00 - 1268.45) / 1268.45 is -0.666 %, shown rounded to two decimals.
    EXPECT_EQ(view.cards()[0]->shownTexts()[3], QStringLiteral("-0,67%"));
    view.cards()[1]->click();
    EXPECT_EQ(tapped, QList<QString>{QStringLiteral("HNX30")});

    // An error on the stream takes the cards away and folds the strip to zero height, as if there
    // were no indices.
    indices.addError(std::make_exception_ptr(std::runtime_error("listen failed")));
    EXPECT_TRUE(view.cards().isEmpty());
    EXPECT_EQ(view.height(), 0);
}

struct SwipeCase
{
    const char *name;
    std::chrono::milliseconds pauseBetweenGestures;
    int swipes;
};

TEST(LiveMarketIndexChangeNotifier, ReportsOneSwipe200MsAfterTheLastMovement)
{
    const SwipeCase cases[] = {{"second gesture inside the quiet period", 150ms, 1},
                               {"second gesture after it", 300ms, 2}};
    for (const SwipeCase &c : cases) {
        SCOPED_TRACE(c.name);
        tovra::test::FakeClock clock;
        int swipes = 0;
        LiveMarketIndexChangeNotifier notifier(rx::Stream<QList<MarketIndex>>(), [&] { ++swipes; });
        // Five movements 16 ms apart. The clock also advances after the last one, so a gesture
        // ends 16 ms after its final movement; the waits below subtract that.
        const auto gesture = [&] {
            for (int step = 0; step < 5; ++step) {
                notifier.onScrolled();
                clock.advance(16ms);
            }
        };
        gesture();
        // Puts the second gesture's first movement exactly the pause after the first one's last.
        // At 150 ms the quiet period starts again and both count as one swipe; at 300 ms the first
        // swipe has already been reported.
        clock.advance(c.pauseBetweenGestures - 16ms);
        gesture();
        clock.advance(199ms - 16ms);
        EXPECT_EQ(swipes, c.swipes - 1) << "not before 200 ms of quiet";
        clock.advance(1ms);
        EXPECT_EQ(swipes, c.swipes);
        clock.advance(1s);
        EXPECT_EQ(swipes, c.swipes);
    }
}

TEST(LiveMarketIndexView, ScrollingTheStripReportsTheSwipe)
{
    tovra::test::FakeClock clock;
    rx::BehaviorSubject<QList<MarketIndex>> indices;
    QList<MarketIndex> many;
    for (int i = 0; i < 12; ++i)
        many.append(indexOf(QStringLiteral("IDX%1").arg(i), 100, 101));
    indices.add(many);
    int swipes = 0;
    LiveMarketIndexView view({.onSwipe = [&] { ++swipes; }}, indices.stream());
    view.resize(375, view.height());
    view.show();
    // Without a scroll range the bar would clamp both values below to 0, and nothing would move.
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);
    view.horizontalScrollBar()->setValue(40);
    view.horizontalScrollBar()->setValue(80);
    clock.advance(200ms);
    EXPECT_EQ(swipes, 1);
    view.notifier().dispose();
    // The bar is away from 0 here, so this is a real movement and the silence comes from the
    // disposal.
    view.horizontalScrollBar()->setValue(0);
    clock.advance(200ms);
    EXPECT_EQ(swipes, 1) << "a disposed strip reports nothing";
}

} // namespace
} // namespace tovra::market
