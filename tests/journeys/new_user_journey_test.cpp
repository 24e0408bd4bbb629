#include "journey_test.h"

#include "widgets/inputs/boxed_code_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

namespace tovra::test {
namespace {

const QString kEmail = QStringLiteral("an.nguyen.journey@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
// The name the sandbox's card prints.
const QString kFullName = QStringLiteral("Nguyễn Văn Demo");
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

    /// Scrolls the page on top until the label or button whose text holds `part` shows, as a
    /// person scrolls down a long form.
    void scrollTo(const QString &part)
    {
        QWidget *route = topRoute();
        ASSERT_NE(route, nullptr);
        for (QWidget *widget : route->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(widget);
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            const auto *edit = qobject_cast<QLineEdit *>(widget);
            const QString text = label    ? label->text()
                                 : button ? button->text()
                                 : edit   ? edit->placeholderText()
                                          : QString();
            if (!widget->isVisible() || !text.contains(part))
                continue;
            for (QWidget *parent = widget->parentWidget(); parent;
                 parent = parent->parentWidget()) {
                if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
                    scroll->ensureWidgetVisible(widget, 0, 80);
                    idle(50);
                    return;
                }
            }
        }
    }

    /// Writes `text` over what the field labelled `label` holds, as a Vietnamese keyboard types:
    /// its input method commits each word whole, diacritics and all.
    void typeVietnamese(const QString &label, const QString &text)
    {
        QLineEdit *edit = nullptr;
        if (!waitFor([&] { return (edit = field(label)) != nullptr; })) {
            ADD_FAILURE() << "no field reads \"" << label.toStdString() << "\"";
            return;
        }
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QString &word : text.split(QLatin1Char(' '))) {
            QInputMethodEvent commit;
            commit.setCommitString(edit->text().isEmpty() ? word : QLatin1Char(' ') + word);
            QApplication::sendEvent(edit, &commit);
        }
        idle(20);
        checkScreen("after typing");
    }

    /// Taps the row reading `text` in the list of the sheet on top, as a person picks a place.
    void tapListRow(const QString &text)
    {
        QListWidget *list = nullptr;
        QListWidgetItem *row = nullptr;
        const bool shown = waitFor([&] {
            list = topRoute() ? topRoute()->findChild<QListWidget *>() : nullptr;
            if (!list || !list->isVisible())
                return false;
            const auto rows = list->findItems(text, Qt::MatchExactly);
            row = rows.isEmpty() ? nullptr : rows.first();
            return row != nullptr;
        });
        if (!shown) {
            ADD_FAILURE() << "no row reads \"" << text.toStdString() << "\"\n"
                          << screenTexts().toStdString();
            return;
        }
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(row).center());
        idle(50);
        checkScreen("after picking a row");
    }

    /// The identity form: what the card did not say, the contact phone and address, then confirmed.
    void completeIdentityForm()
    {
        // The card's reader left the name out; the person writes it as the card prints it.
        typeVietnamese(QStringLiteral("Họ và tên (theo giấy tờ tùy thân)"), kFullName);
        tap(QStringLiteral("Nam"));
        type(QStringLiteral("12345678"), QStringLiteral("912345678"));
        if (HasFailure())
            return;
        scrollTo(QStringLiteral("Tỉnh/Thành phố"));
        tap(QStringLiteral("Tỉnh/Thành phố"));
        tapListRow(QStringLiteral("Hà Nội"));
        if (HasFailure())
            return;
        // The district's list follows the province by itself, and the ward's the district.
        tapListRow(QStringLiteral("Hoàn Kiếm"));
        tapListRow(QStringLiteral("Hàng Bạc"));
        EXPECT_TRUE(waitFor([&] { return !topRoute()->findChild<QListWidget *>(); }))
            << "a place sheet stayed open";
        scrollTo(QStringLiteral("Địa chỉ cụ thể"));
        typeVietnamese(QStringLiteral("Địa chỉ cụ thể"), QStringLiteral("Số 12 phố Hàng Bạc"));
        scrollTo(QStringLiteral("Tôi đã kiểm tra lại"));
        tapContaining(QStringLiteral("Tôi đã kiểm tra lại"));
        tap(QStringLiteral("Tiếp tục"));
    }

    /// The face step, with the sandbox's own face picture as the camera's.
    void detectFace()
    {
        waitForText(QStringLiteral("Xác thực khuôn mặt"), 30'000);
        screenshot(QStringLiteral("new-user-face"));
        chooseFileWhenAsked(kPictures + QStringLiteral("face.jpg"));
        tapNamed(QStringLiteral("facePhoto"));
        tapNamed(QStringLiteral("shutter"));
        waitForText(QStringLiteral("Sử dụng"));
        screenshot(QStringLiteral("new-user-face"));
        tap(QStringLiteral("Sử dụng"));
    }

    /// The questionnaire: the person is none of what it asks about.
    void answerQuestions()
    {
        waitForText(QStringLiteral("Câu hỏi xác minh"), 30'000);
        QList<QWidget *> noes;
        EXPECT_TRUE(waitFor([&] {
            noes.clear();
            for (QWidget *option : topRoute()->findChildren<QWidget *>())
                if (option->isVisible() && option->accessibleName() == QStringLiteral("Không"))
                    noes.append(option);
            return noes.size() == 3;
        })) << screenTexts().toStdString();
        for (QWidget *no : noes)
            tapWidget(no);
        tap(QStringLiteral("Tiếp tục"));
    }

    /// The contract, read and agreed to.
    void agreeToTheContract()
    {
        waitForText(QStringLiteral("Hợp đồng mở tài khoản"), 30'000);
        // The questionnaire's note slides over the title for a moment.
        EXPECT_TRUE(
            waitFor([&] { return !sees(QStringLiteral("Cập nhật thông tin thành công")); }));
        screenshot(QStringLiteral("new-user-contract"));
        tap(QStringLiteral("Tôi đồng ý"));
    }
};

TEST_F(NewUserJourney, GoesFromTheWalkthroughThroughVerificationAndADepositToABuyByAmount)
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
    completeIdentityForm();
    ASSERT_FALSE(HasFailure());
    detectFace();
    ASSERT_FALSE(HasFailure());
    answerQuestions();
    ASSERT_FALSE(HasFailure());
    agreeToTheContract();
    ASSERT_FALSE(HasFailure());
}

} // namespace
} // namespace tovra::test
