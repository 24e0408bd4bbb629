/*
 * Tests the help side of the stock page: the table of indicator explanations, the sheet that shows
 * them, the colour picker and StockHelpActions, which opens these as overlays. The actions run
 * against a recording navigation, so a test reads which overlay was asked for and can call the
 * callback passed along with it. A picked colour is followed through the notifier into the cache.
 */
#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_screen.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"
#include "features/market/ui/stock_detail_v2/help/stock_indicator_meaning_bottom_sheet.h"
#include "features/market/ui/stock_detail_v2/statistics/stock_statistics_tab.h"
#include "features/market/ui/stock_detail_v2/stock_page_menu.h"
#include "support/run_task.h"
#include "support/shown_language.h"

#include "stock_help_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tovra::market {
namespace {

TEST(IndicatorMeaningTable, KeysInOrderAndTheSheetOffersEightOfThem)
{
    // The table is walked as a sequence because its order is part of the contract. The sheet's
    // eight keys keep that order and leave out statistics, order_books, trade_volume,
    // basic_analyze and technical_indicator.
    QStringList keys;
    for (const auto &[key, entry] : indicatorMeaningV2())
        keys << key;
    EXPECT_EQ(keys, (QStringList{"pe", "pb", "eps", "market_cap", "revenue", "profit", "statistics",
                                 "order_books", "trade_volume", "basic_analyze",
                                 "technical_indicator", "fair_value", "trade_signal"}));
    EXPECT_EQ(indicatorMeaningV2().first().second.title,
              QStringLiteral(u"Chỉ số PE – Hệ số giá trên thu nhập"));
    EXPECT_TRUE(indicatorMeaningDescription(QStringLiteral("trade_volume"))
                    .endsWith(QStringLiteral(u"Đơn vị: 1.000.")));
    // An unknown key gives an empty text, so callers need no lookup beforehand.
    EXPECT_TRUE(indicatorMeaningDescription(QStringLiteral("unknown")).isEmpty());
    EXPECT_EQ(stockIndicatorSheetKeys(), (QStringList{"pe", "pb", "eps", "market_cap", "revenue",
                                                      "profit", "fair_value", "trade_signal"}));
}

TEST(StockIndicatorMeaningBottomSheet, FourthChipOnScrollsARowStillAtItsStart)
{
    StockIndicatorMeaningBottomSheet sheet;
    EXPECT_EQ(sheet.selectedKey(), QStringLiteral("pe"));
    EXPECT_EQ(sheet.descriptionText(), indicatorMeaningDescription(QStringLiteral("pe")));
    // The narrow width makes the chips overflow. Without overflow the bar's maximum would be 0 and
    // the scroll target below would be 0 too, which would prove nothing.
    sheet.resize(220, 400);
    sheet.show();
    QApplication::processEvents();
    QScrollBar *bar = sheet.chipRow()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // The second chip is still near the start, so choosing it must not move the row.
    sheet.select(QStringLiteral("pb"));
    EXPECT_EQ(sheet.scrollAnimation()->state(), QAbstractAnimation::Stopped);

    sheet.select(QStringLiteral("market_cap"));
    EXPECT_EQ(sheet.scrollAnimation()->state(), QAbstractAnimation::Running);
    // The target is two thirds of the bar's range in whole numbers: a maximum of 300 gives 200.
    EXPECT_EQ(sheet.scrollAnimation()->endValue().toInt(), bar->maximum() * 2 / 3);
    // Jumps to the end of the scroll instead of waiting for it, so the position can be read at
    // once.
    sheet.scrollAnimation()->setCurrentTime(StockIndicatorMeaningBottomSheet::kScrollMs);
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);

