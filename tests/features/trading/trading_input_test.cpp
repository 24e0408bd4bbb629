/*
 * Checks the order form as the user sees it: the fields shown, the texts, the enabled state of the
 * button and the language. Each form test builds a notifier over the fakes, brings it to the
 * wanted unit and type, puts a real TradingInput on top and types or clicks through Qt's test
 * events. Widgets are found by object name, so renaming one in the form breaks these tests. The
 * last tests need no fixture and look at the price step notes and two kinds of sheet by
 * themselves.
 */
#include "features/trading/ui/components/price_step_note.h"
#include "features/trading/ui/components/trading_input.h"
#include "features/trading/ui/trading_change_notifier.h"

#include "core/i18n.h"
#include "fake_trading_data_source.h"
#include "features/trading/ui/components/cw_warning_matched_price.h"
#include "features/trading/ui/components/escrow_information.h"
#include "features/trading/ui/order_unit/buy_sell_order_unit.h"
#include "features/trading/ui/order_unit/introducing_limit_order.h"
#include "shared/layout/size_config.h"
#include "support/shown_language.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/input_suggestion.h"
#include "widgets/theme/theme_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace tovra::trading {
namespace {

using fakes::FakeTradingDataSource;
using fakes::FakeTradingNavigator;

class TradingInputTest : public ::testing::Test
{
protected:
    void open(OrderBuySell side, qint64 bid, qint64 offer, OrderUnit unit, OrderType type,
              bool afterEkycTrade = false)
    {
        // Has to come before any widget is built, as sizes are taken relative to this screen.
        SizeConfig::init(QSizeF(375, 812));
        // The cash behind the amounts expected below; the test of the missing amount counts on
        // exactly 1,000,000 đ.
        source.own = TradingBalance{1000000, 0};
        source.storedUnit = unit;
        market::Stock stock;
        stock.symbol = QStringLiteral("FPT");
        stock.matchedPrice = 25000;
        stock.orderBook[0].bid = bid;
        stock.orderBook[0].offer = offer;
        TradingChangeNotifier::Opening opening;
        opening.stock = stock;
        opening.company =
            TradingCompanyFacts{QStringLiteral("HOSE"), false, QStringLiteral("26750"),
                                QStringLiteral("23250"), QStringLiteral("25000")};
        opening.holding = TradingHolding{QStringLiteral("FPT"), 40, 20000};
        opening.side = side;
        source.company = opening.company;
        notifier = std::make_unique<TradingChangeNotifier>(source, navigator, opening);
        settle();
        // A fresh notifier is a market order, in the stored unit for buys and in shares for sales.
        // Only when the test wants something else is the picker played through the navigator.
        if (type != OrderType::MO || unit != notifier->orderUnit()) {
            notifier->toPickOrderUnit();
            navigator.picked(BuySellOptionDto{unit, type});
        }
        // Built after the pick, so the form comes up in the layout under test.
        form = std::make_unique<TradingInput>(*notifier, navigator, afterEkycTrade);
        form->resize(375, 700);
        // isVisible() is true only when the parents are shown too; without this the visibility
        // checks would all see false.
        form->show();
        settle();
    }

    // Several rounds, because handling one event can post the next.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    template<class T = QWidget> T *child(const char *name) const
    {
        // Returns null when no child has both this name and this type, so a test that doubts the
        // widget is there has to check it first.
        return form->findChild<T *>(QLatin1String(name));
    }

