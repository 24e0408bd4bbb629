#include "demo_user_journey.h"

#include "shared/text/text_helper.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace tovra::test {
namespace {

constexpr qint64 kFirstTransfer = 5'500'000;
constexpr qint64 kLaterTransfer = 1'000'000;

class ContestJourney : public DemoUserJourneyTest
{
protected:
    /// The contest account as the sandbox books it.
    [[nodiscard]] nlohmann::ordered_json contestBalance() const
    {
        return backend(QStringLiteral("portfolios/mxs/balance"));
    }
    [[nodiscard]] qint64 contestCash() const
    {
        const auto balance = contestBalance();
        return balance.contains("amount") ? balance["amount"].get<qint64>() : 0;
    }
    static QString dong(qint64 amount) { return text_helper::formatDong(amount); }
};

TEST_F(ContestJourney, RegistersMovesMoneyInTradesAndReadsTheBoard)
{
    // The phone's screen the contest's pictures are judged at.
    window().resize(540, 1080);
    signInToTheHomeTab();

    // The home's last shortcut opens the contest; the overview invites to register.
    tapNamed(QStringLiteral("MoxHomeButton"));
    waitForText(QStringLiteral("Thể lệ cuộc thi"), 20'000);
    screenshot(QStringLiteral("contest-1-overview"));
    tap(QStringLiteral("Đăng ký tham gia"));
    waitForText(QStringLiteral("Chuyển tiền và Đăng ký tham gia"));
    waitForTextContaining(QStringLiteral("Tiền có thể chuyển"));
    waitForText(dong(5'000'000));

    // One step above the minimum, the terms accepted, and the money moves.
    tapNamed(QStringLiteral("moxPlus"));
    waitForText(dong(kFirstTransfer));
    tapNamed(QStringLiteral("moxTermsBox"));
    screenshot(QStringLiteral("contest-2-register"));
    tap(QStringLiteral("Chuyển tiền và Đăng ký tham gia"));
    waitForText(QStringLiteral("Tổng tài sản MOX"), 20'000);
    EXPECT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("/mox_contestant"); }));
    EXPECT_EQ(contestCash(), kFirstTransfer);
    waitForText(dong(kFirstTransfer));
    // The new player is on the board at once: the own rank is the sandbox's.
    const auto board = backend(QStringLiteral("community/mx-leaderboard"));
    ASSERT_TRUE(board["current_rank"].is_object()) << board.dump();
    const QString rank = QString::number(board["current_rank"]["rank"].get<int>());
    EXPECT_TRUE(waitFor([&] {
        const auto *shown = qobject_cast<QLabel *>(named(QStringLiteral("moxOwnRank")));
        return shown && shown->text() == rank;
    })) << "the sandbox ranks the player "
        << rank.toStdString() << "\n"
        << screenTexts().toStdString();
    screenshot(QStringLiteral("contest-3-contestant"));

    // More money in from the transfer sheet, after its confirmation.
    tap(QStringLiteral("Chuyển tiền"));
    waitForText(QStringLiteral("Chuyển tiền vào tài khoản MOX"));
    tapNamed(QStringLiteral("moxTransferField"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(QString::number(kLaterTransfer));
    const auto *amount = qobject_cast<QLineEdit *>(named(QStringLiteral("moxTransferField")));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), dong(kLaterTransfer));
    tap(QStringLiteral("Chuyển tiền"));
    tap(QStringLiteral("Đồng ý"));
    EXPECT_TRUE(waitFor([&] { return contestCash() == kFirstTransfer + kLaterTransfer; }));
    waitForText(dong(kFirstTransfer + kLaterTransfer));
    screenshot(QStringLiteral("contest-4-transferred"));

    // Trading with the contest wallet.
    tap(QStringLiteral("Giao dịch"));
    idle(3000);
    screenshot(QStringLiteral("contest-5-trading"));
}

} // namespace
} // namespace tovra::test
