/*
 * Tests the stock list from its selection rules up to the whole screen. The picker, the filter,
 * the card and the search field are tried alone first; the fixture then joins a screen to a real
 * StockListChangeNotifier fed by fake calls and a fake clock. In the screen tests the first page
 * has to be answered before there are rows to check or pick. The card tests show real widgets,
 * since counting up and repainting depend on what is visible.
 */
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"

#include "core/rx/subject.h"
#include "fake_stock_list_use_cases.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_area.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/market/stock_kit/stock_list/stock_list_picker.h"
#include "support/fake_clock.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/lists/virtual_list_view.h"
#include "widgets/theme/theme_model.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::market {
namespace {

using stock_list_fakes::answer;
using stock_list_fakes::FakeStockListUseCases;
using stock_list_fakes::settle;

// Lets the model navigate without effect; only the symbols whose detail is opened are kept.
class SilentStockListNavigator final : public StockListNavigator
{
public:
    void start(std::optional<StockListNavigatorDto>) override {}
    void toDetail(QString symbol, std::optional<CWDetail>) override { details.append(symbol); }
    void toBuy() override {}
    void toSell() override {}
    void toDeposit() override {}
    void toWithdrawal() override {}
    QStringList details;
};

// Builds a quote from the few values the tests vary.
Stock stockQuote(const QString &symbol, qint64 price, double percent)
{
    Stock stock;
    stock.symbol = symbol;
    stock.matchedPrice = price;
    stock.priceChangePercent = percent;
    // Only the sign matters here: the change is 1, -1 or 0 to agree with the percentage and is not
    // a real price difference.
    stock.priceChange = percent > 0 ? 1 : (percent < 0 ? -1 : 0);
    // The limits lie far from the prices used here, such as 27350, so no quote sits at its ceiling
    // or floor.
    stock.ceiling = 1'000'000;
    stock.floor = 1;
    return stock;
}

// Numbers from 0 behind the prefix, so "L" and "P" give lists without a common symbol and their
// sizes simply add up.
QStringList pickerSymbols(int count, const QString &prefix)
{
    QStringList symbols;
    for (int i = 0; i < count; ++i)
        symbols.append(prefix + QString::number(i));
    return symbols;
}

TEST(StockListPicker, CountsTheListAndThePicksAgainstTwenty)
{
    StockListPicker picker({u"w"_qs, u"Của tôi"_qs, pickerSymbols(15, u"L"_qs)});
    // Fifteen listed symbols and six picks make 21. The sixth pick is still accepted, because
    // toggle() does not hold the listed symbols against the limit; refusal() does.
    for (const QString &symbol : pickerSymbols(6, u"P"_qs))
        ASSERT_TRUE(picker.toggle(symbol));
    EXPECT_EQ(picker.counterText(), u"21/20"_qs);
    EXPECT_TRUE(picker.isOverLimit());
    ASSERT_TRUE(picker.refusal());
    // The message names the excess: 21 - 20 = 1 item to unpick.
    EXPECT_TRUE(picker.refusal()->contains(u"bỏ chọn bớt 1 mục"_qs))
        << picker.refusal()->toStdString();
    // A second toggle takes P0 out again, and exactly 20 is within the limit.
    EXPECT_TRUE(picker.toggle(u"P0"_qs));
    EXPECT_FALSE(picker.refusal());
}

TEST(StockListPicker, RefusesATwentyFirstPickAndStoresAListedPickOnce)
{
    StockListPicker picker({u"w"_qs, u"A"_qs, {u"HPG"_qs}});
    // Nineteen picks and HPG below make 20, the most that can be picked, so VNM is turned down.
    for (const QString &symbol : pickerSymbols(19, u"P"_qs))
        ASSERT_TRUE(picker.toggle(symbol));
    ASSERT_TRUE(picker.toggle(u"HPG"_qs));
    EXPECT_FALSE(picker.toggle(u"VNM"_qs));
    EXPECT_TRUE(picker.toggle(u"P3"_qs)); // unpicking still works
    const StockListWatchList merged = picker.merged();
    // HPG is both in the list and picked, but the merged list holds it once, at its old place in
    // front of the new symbols.
    EXPECT_EQ(merged.symbols.count(u"HPG"_qs), 1);
    EXPECT_EQ(merged.symbols.first(), u"HPG"_qs);
}

TEST(StockListFilter, TellsCoveredWarrantsAndEtfsApart)
{
    struct Case
    {
        const char *symbol;
        bool hasTerms;
        bool hidden;
    };
    // The first four cases are decided by the symbol alone. ABC looks like a plain share and is
    // hidden only because it carries warrant terms.
    for (const Case &c :
         {Case{"HPG", false, false}, Case{"CHPG2502", false, true}, Case{"E1VFVN30", false, true},
          Case{"FUEVFVND", false, true}, Case{"ABC", true, true}}) {
        CompanySimple company = FakeStockListUseCases::company(QString::fromLatin1(c.symbol));
        if (c.hasTerms)
            company.cwDetail = CWDetail{};
        EXPECT_EQ(isCoveredWarrantOrEtf(company), c.hidden) << c.symbol;
    }
}

TEST(LiveStockCard, ShowsDashesWithoutAQuoteAndAnUnsignedPercentWithOne)
{
    LiveStockCard card;
    card.setData({.symbol = u"HPG"_qs});
    EXPECT_EQ(card.priceText(), u"--"_qs);
    EXPECT_EQ(card.changeText(), u"--"_qs);
    // The price is shown in thousands with a comma, so 27350 reads 27,35. The percentage drops its
    // minus sign and uses a point; the fall shows in the colour instead.
    card.setData({.stock = stockQuote(u"HPG"_qs, 27350, -1.5), .symbol = u"HPG"_qs});
    EXPECT_EQ(card.priceText(), u"27,35"_qs);
    EXPECT_EQ(card.changeText(), u"1.50%"_qs);
    EXPECT_EQ(card.changeColor(), QColor(0xFFFF5959));
    EXPECT_FALSE(card.isAnimating()); // a first build shows the values at once
    // The percentage is the same before and after, so the price going from 27350 to 27400 is the
    // only change to count up.
    const LiveStockCard::Data moved{.stock = stockQuote(u"HPG"_qs, 27400, -1.5),
                                    .symbol = u"HPG"_qs,
                                    .previousValue = StockPreviousValue{-1.5, 27350}};
    card.setData(moved);
    EXPECT_FALSE(card.isAnimating()); // nobody sees it: no frames
    card.resize(300, LiveStockCard::kHeight);
    card.show();
    // The same data as before is given again; this time the card has a size and is shown, so the
    // change is animated.
    card.setData(moved);
    EXPECT_TRUE(card.isAnimating());
    // priceText() gives the final price at once, even while the count-up is still running.
    EXPECT_EQ(card.priceText(), u"27,40"_qs);
}

// A row scrolled nearly away, its edge alone in view, shows the new figures without counting up.
TEST(LiveStockCard, CountsUpOnlyWhileItsFiguresCanBeSeen)
{
    const LiveStockCard::Data moved{.stock = stockQuote(u"HPG"_qs, 27400, -1.2),
                                    .symbol = u"HPG"_qs,
                                    .previousValue = StockPreviousValue{-1.5, 27350}};
    // The parent clips the card, so with 10 only its top edge is in view and with 40 its figures
    // can be seen.
    for (const int shownHeight : {10, 40}) {
        QWidget viewport;
        viewport.resize(300, shownHeight);
        // Declared after its parent, the card is destroyed first and leaves the parent's children,
        // so the parent does not delete an object on the stack.
        LiveStockCard card(&viewport);
        card.setGeometry(0, 0, 300, LiveStockCard::kHeight);
        viewport.show();
        card.setData(moved);
        EXPECT_EQ(card.isAnimating(), shownHeight == 40) << shownHeight;
        EXPECT_EQ(card.priceText(), u"27,40"_qs);
    }
}

namespace {

/// The rectangles a widget paints.
class CardPaintLog final : public QObject
{
public:
    QList<QRect> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only notes the area and passes the event on; swallowing it would stop the card from
        // drawing.
        if (event->type() == QEvent::Paint)
            painted.append(static_cast<QPaintEvent *>(event)->rect());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A count-up draws at the paced rate, only its figures while the name beside them fits, and ends
// on the same picture as a row that never moved.
TEST(LiveStockCard, ACountUpRepaintsItsFiguresAtThePacedRateAndEndsOnTheFinalPicture)
{
    const LiveStockCard::Data moved{.stock = stockQuote(u"HPG"_qs, 27400, -1.2),
                                    .symbol = u"HPG"_qs,
                                    .name = u"Hòa Phát"_qs,
                                    .previousValue = StockPreviousValue{-1.5, 27350}};
    LiveStockCard card;
    card.resize(300, LiveStockCard::kHeight);
    card.show();
    // A window gets no paint events until it is exposed, so the repaints could not be counted
    // before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    card.setData(moved);
    ASSERT_TRUE(card.isAnimating());
    QTest::qWait(50); // the data's own full repaint
    CardPaintLog log;
    card.installEventFilter(&log);
    QElapsedTimer clock;
    clock.start();
    // Keeps the event loop running while it waits, which the animation needs in order to advance.
    QTRY_VERIFY_WITH_TIMEOUT(!card.isAnimating(), 5000);
    QTest::qWait(50);
    const double seconds = double(clock.elapsed()) / 1000;
    card.removeEventFilter(&log);
    // With an empty log the checks below would pass without having tested anything.
    ASSERT_FALSE(log.painted.isEmpty());
    // The bound grows with the measured time, so a slow machine does not break it. The 2 allows
    // for repaints at the start and the end.
    EXPECT_LE(log.painted.size(), kPacedFramesPerSecond * seconds + 2);
    // The card is 300 wide, so each repainted area has to begin at 150 or further right.
    for (const QRect &rect : std::as_const(log.painted))
        EXPECT_GE(rect.left(), card.width() / 2) << "the logo and the names are not drawn again";

    LiveStockCard still;
    still.resize(card.size());
    // Without a previous value there is nothing to count from, so this card shows the final
    // figures from the start.
    still.setData({.stock = moved.stock, .symbol = moved.symbol, .name = moved.name});
    still.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&still));
    // What the window shows, frames and all, not a fresh drawing.
    const auto shown = [](QWidget &widget) {
        return widget.screen()->grabWindow(widget.winId()).toImage();
    };
    const QImage picture = shown(card);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, shown(still));
}

