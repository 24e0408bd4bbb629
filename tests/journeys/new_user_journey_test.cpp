#include "journey_test.h"

#include "widgets/inputs/boxed_code_field.h"

#include <QLineEdit>

#include <algorithm>

namespace tovra::test {
namespace {

const QString kEmail = QStringLiteral("an.nguyen.journey@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
// The card pictures the sandbox ships: the ones a new user picks to verify with.
const QString kPictures =
    QStringLiteral(TOVRA_SANDBOX_PICTURES "/demo0000000000000000000001/ekyc/");

class NewUserJourney : public JourneyTest
{
protected:
    void registerAccount()
    {
        tap(QStringLiteral("Đăng ký"));
        type(QStringLiteral("Email"), kEmail);
        type(QStringLiteral("Mật khẩu"), kPassword);
        tap(QStringLiteral("Đăng ký"));
        // No one invited this user.
        waitForText(QStringLiteral("Mã giới thiệu"));
        tap(QStringLiteral("Bỏ qua"));
        waitForText(QStringLiteral("Tài sản dự kiến khi bạn đầu tư"));
        tap(QStringLiteral("Bắt đầu giao dịch"));
        tap(QStringLiteral("Xác thực ngay"));
        // The checklist: the e-mail comes first.
        waitForText(QStringLiteral("Hoàn tất xác thực tài khoản để nhận quà:"));
        tap(QStringLiteral("Hoàn tất ngay"));
    }

    /// The code the sandbox mailed, typed into the code boxes as read on the mailbox page.
    void verifyEmail()
    {
        waitForText(QStringLiteral("Mã xác thực"));
        const QString code = sandbox().waitForNewCode(kEmail, 0);
        ASSERT_EQ(code.size(), 6) << "no code reached the mailbox";
        screenshotMailbox(QStringLiteral("new-user-mailbox"));
        auto *cells = findControl<BoxedCodeField>();
        ASSERT_NE(cells, nullptr);
        tapWidget(cells);
        typeIntoFocus(code);
        tap(QStringLiteral("Xác nhận"));
    }

    /// Each side from its picture file: recognised, taken and used.
    void captureSide(const QString &card, const QString &file)
    {
        chooseFileWhenAsked(kPictures + file);
        tapContaining(card);
        if (HasFailure())
            return;
        // The card is read on the device; on a busy machine that takes a while.
        tap(QStringLiteral("Sử dụng"), 180'000);
        waitForText(QStringLiteral("Tải ảnh lên thành công"), 30'000);
    }

    /// The capture pages explain themselves first, on a sheet that slides up.
    void closeGuide()
    {
        waitForText(QStringLiteral("Tải hình ảnh CMND/CCCD"));
        idle(400);
        tap(QStringLiteral("Đã hiểu"));
        EXPECT_TRUE(waitFor([&] { return !sees(QStringLiteral("Tải hình ảnh CMND/CCCD")); }))
            << "the guide stayed";
    }

    void captureDocument()
    {
        waitForText(QStringLiteral("Chụp hai mặt giấy tờ tùy thân của bạn"));
        closeGuide();
        tapContaining(QStringLiteral("Chụp mặt trước"));
        closeGuide();
        if (HasFailure())
            return;
        captureSide(QStringLiteral("Chụp mặt trước"), QStringLiteral("front.jpg"));
        if (HasFailure())
            return;
        captureSide(QStringLiteral("Chụp mặt sau"), QStringLiteral("back.jpg"));
        if (HasFailure())
            return;
        screenshot(QStringLiteral("new-user-capture"));
        tap(QStringLiteral("Tiếp tục"));
    }
};

TEST_F(NewUserJourney, RegistersVerifiesTheMailedCodeAndCapturesTheCardFromTheSandboxsPictures)
{
    registerAccount();
    ASSERT_FALSE(HasFailure());
    verifyEmail();
    ASSERT_FALSE(HasFailure());
    captureDocument();
    ASSERT_FALSE(HasFailure());
    // The form holds what the app read on the pictures: the card's number.
    waitForText(QStringLiteral("Bổ sung thông tin cá nhân"), 30'000);
    EXPECT_TRUE(waitFor([&] {
        const auto fields = topRoute()->findChildren<QLineEdit *>();
        return std::any_of(fields.begin(), fields.end(), [](const QLineEdit *field) {
            return field->text() == QLatin1String("079090001234");
        });
    })) << screenTexts().toStdString();
}

} // namespace
} // namespace tovra::test
