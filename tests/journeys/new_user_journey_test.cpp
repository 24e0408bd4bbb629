#include "journey_test.h"
#include "trading_steps.h"

#include "shared/text/text_helper.h"
#include "widgets/inputs/boxed_code_field.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tovra::test {
namespace {

const QString kEmail = QStringLiteral("an.nguyen.journey@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
// A first deposit of a realistic size.
constexpr qint64 kDeposit = 200'020'821;
// The name the sandbox's card prints.
const QString kFullName = QStringLiteral("Nguyễn Văn Demo");
// The card pictures the sandbox ships: the ones a new user picks to verify with.
const QString kPictures =
    QStringLiteral(TOVRA_SANDBOX_PICTURES "/demo0000000000000000000001/ekyc/");

class NewUserJourney : public JourneyTest
{
protected:
    // In a morning session, so that a buy at the market price fills while the simulator moves
    // prices, whatever the hour.
    [[nodiscard]] std::optional<qint64> sandboxClockStartMs() const override
    {
        return nextTradingMorningMs();
    }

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
        tapWidget(edit);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_EQ(focused, edit) << "the field \"" << label.toStdString() << "\" took no focus";
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Backspace);
        for (const QString &word : text.split(QLatin1Char(' '))) {
            QInputMethodEvent commit;
            commit.setCommitString(edit->text().isEmpty() ? word : QLatin1Char(' ') + word);
            QApplication::sendEvent(focused, &commit);
        }
        idle(20);
        checkScreen("after typing");
    }