    sheet.select(QStringLiteral("market_cap")); // the row has left its start: it stays
    EXPECT_EQ(sheet.scrollAnimation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(bar->value(), scrolled);

    sheet.select(QStringLiteral("statistics")); // not one of the sheet's keys
    EXPECT_EQ(sheet.selectedKey(), QStringLiteral("market_cap"));
}

TEST(StockColorPickerScreen, OnlyANewChoiceCallsBack)
{
    QList<ColorPattern> calls;
    StockColorPickerScreen screen(
        {ColorPattern::white, [&calls](ColorPattern pattern) { calls.append(pattern); }}, {});
    // White is the starting choice, so clicking it again must stay silent. After logo it is a new
    // choice and is reported; the option and the tile buttons act on the same choice.
    screen.optionButton(ColorPattern::white)->click();
    EXPECT_TRUE(calls.isEmpty());
    screen.tileButton(ColorPattern::logo)->click();
    screen.optionButton(ColorPattern::white)->click();
    EXPECT_EQ(calls, (QList<ColorPattern>{ColorPattern::logo, ColorPattern::white}));
    EXPECT_EQ(screen.chosen(), ColorPattern::white);
}

class StockHelpActionsTest : public ::testing::Test
{
protected:
    // The order matters: the notifier is opened from the fixture and the actions refer to both, so
    // they are built in this order and destroyed in reverse.
    fakes::StockHelpFixture fixture;
    std::unique_ptr<StockChangeNotifier> notifier = fixture.open(QStringLiteral("FPT"));
    StockHelpActions actions{*notifier, fixture.navigation};
};

TEST_F(StockHelpActionsTest, PickedPatternIsAppliedStoredAndReadBack)
{
    actions.colorPatternPicker();
    // Lets the picker's opening run on if it waits on the event loop, before the pushes are
    // counted.
    QApplication::processEvents();
    ASSERT_EQ(fixture.navigation.pushes.size(), 1u);
    EXPECT_EQ(fixture.navigation.pushes[0].name, QStringLiteral("/color_pattern_picker"));
    // The pointer form of any_cast gives null on another type instead of throwing. The result
    // points into the recorded push, so the list must stay unchanged while args is used.
    const auto *args = std::any_cast<StockColorPickerArgs>(&fixture.navigation.pushes[0].argument);
    ASSERT_NE(args, nullptr);

    // Plays the picker's part. Of two picks in a row the later one must win, both in the notifier
    // and in what the cache reads back.
    args->onChanged(ColorPattern::logo);
    args->onChanged(ColorPattern::white);
    EXPECT_EQ(notifier->colorPattern(), ColorPattern::white);
    EXPECT_EQ(test::runTask(CacheService::shared().getColorPattern()), ColorPattern::white);
}

TEST_F(StockHelpActionsTest, CopyVipAndExplanationsOpenTheirOverlays)
{
    test::runTask(actions.copy(QStringLiteral("https://fpt.com.vn")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://fpt.com.vn"));
    EXPECT_EQ(fixture.navigation.snackBars, QStringList{i18n(QStringLiteral("copied"))});

    // Drops what copying recorded, so the list below holds just the four overlays, in the order
    // they were asked for.
    fixture.navigation.calls.clear();
    actions.goSubscription();
    actions.showStockIndicatorBottomSheet();
    actions.showCWIndicators();
    actions.showStockIndicatorDialog(indicatorMeaningDescription(QStringLiteral("order_books")));
    QApplication::processEvents();
    EXPECT_EQ(fixture.navigation.calls, (QStringList{"widgetDialog", "sheet", "sheet", "dialog"}));
}

TEST_F(StockHelpActionsTest, TheStockPagesPartsSpeakTheChosenLanguage)
{
    // Each entry pairs a name with a factory rather than a finished widget, so the helper decides
    // when it is built and under which language. The callbacks do nothing, since only the texts
    // matter here.
    test::expectBothLanguages({
        {"statistics",
         [this] { return std::make_unique<StockStatisticsTab>(*notifier, [](QString) {}); }},
        {"colour picker",
         [] {
             return std::make_unique<StockColorPickerScreen>(
                 StockColorPickerArgs{ColorPattern::white, [](ColorPattern) {}}, [] {});
         }},
        {"page menu", [] { return std::make_unique<StockPageMenu>([] {}, [] {}); }},
    });
}

} // namespace
} // namespace tovra::market