    // Clears the field and types key by key, so the form's own formatting runs after each one,
    // which setText() from outside might bypass. An empty text leaves the field empty.
    void type(const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    [[nodiscard]] RoundedTovraButton *actionButton() const
    {
        return child<RoundedTovraButton>("tradeAction");
    }

    // The button has to exist in the buy layouts as well, merely hidden, since it is looked up and
    // used without a check.
    [[nodiscard]] bool sellAllShown() const
    {
        return child<RoundedTovraButton>("sellAll")->isVisible();
    }

    FakeTradingDataSource source;
    FakeTradingNavigator navigator;
    // The form is declared after the notifier it refers to, so it is destroyed first.
    std::unique_ptr<TradingChangeNotifier> notifier;
    std::unique_ptr<TradingInput> form;
};

TEST_F(TradingInputTest, FourLayoutsBySideAndOrderType)
{
    struct Case
    {
        OrderBuySell side;
        OrderType type;
        bool market;
        bool sellAll;
    };
    // The order type decides which field is shown, amount or limit price, and the side decides on
    // the sell-all button and the title. The four rows cover every pairing of the two.
    for (const Case &c : {Case{OrderBuySell::Buy, OrderType::LO, false, false},
                          Case{OrderBuySell::Buy, OrderType::MO, true, false},
                          Case{OrderBuySell::Sell, OrderType::LO, false, true},
                          Case{OrderBuySell::Sell, OrderType::MO, true, true}}) {
        open(c.side, 25000, 25100, OrderUnit::Shares, c.type);
        EXPECT_EQ(child<QLineEdit>("amountField")->isVisible(), c.market);
        EXPECT_EQ(child<QLineEdit>("limitPriceField")->isVisible(), !c.market);
        EXPECT_EQ(sellAllShown(), c.sellAll);
        EXPECT_EQ(
            actionButton()->args().title,
            i18n(c.side == OrderBuySell::Buy ? QStringLiteral("Buy") : QStringLiteral("Sell")));
    }
}

TEST_F(TradingInputTest, LimitEstimateIsTheOrderValue)
{
    open(OrderBuySell::Buy, 25000, 25100, OrderUnit::Shares, OrderType::LO);
    auto *estimate = child<QLabel>("limitEstimate");
    // Typed with a point; the form turns it into the decimal comma, and both mean 23,450 đ.
    type("limitPriceField", QStringLiteral("23.45"));
    type("limitQuantityField", QStringLiteral("100"));
    EXPECT_EQ(child<QLineEdit>("limitPriceField")->text(), QStringLiteral("23,45"));
    // 23,450 x 100 without the fee, which the cash check does count.
    EXPECT_EQ(estimate->text(), QStringLiteral("2.345.000"));
    type("limitQuantityField", {});
    EXPECT_EQ(estimate->text(), QStringLiteral("0"));

    // Goes through the notifier, not the fields, to show that the label follows the state. 25,000
    // x 60,000 is 1,500,000,000 đ, which is shortened to whole billions and rounds up to 2.
    notifier->setLimitPriceText(QStringLiteral("25"));
    notifier->setAmountText(QStringLiteral("60000"));
    notifier->calculateCost(QStringLiteral("60000"));
    EXPECT_EQ(estimate->text(), QStringLiteral("2 tỷ"));
}

TEST_F(TradingInputTest, AmountOutOfRangeShowsTheMissingAmountWithTheDepositLink)
{
    open(OrderBuySell::Buy, 25000, 25000, OrderUnit::Shares, OrderType::MO);
    type("amountField", QStringLiteral("100"));
    // The general message gives way to the line with the deposit link; the two do not show
    // together.
    EXPECT_FALSE(child<QLabel>("marketMessage")->isVisible());
    auto *missing = child<QLabel>("missingAmount");
    ASSERT_TRUE(missing->isVisible());
    // 100 x 25,000 đ and the 6,250 đ fee make 2,506,250 đ, of which 1,000,000 đ is there.
    EXPECT_EQ(missing->text(),
              i18n(QStringLiteral("fast_deposit_text"),
                   {{QStringLiteral("missingAmount"), QStringLiteral("1.506.250")}}));
    EXPECT_FALSE(actionButton()->isEnabled());
}

TEST_F(TradingInputTest, ZeroOfferDisablesTheButtonWithTheRangeText)
{
    // No offer means a buy has no price to pay. The estimate below has to read as zero shares, not
    // as the result of a division by 0.
    open(OrderBuySell::Buy, 26750, 0, OrderUnit::Dollars, OrderType::MO);
    type("amountField", QStringLiteral("100000"));
    EXPECT_EQ(child<QLabel>("marketMessage")->text(),
              QStringLiteral("Bạn chỉ có thể đặt lệnh trong khoảng 23,25 đến 26,75"));
    EXPECT_FALSE(actionButton()->isEnabled());
    EXPECT_EQ(child<QLabel>("marketEstimate")->text(), QStringLiteral("0,0"));
}

TEST_F(TradingInputTest, QuickAmountsFollowTheTypedDigits)
{
    open(OrderBuySell::Buy, 25000, 25000, OrderUnit::Dollars, OrderType::MO);
    auto *chips = form->findChild<InputSuggestion *>();
    EXPECT_TRUE(chips->chipTexts().isEmpty());
    type("amountField", QStringLiteral("5"));
    // The digit is taken times 1,000, 10,000 and 100,000. Before anything is typed there is
    // nothing to multiply and so no chips.
    EXPECT_EQ(chips->chipTexts(), (QStringList{QStringLiteral("5.000"), QStringLiteral("50.000"),
                                               QStringLiteral("500.000")}));
    // Chips are counted from 0, so this is the 50.000 one; it fills the field and also
    // recalculates the order.
    chips->tapChip(1);
    EXPECT_EQ(child<QLineEdit>("amountField")->text(), QStringLiteral("50.000"));
    EXPECT_EQ(notifier->order()->totalValue, 50000);
}

TEST_F(TradingInputTest, TheGiftsFirstBuyIsChosenFromRoundAmountsSinceNothingCanBeTyped)
{
    open(OrderBuySell::Buy, 25000, 25000, OrderUnit::Dollars, OrderType::MO, true);
    auto *amount = child<QLineEdit>("amountField");
    EXPECT_FALSE(amount->isEnabled());
    auto *chips = form->findChild<InputSuggestion *>();
    // The field is locked in this mode, so unlike above the chips must be there before any input,
    // or no amount could be chosen.
    ASSERT_EQ(chips->chipTexts(), (QStringList{QStringLiteral("100.000"), QStringLiteral("500.000"),
                                               QStringLiteral("1.000.000")}));
    chips->tapChip(0);
    EXPECT_EQ(amount->text(), QStringLiteral("100.000"));
    EXPECT_EQ(notifier->order()->totalValue, 100000);
}

// The note is the form's own box in the primary colour, not a system tooltip; the next press
// anywhere takes it away.
TEST_F(TradingInputTest, ThePriceStepNoteIsABoxBelowItsIcon)
{
    open(OrderBuySell::Buy, 25000, 25100, OrderUnit::Shares, OrderType::LO);
    auto *info = child<QToolButton>("priceStepInfo");
    ASSERT_NE(info, nullptr);
    // The box is looked for only after the click, because the click is what opens it.
    QTest::mouseClick(info, Qt::LeftButton);
    auto *box = form->findChild<PriceStepTooltip *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), form->priceStepNote());
    EXPECT_EQ(box->x(), PriceStepTooltip::kLeftInset);
    // Translated into the form's coordinates, the lower edge of the icon is the highest place the
    // box may start, so it cannot cover the icon.
    EXPECT_GE(box->y(), info->mapTo(form.get(), QPoint(0, info->height())).y());
    const QImage picture = box->grab().toImage();
    // A point near the top edge, half way across: it has to fall on the box's fill and not on its
    // text for the colours to match.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, 2).name(),
              ThemeModel::current().primaryColor.name());

    QTest::mousePress(child<QLineEdit>("limitPriceField"), Qt::LeftButton);
    // A widget given to deleteLater() stays a child until its deferred delete event is handled,
    // and no event loop is running here to do so. Sending it by hand lets the search below come
    // back empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<PriceStepTooltip *>(), nullptr);
}

