#include "demo_user_journey.h"

#include "shared/text/text_helper.h"
#include "widgets/inputs/boxed_code_field.h"

namespace tovra::test {
namespace {

const QString kPin = QStringLiteral("135790");

class SavingsJourney : public DemoUserJourneyTest
{
protected:
    [[nodiscard]] nlohmann::ordered_json savings() const
    {
        return backend(QStringLiteral("savings/account?plan_id=All"))["list_account"];
    }
    [[nodiscard]] qint64 cash() const
    {
        return backend(QStringLiteral("balances"))["amount"].get<qint64>();
    }
    /// Every contract's principal and the flexible account's, as the sandbox holds them. The
    /// flexible plan counts the free cash, so money moved between the cash and a contract
    /// leaves the total as it was.
    [[nodiscard]] qint64 savedTotal() const
    {
        const auto accounts = savings();
        qint64 total = 0;
        for (const auto &account : accounts["1D"])
            total += account["savings_amount"].get<qint64>();
        for (const auto &contract : accounts["2M"]) {
            if (contract["status"] == "Activate")
                total += contract["savings_amount"].get<qint64>();
        }
        return total;
    }
    static QString dong(qint64 amount) { return text_helper::formatDong(amount); }

    /// From the savings home to the early-withdrawal confirmation of the contract `code`.
    void withdrawEarlyFrom(const QString &code, qint64 amount)
    {
        tap(QStringLiteral("Gói 2 tháng (6,5%/năm)"));
        tap(code);
        waitForText(QStringLiteral("Chi tiết hợp đồng"));
        tap(QStringLiteral("Rút tiền"));
        waitForTextContaining(QStringLiteral("Rút tiền trước hạn bạn sẽ chỉ nhận"));
        typeIntoFocus(QString::number(amount));
        tap(QStringLiteral("Tiếp tục"));
        waitForText(QStringLiteral("Chi tiết rút tiền"));
        EXPECT_TRUE(sees(code));
        EXPECT_TRUE(sees(dong(amount)));
        tap(QStringLiteral("Rút tiền"));
        waitForText(QStringLiteral("Chưa đến kỳ hạn"));
        tap(QStringLiteral("Rút tiền"));
    }
};

TEST_F(SavingsJourney, SavesFixedTermWithdrawsEarlyWithSmartOtpAndKeepsTheFlexibleAccount)
{
    signInToTheHomeTab();
    tap(QStringLiteral("Mavo thần kỳ"));
    waitForText(QStringLiteral("Công cụ tính"));
    const qint64 cashBefore = cash();
    const qint64 savedBefore = savedTotal();
    EXPECT_TRUE(sees(dong(savedBefore))) << screenTexts().toStdString();

    // The flexible plan: its principal and its latest interest payments, as the sandbox has them.
    const auto flexible = savings()["1D"].front();
    tap(QStringLiteral("Mavo hằng ngày (4%/năm)"));
    waitForText(QStringLiteral("Lịch sử"));
    EXPECT_TRUE(sees(dong(flexible["interest_amount"].get<qint64>())))
        << screenTexts().toStdString();
    const auto latest = flexible["transactions"].front();
    EXPECT_TRUE(sees(QStringLiteral("+") + dong(latest["amount"].get<qint64>())));
    EXPECT_TRUE(sees(QStringLiteral("Số dư mới ") +
                     text_helper::formatBalance(latest["after"].get<qint64>())))
        << screenTexts().toStdString();
    screenshot(QStringLiteral("savings-flexible"));
    tap(QStringLiteral("Quay lại"));
    waitForText(QStringLiteral("Công cụ tính"));

    // A two-month contract of 5.000.000đ from the estimate tool, which offers all the cash:
    // the person empties the field first.
    type(QStringLiteral("Nhập số tiền"), QString());
    pressKey(Qt::Key_End);
    for (int i = 0; i < 15; ++i)
        pressKey(Qt::Key_Backspace);
    typeIntoFocus(QStringLiteral("5000000"));
    tap(QStringLiteral("Tích lũy ngay"));
    waitForText(QStringLiteral("Chi tiết giao dịch"));
    tap(QStringLiteral("Gửi tích lũy"));
    waitForText(QStringLiteral("Tích lũy thành công"));
    tap(QStringLiteral("Xem Mavo hai tháng"));
    waitForText(QStringLiteral("Danh sách hợp đồng"));
    EXPECT_EQ(cash(), cashBefore - 5'000'000);
    EXPECT_EQ(savedTotal(), savedBefore);
    EXPECT_EQ(savings()["1D"].front()["savings_amount"], cash());
    const auto contract = savings()["2M"].back();
    const QString code = QString::fromStdString(contract["contract_code"].get<std::string>());
    EXPECT_EQ(contract["savings_amount"], 5'000'000);
    EXPECT_TRUE(sees(code)) << screenTexts().toStdString();
    screenshot(QStringLiteral("savings-fixed-list"));

    // Withdrawing 2.000.000đ early asks for Smart OTP, which is not set up yet: the person
    // sets it up on the way, with the code the mailbox shows.
    tap(QStringLiteral("Quay lại"));
    waitForText(QStringLiteral("Công cụ tính"));
    withdrawEarlyFrom(code, 2'000'000);
    waitForText(QStringLiteral("Chưa cài đặt Smart OTP"));
    tap(QStringLiteral("Cài đặt ngay"));
    tap(QStringLiteral("Kích hoạt"));
    waitForText(QStringLiteral("Điều kiện và điều khoản"));
    tapCheckBoxBeside(QStringLiteral("Tôi đã đọc, hiểu rõ"));
    tap(QStringLiteral("Xác nhận"));
    waitForText(QStringLiteral("Đặt mật khẩu gồm 6 chữ số"));
    typeIntoFocus(kPin);
    waitForText(QStringLiteral("Xác nhận lại mật khẩu"));
    const int mails = int(sandbox().mailsTo(kDemoEmail).size());
    typeIntoFocus(kPin);
    waitForText(QStringLiteral("Xác thực cài đặt"));
    const QString mailed = sandbox().waitForNewCode(kDemoEmail, mails);
    ASSERT_EQ(mailed.size(), 6) << "no code in the mailbox";
    tapWidget(findControl<BoxedCodeField>());
    // The sixth digit sends the code: nothing to confirm.
    typeIntoFocus(mailed);
    waitForText(QStringLiteral("Đăng ký thành công"));
    EXPECT_EQ(cash(), cashBefore - 5'000'000) << "nothing was withdrawn yet";
    tap(QStringLiteral("Về trang chủ"));

    // Again, now with the PIN and the code Smart OTP shows.
    tap(QStringLiteral("Mavo thần kỳ"));
    waitForText(QStringLiteral("Công cụ tính"));
    withdrawEarlyFrom(code, 2'000'000);
    typeIntoFocus(kPin);
    waitForText(QStringLiteral("Smart OTP"));
    screenshot(QStringLiteral("savings-smart-otp-code"));
    tap(QStringLiteral("Xác nhận giao dịch"));
    waitForText(QStringLiteral("Thực hiện lệnh rút thành công!"));
    EXPECT_EQ(topPageName(), QStringLiteral("/saving_main"));
    EXPECT_EQ(cash(), cashBefore - 3'000'000);
    // Withdrawn on its first day, the contract pays no interest: the total is as it was.
    EXPECT_EQ(savedTotal(), savedBefore);
    waitForText(dong(savedBefore));
    screenshot(QStringLiteral("savings-after-withdrawal"));
}

} // namespace
} // namespace tovra::test