TEST(LiveStockCard, TheControlFollowsTheGivenListOrTheWatchedMark)
{
    LiveStockCard card;
    // Without a list of its own the card goes by the watched mark, which shows the check although
    // the status is add.
    card.setData({.symbol = u"VNM"_qs, .status = StockCardStatus::add, .watched = true});
    EXPECT_EQ(card.statusIcon(), u"icons/watch_list/check_button.svg"_qs);
    card.setData({.symbol = u"VNM"_qs,
                  .status = StockCardStatus::add,
                  .hideWatchedMark = true,
                  .watched = true});
    EXPECT_EQ(card.statusIcon(), u"icons/watch_list/add_button.svg"_qs);
    // A given list decides even when it is empty: VNM is not in it, so the card offers to choose
    // it despite the watched mark.
    card.setData({.symbol = u"VNM"_qs,
                  .status = StockCardStatus::add,
                  .watchListSymbols = QStringList{},
                  .watched = true});
    EXPECT_EQ(card.statusIcon(), u"icons/watch_list/choose.svg"_qs);
    card.setData({.symbol = u"VNM"_qs, .status = StockCardStatus::none});
    EXPECT_TRUE(card.statusIcon().isEmpty());
}

class StockListScreenTest : public ::testing::Test
{
protected:
    // Builds the model and the screen from the same arguments and shows the screen, whose first
    // page is still waiting.
    StockListScreenV2 *open(StockListScreenV2::Args args)
    {
        // The code and the sector are copied into the model before the arguments are moved into
        // the screen; the other way round they might already be emptied.
        auto model = std::make_unique<StockListChangeNotifier>(StockListChangeNotifier::Args{
            .livePrices = prices.stream(),
            .navigator = navigator,
            .onSearched = {},
            .useCases = std::make_unique<FakeStockListUseCases>(calls),
            .icbCode = args.icbCode,
            .sector = args.sector,
        });
        screen = std::make_unique<StockListScreenV2>(std::move(args), std::move(model));
        screen->resize(375, 812);
        screen->show();
        return screen.get();
    }

