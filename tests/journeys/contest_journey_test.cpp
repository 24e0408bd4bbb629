#include "demo_user_journey.h"

#include "shared/text/text_helper.h"
#include "widgets/inputs/boxed_code_field.h"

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
    // Order entry opens on the contest wallet with the stock list; a limit buy at the floor
    // rests whether or not the market is open.
    tap(QStringLiteral("Giao dịch"));
    tap(QStringLiteral("ACB"));
    tap(QStringLiteral("VND"));
    tap(QStringLiteral("Mua giới hạn"));
    // The floor price, as its cell reads ("23,30"), typed as the field takes it.
    waitForText(QStringLiteral("Sàn"));
    QString floor;
    for (const QLabel *cell :
         findText(QStringLiteral("Sàn"))->parentWidget()->findChildren<QLabel *>())
        if (cell->text() != QStringLiteral("Sàn"))
            floor = cell->text();
    ASSERT_FALSE(floor.isEmpty()) << screenTexts().toStdString();
    const QString price = QString(floor).replace(QLatin1Char(','), QLatin1Char('.'));
    tapNamed(QStringLiteral("limitPriceField"));
    typeIntoFocus(price);
    tapNamed(QStringLiteral("limitQuantityField"));
    typeIntoFocus(QStringLiteral("100"));
    tapNamed(QStringLiteral("tradeAction"));
    // Smart OTP is not set up: the person confirms with the mailed code.
    tapNamed(QStringLiteral("methodSelector"));
    tap(QStringLiteral("○ Email OTP"));
    const int mails = int(sandbox().mailsTo(kDemoEmail).size());
    tap(QStringLiteral("Mua ACB"));
    waitForText(QStringLiteral("Xác thực giao dịch"));
    const QString code = sandbox().waitForNewCode(kDemoEmail, mails);
    ASSERT_EQ(code.size(), 6) << "no code in the mailbox";
    tapWidget(findControl<BoxedCodeField>());
    typeIntoFocus(code);
    tap(QStringLiteral("Xác nhận"));
    // The market may be closed: the order rests in the contest account.
    // The feedback center asks once after an order.
    waitForText(QStringLiteral("Mức độ hài lòng về Tovra"));
    tap(QStringLiteral("Quay lại"));
    waitForText(QStringLiteral("Đặt lệnh thành công"));
    tap(QStringLiteral("Xem danh mục MOX"));
    waitForText(QStringLiteral("Tổng tài sản MOX"));
    // The order's pages are gone: back from here leads to the tabs.
    EXPECT_TRUE(waitFor([&] {
        return navigation().routeCount() == 2 && topPageName() == QStringLiteral("/mox_contestant");
    })) << screenTexts().toStdString();

    // The contestant's figures are the sandbox's books: the order holds its cost.
    const auto balance = contestBalance();
    const qint64 held = balance["block_amount"].get<qint64>();
    EXPECT_GT(held, qint64(price.toDouble() * 1000) * 100) << balance.dump();
    waitForText(text_helper::formatBalance(held));
    waitForText(dong(balance["amount"].get<qint64>() + balance["pending_amount"].get<qint64>()));
    waitForTextContaining(QStringLiteral("Lệnh giới hạn | Chờ khớp"));
    screenshot(QStringLiteral("contest-5-ordered"));

    // The board: the player's own row pinned over the rows, as the sandbox ranks it.
    tap(QStringLiteral("XEM BẢNG XẾP HẠNG ›"));
    waitForText(QStringLiteral("SÀN ĐẤU CHỨNG KHOÁN"));
    waitForText(QStringLiteral("Bạn"));
    const auto ranked = backend(QStringLiteral("community/mx-leaderboard"))["current_rank"];
    ASSERT_TRUE(ranked.is_object());
    waitForText(QString::number(ranked["rank"].get<int>()));
    // Nothing filled yet: the money put in is all the player has.
    waitForText(QStringLiteral("0.000%"));
    screenshot(QStringLiteral("contest-6-leaderboard"));
}

} // namespace
} // namespace tovra::test
