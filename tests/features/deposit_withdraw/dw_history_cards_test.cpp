/*
 * Builds the deposit, withdrawal and dividend history cards from hand-filled records and checks
 * the texts they show. Labels are looked up by object name, so the dwCard names must stay the same
 * in the widgets and here. The first two tests read cards that are never put on screen. The last
 * lays the three cards and the loading skeleton out in a column 375 wide, because shortening and
 * alignment depend on a real layout, and saves a picture of it.
 */
#include "core/i18n.h"
#include "features/deposit_withdraw/kit/deposit_simple_card.h"
#include "features/deposit_withdraw/kit/deposit_withdraw_simple_card_skeleton.h"
#include "features/deposit_withdraw/kit/dividend_simple_card.h"
#include "features/deposit_withdraw/kit/withdraw_simple_card.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/controls/shadow_default_card.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

QString cardText(const QWidget &card, const char *name)
{
    const auto *label = card.findChild<QLabel *>(QString::fromLatin1(name));
    // A clamped label may draw a shortened text, so the full one is compared and the result does
    // not depend on the card's width.
    if (const auto *clamped = qobject_cast<const ClampedLabel *>(label))
        return clamped->fullText();
    return label ? label->text() : QStringLiteral("<none>");
}

void tapCard(QWidget &card)
{
    // A failed ASSERT leaves only this helper, so the calling test goes on and its tap count fails
    // too.
    auto *box = card.findChild<ShadowDefaultCard *>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST(DwHistoryCards, DepositAndWithdrawalShowBankTimeStatusAndGroupedAmount)
{
    // The card gets the moment in UTC and must turn it back into local time to show 09:05:07,
    // whatever zone the machine is in.
    const QDateTime created = QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)).toUTC();
    DepositDetail deposit;
    deposit.amount = 2000000;
    deposit.status = DepositStatus::cancel;
    deposit.createdAt = created;
    int taps = 0;
    DepositSimpleCard depositCard(deposit, [&] { ++taps; });
    EXPECT_EQ(cardText(depositCard, "dwCardTitle"), QStringLiteral("-")) << "no bank named yet";
    EXPECT_EQ(cardText(depositCard, "dwCardTime"), QStringLiteral("01-12-2026 09:05:07"));
    EXPECT_EQ(cardText(depositCard, "dwCardKind"), QStringLiteral("Nạp tiền"));
    EXPECT_EQ(cardText(depositCard, "dwCardStatus"), depositStatusText(DepositStatus::cancel));
    EXPECT_EQ(cardText(depositCard, "dwCardValue"), QStringLiteral("2.000.000đ"));
    tapCard(depositCard);
    EXPECT_EQ(taps, 1);

    // createdAt is left unset to reach the empty time text. The counter is shared with the deposit
    // card, so a tap here takes it from 1 to 2.
    WithdrawDetail withdrawal;
    withdrawal.bankName = QStringLiteral("Vietcombank");
    withdrawal.amount = 200000;
    withdrawal.status = WithdrawStatus::success;
    WithdrawSimpleCard withdrawCard(withdrawal, [&] { ++taps; });
    EXPECT_EQ(cardText(withdrawCard, "dwCardTitle"), QStringLiteral("Vietcombank"));
    EXPECT_EQ(cardText(withdrawCard, "dwCardTime"), QString()) << "an order without a time";
    EXPECT_EQ(cardText(withdrawCard, "dwCardKind"), QStringLiteral("Rút tiền"));
    EXPECT_EQ(cardText(withdrawCard, "dwCardStatus"), withdrawStatusText(WithdrawStatus::success));
    EXPECT_EQ(cardText(withdrawCard, "dwCardValue"), QStringLiteral("200.000đ"));
    tapCard(withdrawCard);
    EXPECT_EQ(taps, 2);
}