    // Answers the request sent when the model was created, so it works only while that one is at
    // index 0.
    void answerFirstPage(const QStringList &symbols)
    {
        answer(calls->at(0), FakeStockListUseCases::companies(symbols));
        settle();
        // Applies the list's waiting changes now, so rows can be checked or tapped without waiting
        // for the view.
        screen->area()->list()->flushPendingChanges();
    }

    test::FakeClock clock;
    rx::BehaviorSubject<LivePrices> prices{std::make_shared<const LivePriceMap>()};
    SilentStockListNavigator navigator;
    std::shared_ptr<FakeStockListUseCases::Calls> calls =
        std::make_shared<FakeStockListUseCases::Calls>();
    // Declared last and so destroyed first, while the prices, the navigator and the clock are
    // still there.
    std::unique_ptr<StockListScreenV2> screen;
};

TEST_F(StockListScreenTest, TheTradingPickerOfTheContestHidesWarrantsAndEtfs)
{
    open({.isTrading = true, .hideCwAndEtf = true});
    // Until the answer comes, the area shows its placeholder.
    EXPECT_EQ(screen->area()->currentView(), screen->area()->skeleton());
    answerFirstPage({u"CHPG2502"_qs, u"E1VFVN30"_qs, u"HPG"_qs, u"VNM"_qs});
    // Of four companies the warrant and the ETF are left out, and the remaining rows are numbered
    // without gaps, so HPG is row 0.
    ASSERT_EQ(screen->area()->rows()->rowCount(), 2);
    EXPECT_EQ(screen->area()->rows()->company(0).symbol, u"HPG"_qs);
}

