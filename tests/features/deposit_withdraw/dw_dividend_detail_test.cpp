#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dividend_detail_screen.h"
#include "platform/api/network_exception.h"
#include "shared/datetime/datetime_helper.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::deposit_withdraw {
namespace {

using test::RecordingNavigation;

class CountingDividendNavigator final : public DividendDetailNavigator
{
public:
    void start(const Dividend &) override {}
    void pop() override { ++pops; }
    int pops = 0;
};

class ScriptedRegistration final : public RegisterPurchaseRightUseCase
{
public:
    ScriptedRegistration(std::vector<PurchaseRightDto> &sent, bool fails, int cuts)
        : RegisterPurchaseRightUseCase(nullptr), m_sent(sent), m_fails(fails), m_cuts(cuts)
    {}
    QCoro::Task<Dividend> call(PurchaseRightDto dto) override
    {
        m_sent.push_back(dto);
        if (m_cuts-- > 0)
            throw NetworkException(QNetworkReply::RemoteHostClosedError, QStringLiteral("cut"),
                                   true);
        if (m_fails)
            throw std::runtime_error("Số dư không đủ để đăng ký quyền mua");
        co_return Dividend{};
    }

private:
    std::vector<PurchaseRightDto> &m_sent;
    bool m_fails;
    int m_cuts;
};

const qint64 kDividendNow =
    QDateTime(QDate(2026, 12, 10), QTime(10, 0), QTimeZone::utc()).toMSecsSinceEpoch();

Dividend rightsIssueAround(int opensInDays, int closesInDays)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kDividendNow, QTimeZone::utc());
    Dividend rights;
    rights.id = QStringLiteral("dv-mwg");
    rights.dividendType = DividendType::PurchaseRight;
    rights.status = DividendStatus::Created;
    rights.stockSymbol = QStringLiteral("MWG");
    rights.ratio = 5;
    rights.sharesHeld = 150.5;
    rights.dividendShares = 30;
    rights.price = 15000;
    rights.exDividendDate = now.addDays(-4);
    rights.reservedFrom = now.addDays(opensInDays);
    rights.reservedTo = now.addDays(closesInDays);
    return rights;
}

struct DividendPage
{
    explicit DividendPage(Dividend data, bool fails = false, int cuts = 0)
        : holder(std::move(data), std::make_unique<ScriptedRegistration>(sent, fails, cuts),
                 navigator, navigation)
        , screen(holder)
    {}

    [[nodiscard]] QStringList texts() const
    {
        QStringList all;
        for (const QLabel *label : screen.findChildren<QLabel *>())
            if (!label->isHidden() && !label->text().isEmpty())
                all.append(label->text());
        return all;
    }

    std::vector<PurchaseRightDto> sent;
    CountingDividendNavigator navigator;
    RecordingNavigation navigation;
    DividendDetailChangeNotifier holder;
    DividendDetailScreen screen;
};

TEST(DividendDetailScreen, RegistrationOnlyInsideTheWindowOfAnUnregisteredRightsIssue)
{
    test::FakeClock clock(kDividendNow);
    Dividend registered = rightsIssueAround(-2, 12);
    registered.finalShares = 10;
    registered.status = DividendStatus::Pending;
    Dividend completed = registered;
    completed.status = DividendStatus::Completed;
    Dividend bonus = rightsIssueAround(-2, 12);
    bonus.dividendType = DividendType::StockReward;
    bonus.status = DividendStatus::Completed;
    Dividend cash;
    cash.dividendType = DividendType::CashDividend;
    cash.status = DividendStatus::Completed;
    cash.netValue = 285000;
    cash.parValue = 10000;
    cash.ratio = 0.1;
    const struct
    {
        const char *name;
        Dividend data;
        bool input;
        QString status;
        QString amountLine;
    } cases[] = {
        {"open window",
         rightsIssueAround(-2, 12),
         true,
         QStringLiteral("registration_pending"),
         {}},
        {"not yet open",
         rightsIssueAround(1, 12),
         false,
         QStringLiteral("registration_pending"),
         {}},
        {"closed",
         rightsIssueAround(-12, -1),
         false,
         QStringLiteral("registration_expiration"),
         {}},
        {"registered", registered, false, QStringLiteral("pending"), {}},
        {"completed rights", completed, false, QStringLiteral("received"),
         QStringLiteral("SLCP đăng ký mua")},
        {"completed bonus shares", bonus, false, QStringLiteral("received"), {}},
        {"completed cash", cash, false, QStringLiteral("received"),
         QStringLiteral("Số tiền thực nhận")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DividendPage page(c.data);
        EXPECT_EQ(page.screen.sharesField() != nullptr, c.input);
        EXPECT_EQ(page.screen.registerButton() != nullptr, c.input);
        const QStringList texts = page.texts();
        EXPECT_TRUE(texts.contains(i18n(c.status))) << texts.join(u'|').toStdString();
        for (const QString &label :
             {QStringLiteral("SLCP đăng ký mua"), QStringLiteral("Số tiền thực nhận"),
              QStringLiteral("SLCP được chia")}) {
            const bool wanted = label == c.amountLine || (c.input && label == "SLCP đăng ký mua");
            EXPECT_EQ(texts.contains(label), wanted) << label.toStdString();
        }
    }
    // Every rights issue shows its issue price, a dash when there is none.
    Dividend unpriced = rightsIssueAround(1, 12);
    unpriced.price.reset();
    EXPECT_TRUE(DividendPage(unpriced).texts().contains(QStringLiteral("-đ")));
    EXPECT_TRUE(
        DividendPage(completed).texts().contains(buysell::BuySellUtil::roundShareFormat(10)));
    EXPECT_TRUE(DividendPage(cash).texts().contains(QStringLiteral("285.000đ")));
}

TEST(DividendDetailScreen, DatesReadTheMarketsDayWestOfVietnam)
{
    test::FakeClock clock(kDividendNow);
    const test::LocalZone newYork("America/New_York");
    // Half past midnight in Vietnam on the 6th is still the 5th in New York.
    Dividend rights = rightsIssueAround(-2, 12);
    rights.exDividendDate =
        QDateTime(QDate(2026, 12, 6), QTime(0, 30), datetime_helper::locationVN()).toUTC();
    const QStringList texts = DividendPage(rights).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("06/12/2026"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("05/12/2026")));
}