TEST(DwHistoryCards, DividendShowsCashUngroupedAndSharesRegisteredOrHeld)
{
    // The status text depends on the present moment, so the expected one is asked for with this
    // clock's time.
    test::FakeClock clock;
    // West of Vietnam the ex-dividend day still reads as the market's.
    const test::LocalZone newYork("America/New_York");
    // Midnight of 20 November in Vietnam is 17:00 UTC on the 19th, noon in New York. A card that
    // formatted it in the local zone would print 19-11-2026.
    const QDateTime exDate =
        QDateTime(QDate(2026, 11, 20), QTime(0, 0), datetime_helper::locationVN()).toUTC();
    Dividend cash;
    cash.dividendType = DividendType::CashDividend;
    cash.status = DividendStatus::Completed;
    cash.stockSymbol = QStringLiteral("FPT");
    cash.netValue = 285000;
    cash.exDividendDate = exDate;
    // Each record is a copy of the one before with a few changes. The rights keep the net value
    // 285000, yet the shares are expected as their value.
    Dividend rights = cash;
    rights.dividendType = DividendType::PurchaseRight;
    rights.status = DividendStatus::Pending;
    rights.sharesHeld = 150.5;
    rights.updatedAt = exDate;
    Dividend registered = rights;
    // The 12 registered shares take the place of the 150.5 held, which are still set.
    registered.finalShares = 12;
    const struct
    {
        const char *name;
        Dividend data;
        QString time;
        QString value;
    } cases[] = {
        {"cash, no update time", cash, QString(), QStringLiteral("285000")},
        {"rights held", rights, QStringLiteral("20-11-2026"), QStringLiteral("150,5")},
        {"rights registered", registered, QStringLiteral("20-11-2026"), QStringLiteral("12")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DividendSimpleCard card(c.data, {});
        EXPECT_EQ(cardText(card, "dwCardTitle"), QStringLiteral("FPT"));
        EXPECT_EQ(cardText(card, "dwCardTime"), c.time);
        EXPECT_EQ(cardText(card, "dwCardKind"), dividendTypeName(c.data.dividendType));
        EXPECT_EQ(cardText(card, "dwCardStatus"), i18n(c.data.statusValue(clock.now())));
        EXPECT_EQ(cardText(card, "dwCardValue"), c.value);
    }
}

TEST(DwHistoryCards, ALongBankNameKeepsToOneLineBesideTheTime)
{
    SizeConfig::init(QSizeF(375, 812));
    QWidget column;
    column.resize(375, 460);
    auto *cards = new QVBoxLayout(&column);
    DepositDetail deposit;
    deposit.bankName = QStringLiteral("Ngân hàng TMCP Đầu tư và Phát triển Việt Nam");
    deposit.amount = 100000;
    deposit.createdAt = QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7));
    auto *depositCard = new DepositSimpleCard(deposit, {}, &column);
    cards->addWidget(depositCard);
    WithdrawDetail withdrawal;
    withdrawal.bankName = QStringLiteral("Vietcombank");
    withdrawal.amount = 5000000;
    withdrawal.status = WithdrawStatus::success;
    withdrawal.createdAt = deposit.createdAt;
    cards->addWidget(new WithdrawSimpleCard(withdrawal, {}, &column));
    Dividend rights;
    rights.dividendType = DividendType::PurchaseRight;
    rights.stockSymbol = QStringLiteral("MWG");
    rights.sharesHeld = 150.5;
    cards->addWidget(new DividendSimpleCard(rights, {}, &column));
    cards->addWidget(new DepositWithdrawSimpleCardSkeleton(&column));
    cards->addStretch();
    column.show();
    // The layout has to run before the drawn text and the label positions can be read.
    QCoreApplication::processEvents();
    const auto *title = depositCard->findChild<ClampedLabel *>(QStringLiteral("dwCardTitle"));
    const auto *time = depositCard->findChild<QLabel *>(QStringLiteral("dwCardTime"));
    // Here text() is meant, the shortened form on screen, not the fullText() that cardText
    // prefers.
    EXPECT_TRUE(title->text().endsWith(QStringLiteral("…"))) << title->text().toStdString();
    EXPECT_EQ(title->geometry().top(), time->geometry().top()) << "one cardText, beside the time";
    EXPECT_EQ(time->text(), QStringLiteral("01-12-2026 09:05:07"));
    column.grab().save(test::screenshotFolder() + QStringLiteral("/money_history_cards.png"));
}

} // namespace
} // namespace tovra::deposit_withdraw