    /// The first deposit, from the buy form's own link: the form shows the cash once it is there.
    void depositFromTheBuyForm()
    {
        waitForText(QStringLiteral("0đ khả dụng"), 30'000);
        tap(QStringLiteral("Nạp tiền"));
        type(QStringLiteral("0đ"), QString::number(kDeposit));
        tap(QStringLiteral("Tiếp tục"));
        waitForText(QStringLiteral("Miễn phí"));
        tap(QStringLiteral("Xác nhận"));
        waitForText(QStringLiteral("Mã nạp tiền"), 30'000);
        waitForText(text_helper::formatDong(kDeposit));
        screenshot(QStringLiteral("new-user-deposit"));
        tap(QStringLiteral("Đóng"));
        // The transfer arrives a minute later; the person watches the cash at hand.
        waitForText(text_helper::formatDong(kDeposit) + QStringLiteral(" khả dụng"), 150'000);
    }

    /// A buy of FPT for 1.000.000đ, the gift's way: the amount from a chip, confirmed with the
    /// mailed code while the market moves; the books then hold exactly what was confirmed.
    void buyForAMillion()
    {
        tap(QStringLiteral("1.000.000"));
        EXPECT_TRUE(waitFor([&] {
            return valueBeside(QStringLiteral("Số cổ phiếu dự kiến")) != QStringLiteral("0,0");
        })) << screenTexts().toStdString();
        tapNamed(QStringLiteral("tradeAction"));
        waitForText(QStringLiteral("Tóm tắt giao dịch"));
        screenshot(QStringLiteral("new-user-buy-confirm"));
        const int mails = int(sandbox().mailsTo(kEmail).size());
        // What the person agrees to, read as they tap: prices move under the screen until then.
        EXPECT_EQ(valueBeside(QStringLiteral("Giá trị giao dịch dự kiến")),
                  QStringLiteral("1.000.000"));
        const QString confirmedShares = valueBeside(QStringLiteral("Số cổ phiếu"));
        tap(QStringLiteral("Mua FPT"));
        waitForText(QStringLiteral("Xác thực giao dịch"));
        const QString code = sandbox().waitForNewCode(kEmail, mails);
        ASSERT_EQ(code.size(), 6) << "no code in the mailbox";
        tapWidget(findControl<BoxedCodeField>());
        typeIntoFocus(code);
        tap(QStringLiteral("Xác nhận"));
        // The feedback center asks once after an order.
        waitForText(QStringLiteral("Mức độ hài lòng về Tovra"), 30'000);
        tap(QStringLiteral("Quay lại"));
        waitForText(QStringLiteral("Khớp lệnh thành công"));
        screenshot(QStringLiteral("new-user-bought"));
        checkTheBooks(confirmedShares);
    }

    /// The invitation to learn that greets a new user's first home.
    void closeTheLearningInvitation()
    {
        QWidget *close = nullptr;
        if (waitFor(
                [&] {
                    close = window().findChild<QWidget *>(QStringLiteral("firstTimeClose"));
                    return close && close->isVisible();
                },
                15'000))
            tapWidget(close);
        EXPECT_TRUE(waitFor([&] { return !sees(QStringLiteral("HỌC ĐẦU TƯ MIỄN PHÍ")); }));
    }

    /// Pulls the home down with the wheel until it reloads, as a person refreshes a page.
    void pullTheHomeDown()
    {
        QWidget *total = findText(QStringLiteral("Tổng tài sản"));
        ASSERT_NE(total, nullptr) << screenTexts().toStdString();
        QAbstractScrollArea *area = nullptr;
        for (QWidget *up = total->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QAbstractScrollArea *>(up);
        ASSERT_NE(area, nullptr);
        QWidget *viewport = area->viewport();
        const QPointF at = QRectF(viewport->rect()).center();
        for (int notch = 0; notch < 4; ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            idle(50);
        }
    }

    /// The figure on the right of the label reading `label`, on the same row.
    [[nodiscard]] QString valueBeside(const QString &label) const
    {
        QWidget *caption = findText(label);
        if (!caption)
            return {};
        const QPoint at = caption->mapTo(&window(), caption->rect().center());
        for (const QLabel *cell : topRoute()->findChildren<QLabel *>()) {
            const QPoint centre = cell->mapTo(&window(), cell->rect().center());
            if (cell != caption && cell->isVisible() && centre.x() > at.x() &&
                std::abs(centre.y() - at.y()) < caption->height() / 2)
                return cell->text();
        }
        return {};
    }

    /// The sandbox's books hold the one buy the person confirmed: the shares the screen named,
    /// filled at a market price, the cash it cost gone from the deposit and nothing more.
    void checkTheBooks(const QString &confirmedShares)
    {
        const auto books = [&](const char *path) {
            return sandbox().backendData(kEmail, kPassword, QString::fromLatin1(path));
        };
        const auto orders = books("stock-orders?page=1&limit=10");
        ASSERT_EQ(orders["total"], 1) << orders.dump();
        const auto &order = orders["items"][0];
        EXPECT_EQ(order["stock_symbol"], "FPT");
        EXPECT_EQ(order["order_type"], "MO");
        EXPECT_EQ(order["order_buy_sell"], "Buy");
        EXPECT_EQ(order["order_unit"], "Dollars");
        EXPECT_EQ(order["status"], "Filled");
        const double shares = order["filled_quantity"].get<double>();
        // Shown the Vietnamese way: "8,389" is eight shares and a fraction.
        const double shown = QString(confirmedShares)
                                 .remove(QLatin1Char('.'))
                                 .replace(QLatin1Char(','), QLatin1Char('.'))
                                 .toDouble();
        // A buy by amount names its shares as an estimate: the order follows the price until it
        // is sent, so a tick while the code is typed moves them by as much as the price moved.
        EXPECT_NEAR(shares, shown, shown * 0.01)
            << confirmedShares.toStdString() << " " << order.dump();
        EXPECT_NEAR(order["notional_value"].get<double>(),
                    shares * order["quoted_price"].get<double>(),
                    order["quoted_price"].get<double>() * 0.001)
            << "the shares filled are not the amount at the price filled";
        const qint64 cost = order["total_value"].get<qint64>();
        EXPECT_GT(cost, 0);
        // A market order fills at the price of the moment it reaches the market: the cost stays
        // near the amount chosen.
        EXPECT_NEAR(double(cost), 1'000'000.0, 20'000.0) << "far from the amount the person chose";
        EXPECT_EQ(books("balances")["amount"].get<qint64>(), kDeposit - cost);
        const auto holdings = books("portfolios");
        ASSERT_EQ(holdings.size(), 1u) << holdings.dump();
        EXPECT_EQ(holdings[0]["stock_symbol"], "FPT");
        EXPECT_DOUBLE_EQ(holdings[0]["quantity"].get<double>(), shares);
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
        tapAt(list->viewport(), list->visualItemRect(row).center());
    }

    /// The identity form: what the card did not say, the contact phone and address, then confirmed.
    void completeIdentityForm()
    {
        // The person writes the name as the card prints it, over what the reader made of it.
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
        screenshot(QStringLiteral("new-user-identity"));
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
        // A desktop's window manager hands the keyboard back to the window once the file dialog
        // is gone; the offscreen platform leaves no window active.
        window().activateWindow();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window(); }));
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
        screenshot(QStringLiteral("new-user-questions"));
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
    // Verified, or about to be as the sandbox decides: the gift, and the way to a first trade.
    waitForTextContaining(QStringLiteral("Bạn được tặng 20.000đ"), 30'000);
    tap(QStringLiteral("Tiếp tục"));
    waitForText(QStringLiteral("VN30 (30)"), 30'000);
    tap(QStringLiteral("FPT"));
    tap(QStringLiteral("Mua"), 30'000);
    depositFromTheBuyForm();
    ASSERT_FALSE(HasFailure());
    buyForAMillion();
    ASSERT_FALSE(HasFailure());
    // The first trade done, the home greets an investor: the checklist has gone.
    tap(QStringLiteral("Trang Chủ"));
    closeTheLearningInvitation();
    waitForText(QStringLiteral("Tổng tài sản"), 30'000);
    // The home's tour greets the new investor; it is gone through first.
    walkTourIfShown(3'000);
    EXPECT_FALSE(sees(QStringLiteral("Bắt đầu với Tovra")));
    EXPECT_TRUE(waitFor([&] {
        return navigation().routeCount() == 1 && topPageName() == QStringLiteral("main_tab_bar");
    })) << screenTexts().toStdString();
    screenshot(QStringLiteral("new-user-home"));
    const auto user = sandbox().backendData(kEmail, kPassword, QStringLiteral("ekyc/v2/user/info"));
    EXPECT_EQ(user["first_time_step"], "done") << user.dump();
    EXPECT_TRUE(user["ekyc_status"] == "complete" || user["ekyc_status"] == "pending")
        << user.dump();

    // The review has ended meanwhile: the person refreshes the home and sees the account verified.
    pullTheHomeDown();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Tài khoản"));
    waitForTextContaining(QStringLiteral("Đã xác thực"), 30'000);
    // The investor goes on: a part of the first shares sold, an order rested and cancelled, the
    // own bank account added, a withdrawal to it, and out.
    TradingSteps steps(*this, {kEmail, kPassword});
    steps.sellPartOfHolding(QStringLiteral("FPT"));
    ASSERT_FALSE(HasFailure());
    steps.restAndCancelLimitOrder(QStringLiteral("FPT"));
    ASSERT_FALSE(HasFailure());
    const qint64 account = steps.addBankAccountFromAccountTab(QStringLiteral("190348127765"));
    ASSERT_FALSE(HasFailure());
    steps.withdrawWithEmailCode(account, 5'000'000);
    ASSERT_FALSE(HasFailure());
    steps.logOut();
}

} // namespace
} // namespace tovra::test