TEST(DividendDetailScreen, TheLimitIsTheRightsHeldAndNothingOrZeroIsNoRegistration)
{
    test::FakeClock clock(kDividendNow);
    DividendPage page(rightsIssueAround(-2, 12));
    QLineEdit *field = page.screen.sharesField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(page.screen.enteredShares(), 30.0) << "opens with the rights held";
    EXPECT_TRUE(page.screen.registerButton()->isEnabled());
    auto *error = page.screen.findChild<QLabel *>(QStringLiteral("dividendSharesError"));
    const struct
    {
        const char *typed;
        double entered;
        bool limit;
        bool enabled;
    } steps[] = {
        {"30", 30, false, true},     {"30,5", 30.5, true, false}, {"31", 31, true, false},
        {"12.5", 12.5, false, true}, {"0", 0, false, false},      {"", 0, false, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromUtf8(step.typed));
        EXPECT_EQ(page.screen.enteredShares(), step.entered);
        EXPECT_EQ(!error->isHidden(), step.limit);
        if (step.limit) {
            EXPECT_EQ(error->text(), QStringLiteral("Số lượng cổ phiếu vượt giới hạn"));
        }
        EXPECT_EQ(page.screen.registerButton()->isEnabled(), step.enabled);
    }
}

TEST(DividendDetailChangeNotifier, AConfirmedRegistrationTellsTheHistoryAndClosesTheDetail)
{
    test::FakeClock clock(kDividendNow);
    std::vector<Dividend> posted;
    const int observer = 0;
    NotificationCenter::subscribe(
        QStringLiteral("didUpdateDividendList"), &observer,
        [&](const QVariant &payload) { posted.push_back(payload.value<Dividend>()); });
    {
        DividendPage declined(rightsIssueAround(-2, 12));
        declined.navigation.confirmAnswer = false;
        test::runTask(declined.holder.confirmRegistration(12));
        EXPECT_TRUE(declined.sent.empty()) << "nothing is sent without a confirmation";
    }
    {
        DividendPage page(rightsIssueAround(-2, 12));
        page.navigation.confirmAnswer = true;
        test::runTask(page.holder.confirmRegistration(12));
        ASSERT_EQ(page.sent.size(), 1u);
        EXPECT_EQ(page.sent.front().id, QStringLiteral("dv-mwg"));
        EXPECT_EQ(page.sent.front().shares, 12.0);
        EXPECT_EQ(page.navigator.pops, 1);
        EXPECT_EQ(page.navigation.openLoadings(), 0);
        EXPECT_EQ(page.navigation.snackBars,
                  QStringList{i18n(QStringLiteral("registration_right_dividend_success"))});
        // The bus delivers on a later turn of the event loop.
        for (int turn = 0; turn < 100 && posted.empty(); ++turn)
            QCoreApplication::processEvents();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted.front().finalShares, 12.0);
        EXPECT_EQ(posted.front().statusValue(clock.now()), QStringLiteral("pending"));
    }
    {
        DividendPage refused(rightsIssueAround(-2, 12), true);
        refused.navigation.confirmAnswer = true;
        test::runTask(refused.holder.confirmRegistration(12));
        EXPECT_EQ(refused.navigator.pops, 0) << "the detail stays open";
        EXPECT_EQ(refused.navigation.openLoadings(), 0);
        ASSERT_NE(refused.navigation.lastDialog(RecordingNavigation::Dialog::Kind::exception),
                  nullptr);
        EXPECT_TRUE(refused.navigation.snackBars.isEmpty());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(posted.size(), 1u) << "a refused registration posts nothing";
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateDividendList"), &observer);
}

TEST(DividendDetailChangeNotifier, ACutRegistrationIsSentAgainUnderItsIdWithoutAskingAgain)
{
    test::FakeClock clock(kDividendNow);
    DividendPage page(rightsIssueAround(-2, 12), false, 1);
    page.navigation.confirmAnswer = true;
    test::runTask(page.holder.confirmRegistration(12));
    const auto *dialog = page.navigation.lastDialog(RecordingNavigation::Dialog::Kind::exception);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message, i18n(QStringLiteral("registration_right_dividend_unconfirmed")));
    EXPECT_EQ(dialog->button, i18n(QStringLiteral("Try again")));
    EXPECT_EQ(page.navigator.pops, 0);

    page.navigation.lastDialogAction();
    test::drainEvents();
    ASSERT_EQ(page.sent.size(), 2u);
    EXPECT_FALSE(page.sent[0].requestId.isEmpty());
    EXPECT_EQ(page.sent[1].requestId, page.sent[0].requestId);
    EXPECT_EQ(page.navigation.calls.filter(QStringLiteral("confirm ")).size(), 1)
        << "the retry asked again";
    EXPECT_EQ(page.navigator.pops, 1);
}

} // namespace
} // namespace tovra::deposit_withdraw