TEST(PriceStepNote, NotesPerBandKey)
{
    // HOSE has three price bands, and the 50 đ step in the middle one is the step the limit order
    // messages use at 25,530 đ.
    EXPECT_EQ(priceStepNote(QStringLiteral("HOSE"), false),
              QStringLiteral("Bước giá cổ phiếu sàn HOSE:\n0 - 10.000: 10đ\n10.000 - 50.000: 50đ\n"
                             ">= 50.000: 100đ"));
    EXPECT_EQ(priceStepNote(QStringLiteral("HNX"), false),
              QStringLiteral("Bước giá cổ phiếu sàn HNX:\nCho tất cả giao dịch: 100đ"));
    EXPECT_EQ(priceStepNote(QStringLiteral("ETF"), true),
              QStringLiteral("Bước giá cổ phiếu ETF:\nCho tất cả giao dịch: 10đ"));
    // An exchange without known steps gets the heading alone and no invented step.
    EXPECT_EQ(priceStepNote(QStringLiteral("OTC"), false),
              QStringLiteral("Bước giá cổ phiếu sàn OTC:\n"));
}

TEST_F(TradingInputTest, TheOrderFormAndItsSheetsSpeakTheChosenLanguage)
{
    // Returns a builder and not a form, so that the form is made when the helper asks and in the
    // language set at that moment. The form passes to the caller, while the notifier it was built
    // on stays in the fixture.
    const auto formOf = [this](OrderBuySell side, OrderType type) {
        return [this, side, type]() -> std::unique_ptr<QWidget> {
            open(side, 25000, 25100, OrderUnit::Shares, type);
            return std::move(form);
        };
    };
    // The order type sheet gets callbacks that do nothing, except the one that is handed a sheet:
    // it deletes what it receives, since nobody else would.
    test::expectBothLanguages({
        {"limit buy", formOf(OrderBuySell::Buy, OrderType::LO)},
        {"market sell", formOf(OrderBuySell::Sell, OrderType::MO)},
        {"order types",
         [] {
             BuySellOrderUnit::Args args;
             args.side = OrderBuySell::Buy;
             args.onSelected = [](const BuySellOptionDto &) {};
             args.close = [] {};
             args.showSheet = [](QWidget *sheet) { delete sheet; };
             args.closeSheet = [] {};
             return std::make_unique<BuySellOrderUnit>(std::move(args));
         }},
        {"limit order introduction",
         [] { return std::make_unique<IntroducingLimitOrder>([] {}, [] {}); }},
    });
}

TEST(TradingPages, TheWarrantAndEscrowNotesStayVietnameseInEnglish)
{
    // There is no fixture here to do this, and the sheets need it before they are built.
    SizeConfig::init(QSizeF(375, 812));
    // The language is shared by the whole test program and is set before the sheets are made, as
    // they take their texts while being built.
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    const std::unique_ptr<QWidget> sheets[] = {
        std::make_unique<CWWarningMatchedPrice>(true, [] {}),
        std::make_unique<CWWarningMatchedPrice>(false, [] {}),
        std::make_unique<EscrowInformation>([] {})};
    // Both the sale and the buy form of the warrant warning are covered. One Vietnamese text per
    // sheet is enough to pass, since the button is expected to follow the language.
    for (const auto &sheet : sheets) {
        const QStringList texts = test::shownTexts(*sheet);
        // EXPECT rather than ASSERT, so that a failure still reaches the end, where the language
        // is put back.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), test::looksVietnamese))
            << texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("OK")))
            << "the button follows the language: " << texts.join(QLatin1Char('\n')).toStdString();
    }
    // Puts Vietnamese back for the tests that run after this one, which compare Vietnamese texts.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
}

} // namespace
} // namespace tovra::trading