TEST_F(StockListScreenTest, APickedTwentyFirstShowsTheCounterInRedAndAddIsRefused)
{
    open({.watchList = StockListWatchList{u"w"_qs, u"Của tôi"_qs, pickerSymbols(15, u"L"_qs)},
          .showFunctions = true});
    answerFirstPage(pickerSymbols(6, u"P"_qs));
    // Six picks on top of the 15 listed symbols give the 21 shown by the counter.
    for (const QString &symbol : pickerSymbols(6, u"P"_qs))
        screen->tapStatus(symbol);
    EXPECT_EQ(screen->counter()->text(), u"21/20"_qs);
    const QString alert =
        ThemeModel::current().titleSmall.withWeight(700).withColor(QColor(0xFFDD3947)).styleSheet();
    // Only the beginning is compared, so the label may add style rules of its own after the text
    // style.
    EXPECT_TRUE(screen->counter()->styleSheet().startsWith(alert));
    QStringList shown;
    int closed = 0;
    // The hooks are set outside the screen and hold references to the local variables, so they
    // must not outlast this test.
    setStockListWatchHooks({.showFailure = [&shown](const QString &m) { shown.append(m); },
                            .closeFailure = [&closed] { ++closed; }});
    // The press is refused with one message, which asks for 21 - 20 = 1 item to be removed.
    screen->pressAdd();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(u"1 mục"_qs));
    // The watch lists' toast goes with the screen, not over the next page.
    screen.reset();
    EXPECT_EQ(closed, 1);
    // Puts empty hooks back before the variables they refer to go out of scope.
    setStockListWatchHooks({});
}

TEST_F(StockListScreenTest, ASuggestionChipFillsTheFieldAndSearchesAfterThePause)
{
    open({.showFunctions = true});
    answerFirstPage({u"ACB"_qs});
    screen->pickSuggestion(u"Ngân hàng"_qs);
    EXPECT_EQ(screen->searchField()->text(), u"Ngân hàng"_qs);
    // The cursor stands after the ninth and last character, so typing goes on behind the inserted
    // text.
    EXPECT_EQ(screen->searchField()->input()->cursorPosition(), 9);
    // A picked suggestion goes through the same 500 ms pause as typed text, and it is sent with
    // its accents unchanged.
    clock.advance(500ms);
    EXPECT_EQ(calls->back().operation, u"search"_qs);
    EXPECT_EQ(calls->back().argument, u"Ngân hàng"_qs);
}

TEST(StockSearchField, TypingHidesTheHintsAndClearingCallsOnlyOnClear)
{
    int cleared = 0;
    QStringList changes;
    StockSearchField field(
        {.onClear = [&cleared] { ++cleared; },
         .onChanged = [&changes](const QString &text) { changes.append(text); }});
    field.resize(300, 42);
    field.show();
    EXPECT_TRUE(field.isHintShown());
    QTest::keyClicks(field.input(), u"F"_qs);
    EXPECT_FALSE(field.isHintShown());
    EXPECT_TRUE(field.clearButton()->isVisible());
    // The button empties the field and brings the hints back. It calls onClear but not onChanged,
    // so the change list still holds just "F".
    field.clearButton()->click();
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_TRUE(field.isHintShown());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(changes, QStringList{u"F"_qs});
}

TEST(StockSearchField, APlaceholderReplacesTheHintsAndPushedTextCallsNoChange)
{
    int changes = 0;
    StockSearchField field(
        {.onChanged = [&changes](const QString &) { ++changes; }, .placeholder = u"Tìm mã"_qs});
    EXPECT_FALSE(field.isHintShown());
    // Text set by the program is not reported as a change, so an owner that pushes a keyword does
    // not get it back as if the user had typed it.
    field.setText(u"VNM"_qs);
    EXPECT_EQ(field.text(), u"VNM"_qs);
    EXPECT_EQ(changes, 0);
    EXPECT_LE(heightStockListSearchField(), 42);
}

} // namespace
} // namespace tovra::market
