/*
 * Opens the buy or sell order picker as a widget, clicks it and checks its texts and the order of
 * its callbacks. The fixture turns limit orders on or off through the feature flags, then records
 * each callback as a word in events and the last option in chosen. Tests call open() first, since
 * the other helpers search the picker it creates.
 */
#include "features/trading/ui/order_unit/buy_sell_order_unit.h"

#include "core/i18n.h"
#include "shared/config/config.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace tovra::trading {
namespace {

class BuySellOrderUnitTest : public ::testing::Test
{
protected:
    // The layout scale is set before widgets are built from it.
    void SetUp() override { SizeConfig::init(QSizeF(375, 812)); }
    // The flags are global, so the entry is removed to keep it from reaching other tests.
    void TearDown() override { Config::features().remove(QStringLiteral("limit_order")); }

    void open(OrderBuySell side, bool limitOrders)
    {
        Config::features()[QStringLiteral("limit_order")] =
            limitOrders ? QStringLiteral("all") : QStringLiteral("cancel");
        BuySellOrderUnit::Args args;
        args.side = side;
        args.onSelected = [this](const BuySellOptionDto &option) {
            events.push_back(option.orderType == OrderType::LO ? "LO" : "MO");
            chosen = option;
        };
        args.close = [this] { events.push_back("close"); };
        // The fixture takes ownership of the sheet. The parameter hides the member of the same
        // name, hence the explicit this.
        args.showSheet = [this](QWidget *sheet) { this->sheet.reset(sheet); };
        args.closeSheet = [this] { events.push_back("close sheet"); };
        picker = std::make_unique<BuySellOrderUnit>(std::move(args));
        picker->resize(375, 700);
        picker->show();
    }

    // Collects the row titles in child order, which the tests compare as a sequence.
    [[nodiscard]] QStringList titles() const
    {
        QStringList texts;
        for (const QLabel *label : picker->findChildren<QLabel *>(QStringLiteral("optionTitle")))
            texts.append(label->text());
        return texts;
    }

    void tapRow(int index) const
    {
        QWidget *row = picker->findChildren<QWidget *>(QStringLiteral("optionUnit")).at(index);
        // Clicks near the corner, so the row itself has to react and not only its centre.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
    }

    std::unique_ptr<BuySellOrderUnit> picker;
    std::unique_ptr<QWidget> sheet;
    std::vector<std::string> events;
    std::optional<BuySellOptionDto> chosen;
};

TEST_F(BuySellOrderUnitTest, WithoutLimitOrdersOnlyTheTwoMarketOptionsShow)
{
    open(OrderBuySell::Buy, false);
    EXPECT_EQ(titles().size(), 2);
    // Two rows alone would not show that the heading is gone too, so each section title is
    // checked.
    for (const QLabel *label : picker->findChildren<QLabel *>(QStringLiteral("sectionTitle")))
        EXPECT_NE(label->text(), i18n(QStringLiteral("conditional_orders")));
}

TEST_F(BuySellOrderUnitTest, SellSideUsesTheSellTextsAndRowsChooseThenClose)
{
    open(OrderBuySell::Sell, true);
    const QHash<QString, QString> type{{QStringLiteral("stock_type"), QStringLiteral("cổ phiếu")}};
    EXPECT_EQ(titles(), (QStringList{i18n(QStringLiteral("Sell by VND")),
                                     i18n(QStringLiteral("Sell by Shares"), type),
                                     i18n(QStringLiteral("sell_limit_order"))}));
    // Index 2 is the third title above, the limit order, which is why the choice has type LO.
    tapRow(2);
    EXPECT_EQ(chosen, (BuySellOptionDto{OrderUnit::Shares, OrderType::LO}));
    EXPECT_EQ(events, (std::vector<std::string>{"LO", "close"}));
}

TEST_F(BuySellOrderUnitTest, IntroductionSheetStartsALimitOrderByMoney)
{
    open(OrderBuySell::Buy, true);
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("questionMark")),
                      Qt::LeftButton);
    // Stops here if the click opened no sheet, as the sheet is dereferenced next.
    ASSERT_TRUE(sheet);
    auto *trade = sheet->findChild<RoundedTovraButton *>();
    ASSERT_NE(trade, nullptr);
    trade->click();
    EXPECT_EQ(chosen, (BuySellOptionDto{OrderUnit::Dollars, OrderType::LO}));
    // The sheet closes first, then the choice is reported, then the picker closes. The recorded
    // close only adds a word, so the fixture still owns the sheet during the click.
    EXPECT_EQ(events, (std::vector<std::string>{"close sheet", "LO", "close"}));
}

} // namespace
} // namespace tovra::trading
