/*
 * Builds the TOTP dialogs and pages as real widgets and checks their texts, clicks, keyboard input
 * and timing. PageRig supplies a real service over in-memory storage together with recording
 * navigation, and the pages get notifiers built on it. Tests reach a page either through its model
 * or through simulated input, then read the labels, the service and the recorded calls. Along the
 * way totpShot() can save pictures, which changes nothing in what is checked.
 */
#include "totp_fakes.h"

#include "features/totp/data/totp_service_impl.h"
#include "features/totp/ui/dialog/totp_dialog.h"
#include "features/totp/ui/dialog/totp_dialogs.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "features/totp/ui/notifier/totp_notifier.h"
#include "features/totp/ui/notifier/totp_success_notifier.h"
#include "features/totp/ui/screen/totp_code_page.h"
#include "features/totp/ui/screen/totp_confirm_page.h"
#include "features/totp/ui/screen/totp_manage_screen.h"
#include "features/totp/ui/screen/totp_rules_page.h"
#include "features/totp/ui/screen/totp_screen.h"
#include "features/totp/ui/screen/totp_setting_page.h"
#include "features/totp/ui/screen/totp_setting_success.h"
#include "features/totp/ui/screen/totp_tutorial_screen.h"
#include "features/totp/ui/widget/otp_method_bottom_sheet.h"
#include "platform/downloads/document_downloads.h"
#include "shared/config/config.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"
#include "widgets/documents/pdf_pane.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::totp {
namespace {

// Pictures of the pages go to TOVRA_SCREENSHOT_DIR when it is set.
void totpShot(QWidget &widget, const char *name, QSize size = {390, 720})
{
    const QString folder = qEnvironmentVariable("TOVRA_SCREENSHOT_DIR");
    // Without the folder the widget is neither resized nor shown here, so no check may count on
    // that having happened.
    if (folder.isEmpty())
        return;
    widget.resize(size);
    widget.show();
    // Pending layout and paint events run before the grab, so the picture has the new size.
    tovra::test::drainEvents();
    widget.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) +
                       QStringLiteral(".png"));
}

struct PageRig
{
    std::shared_ptr<test::MemoryTotpStorage> storage = std::make_shared<test::MemoryTotpStorage>();
    // The empty callbacks stand for parts of the environment that these tests do without.
    TotpServiceImpl service{
        storage, std::make_shared<test::FixedCheckRegistration>(),
        TotpServiceEnvironment{
            .currentUserId = [] { return std::optional<QString>(QStringLiteral("u")); },
            .deviceId = {},
            .isEkycComplete = {},
            .showError = {}}};
    // Declared before the navigator that keeps a reference to it.
    test::RecordingNavigation navigation;
    std::shared_ptr<test::RecordingNavigator> navigator =
        std::make_shared<test::RecordingNavigator>(navigation);

    PageRig() { tovra::test::runTask(service.init()); }
};

// Finds a button by its exact text and returns the first match, or null if there is none. The
// button still belongs to its dialog.
QAbstractButton *totpButton(QWidget &root, const QString &text)
{
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

TEST(TotpDialogs, TextsAndActions)
{
    PageRig rig;
    struct Case
    {
        const char *name;
        // An unowned pointer: all four dialogs are built with the table, and the loop takes each
        // one over as it reaches it.
        QWidget *dialog;
        QString title;
        QString primary;
        QString secondary;
        QStringList primaryCalls;
    };
    // In "forgot" the roles are turned round: the primary button only closes the dialog, and the
    // secondary one does the resetting. Its list of primary calls is therefore empty.
    const QList<Case> cases = {
        {"block",
         makeOtpBlock(rig.navigator, rig.service),
         "Nhập sai mật khẩu Smart OTP",
         "Thiết lập ngay",
         "Để sau",
         {"toBackHome", "start"}},
        {"another",
         makeTotpAnotherRegister(rig.navigator, rig.service),
         "Tài khoản đã kích hoạt Smart OTP",
         "Đồng ý",
         "Không",
         {"toBackHome", "start"}},
        {"not set",
         makeTotpNotSetting(rig.navigator),
         "Chưa cài đặt Smart OTP",
         "Cài đặt ngay",
         "Đã hiểu",
         {"start"}},
        {"forgot",
         makeForgotPinCode(rig.navigator, rig.service),
         "Quên mật khẩu Smart OTP",
         "Không",
         "Tiếp tục",
         {}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> owner(c.dialog);
        // The cast is unchecked and relies on the four factories returning a TotpDialog behind the
        // QWidget pointer.
        auto *dialog = static_cast<TotpDialog *>(c.dialog);
        EXPECT_EQ(dialog->args().title, c.title) << c.name;
        totpShot(*dialog,
                 QByteArray(QByteArray("totp_dialog_") + c.name).replace(' ', '_').constData(),
                 {340, 460});
        // Starting from block makes the later register_ status a result of the click. The lists
        // are cleared because the cases share one rig.
        rig.service.setStatus(SmartOtpStatus::block);
        rig.navigator->calls.clear();
        rig.navigation.calls.clear();
        ASSERT_TRUE(totpButton(*dialog, c.primary)) << c.name;
        totpButton(*dialog, c.primary)->click();
        EXPECT_EQ(rig.navigation.calls, QStringList{"pop"}) << c.name;
        EXPECT_EQ(rig.navigator->calls, c.primaryCalls) << c.name;
        // Dialogs that lead home before starting again also clear the way for enrolment by setting
        // the status. The others leave it alone, so it is not checked for them.
        if (!c.primaryCalls.isEmpty() && c.primaryCalls.first() == QStringLiteral("toBackHome")) {
            EXPECT_EQ(rig.service.status(), SmartOtpStatus::register_) << c.name;
        }
        ASSERT_TRUE(totpButton(*dialog, c.secondary)) << c.name;
    }
    // "Tiếp tục" removes the device's secret and PIN before enrolment starts again.
    rig.service.totpSetupSuccess(QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"));
    // A complete enrolment is set up first, so that the empty secret and hash below prove a
    // removal.
    rig.service.saveHashPin(
        tovra::test::runTask(rig.service.hashPinCode(QStringLiteral("123123"))));
    rig.service.setStatus(SmartOtpStatus::completed);
    // The loop has already destroyed its own "forgot" dialog, so a new one is needed.
    std::unique_ptr<QWidget> forgot(makeForgotPinCode(rig.navigator, rig.service));
    rig.navigator->calls.clear();
    totpButton(*forgot, QStringLiteral("Tiếp tục"))->click();
    EXPECT_FALSE(rig.service.secretKey());
    EXPECT_FALSE(rig.service.pinHash());
    EXPECT_EQ(rig.service.status(), SmartOtpStatus::register_);
    // Home comes first, then enrolment, so the new flow doesn't open on top of the old pages.
    EXPECT_EQ(rig.navigator->calls, (QStringList{"toBackHome", "start"}));
}

TEST(TotpPages, PinPagesShowTheirTexts)
{
    PageRig rig;
    // The same page serves two purposes; only the ordinary check offers "forgot PIN", and a PIN
    // change leaves the button out.
    for (const bool change : {false, true}) {
        TotpConfirmPage page(
            {std::nullopt, change},
            std::make_unique<TotpSuccessNotifier>(rig.navigator, rig.service,
                                                  std::make_shared<test::ScriptedVerifyPin>(),
                                                  std::make_shared<test::CountingBlock>()),
            {}, {});
        EXPECT_EQ(page.findChild<QPushButton *>(QStringLiteral("totpForgotPin")) != nullptr,
                  !change);
        page.model().setPinText(QStringLiteral("000000"));
        tovra::test::runTask(page.model().validPinCode(std::nullopt, change));
        EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("totpConfirmError"))->text(),
                  QStringLiteral("Mật khẩu không đúng, vui lòng nhập lại. Bạn còn 4 lần nhập"));
        if (!change)
            totpShot(page, "totp_confirm_wrong_pin");
        // Both rounds share the service, where the wrong PIN lowered the count to 3. Without this
        // the second page would show 3 tries left instead of 4.
        rig.service.setRemainingAttempts(4);
    }
    // The empty e-mail source is enough, since the test stops at the confirm step, before an
    // address is needed.
    TotpSettingPage setting(
        false,
        std::make_unique<TotpNotifier>(rig.navigator, rig.service, TotpNotifier::EmailSource{}),
        {});
    EXPECT_EQ(setting.headingText(), QStringLiteral("Đặt mật khẩu gồm 6 chữ số"));
    setting.model().setPinText(QStringLiteral("123456"));
    // The first confirm() only moves to the second step, and the heading follows the model without
    // the page being rebuilt.
    tovra::test::runTask(setting.model().confirm(false));
    EXPECT_EQ(setting.headingText(), QStringLiteral("Xác nhận lại mật khẩu"));
    totpShot(setting, "totp_setting_confirm_step");

    TotpScreen intro({}, {}, {});
    totpShot(intro, "totp_intro");
    TotpManageScreen manage({}, {}, {});
    totpShot(manage, "totp_manage");
    TotpSettingSuccess success(false, {}, {}, {});
    EXPECT_EQ(success.findChild<QLabel *>(QStringLiteral("totpSuccessTitle"))->text(),
              QStringLiteral("Đăng ký thành công"));
    totpShot(success, "totp_success");

    int closed = 0;
    TotpTutorialScreen tutorial([&closed] { ++closed; });
    tutorial.resize(390, 720);
    // The first click lies outside the close button and must do nothing; a total of 1 shows that
    // only the second one counted.
    QTest::mouseClick(&tutorial, Qt::LeftButton, {}, QPoint(10, 700));
    QTest::mouseClick(&tutorial, Qt::LeftButton, {}, tutorial.closeButtonRect().center());
    EXPECT_EQ(closed, 1);
    totpShot(tutorial, "totp_tutorial");
}

TEST(TotpPages, PinStepRunsOn150MsAfterTheSixthDigit)
{
    using namespace std::chrono_literals;
    // Made before the page, so the page's delay runs on this clock and no real time passes.
    tovra::test::FakeClock clock;
    PageRig rig;
    TotpSettingPage page(
        false,
        std::make_unique<TotpNotifier>(rig.navigator, rig.service, TotpNotifier::EmailSource{}),
        {});
    auto *field = page.findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);

    QTest::keyClicks(field, QStringLiteral("12345"));
    // A full second is well over the 150 ms delay, so the model's unchanged step is due to the
    // missing digit and not to waiting.
    clock.advance(1000ms);
    EXPECT_FALSE(page.model().isConfirmStep()) << "five digits take no step";
    QTest::keyClicks(field, QStringLiteral("6"));
    // 149 ms and then 1 ms more pin the delay from both sides: a shorter one fails here, a longer
    // one fails below.
    clock.advance(149ms);
    EXPECT_FALSE(page.model().isConfirmStep()) << "the step waits 150 ms";
    clock.advance(1ms);
    EXPECT_TRUE(page.model().isConfirmStep());
    EXPECT_EQ(page.headingText(), QStringLiteral("Xác nhận lại mật khẩu"));
    // Lets queued events run while the page still exists.
    tovra::test::drainEvents();
}

TEST(TotpPages, ThePinPagesTakeTheKeyboardWhenTheyShow)
{
    PageRig rig;
    // Pushed as routes: built first, shown in a window afterwards.
    QWidget window;
    window.resize(390, 720);
    window.show();
    window.activateWindow();
    // A widget gets keyboard focus only in an active window, so the focus checks would mean
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *setting = new TotpSettingPage(
        false,
        std::make_unique<TotpNotifier>(rig.navigator, rig.service, TotpNotifier::EmailSource{}),
        {});
    auto *confirm = new TotpConfirmPage(
        {std::nullopt, false},
        std::make_unique<TotpSuccessNotifier>(rig.navigator, rig.service,
                                              std::make_shared<test::ScriptedVerifyPin>(),
                                              std::make_shared<test::CountingBlock>()),
        {}, {});
    for (QWidget *page : {static_cast<QWidget *>(setting), static_cast<QWidget *>(confirm)}) {
        // The window becomes the owner and deletes the page. In Qt, setParent() also hides a
        // widget, so show() has to follow.
        page->setParent(&window);
        page->resize(window.size());
        page->show();
        // The test sets no focus itself; whatever the page focused on being shown receives the
        // keys.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << page->metaObject()->className();
        QTest::keyClicks(focused, QStringLiteral("13"));
        auto *field = page->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        // The digits must arrive in the page's own field, which rules out focus left somewhere
        // else in the window.
        EXPECT_EQ(field->text(), QStringLiteral("13")) << page->metaObject()->className();
        // Hidden before the next round, so the first page can't keep the focus while the second
        // one shows.
        page->hide();
    }
}

TEST(TotpPages, ManagementRowsKeepTheirArrowAtTheRightEdge)
{
    int changes = 0;
    TotpManageScreen manage([&changes] { ++changes; }, {}, {});
    // Positions are real only after the page has been shown at a size and its layout events have
    // run.
    manage.resize(390, 720);
    manage.show();
    tovra::test::drainEvents();
    for (const char *name : {"totpChangePin", "totpTerms"}) {
        auto *row = manage.findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        auto *arrow = row->findChild<QLabel *>(QStringLiteral("totpManageArrow"));
        ASSERT_NE(arrow, nullptr) << name;
        // The arrow's position is relative to its row, and QRect::right() is x + width - 1. In a
        // row 350 wide, an arrow at the very edge gives 349, and the check allows one pixel less,
        // 348.
        EXPECT_GE(arrow->geometry().right(), row->width() - 2) << name;
        // The row spans the page between the two horizontal paddings.
        EXPECT_EQ(row->mapTo(&manage, QPoint(0, 0)).x(), int(SizeConfig::horizontalPadding()))
            << name;
    }
    manage.findChild<QPushButton *>(QStringLiteral("totpChangePin"))->click();
    EXPECT_EQ(changes, 1);
}

TEST(TotpPages, TermsComeThroughTheSharedDocumentsNotUnderTheAddressName)
{
    QTemporaryDir data;
    // Downloads go to a temporary folder, so the test leaves no files behind.
    DocumentDownloads::setDataFolder(data.path());
    tovra::test::HttpCaptureServer server;
    // The document is written straight into the server's answer, so the earlier content has to go
    // first.
    server.answer.clear();
    QBuffer buffer(&server.answer);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer, which completes the PDF before the
        // buffer is closed and served.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPoint(100, 100), QStringLiteral("Điều khoản Smart OTP"));
    }
    buffer.close();
    // The query holds a slash on purpose: a file name cut after the last slash would be "def", and
    // one taken after the path would carry the token.
    const QString address = server.baseUrl() + QStringLiteral("terms.pdf?token=abc/def");
    TotpRulesPage page(true, address, {}, {});
    QSignalSpy shown(page.pane(), &PdfPane::documentShown);
    // wait() runs the event loop for up to 5000 ms and returns true only if the signal arrives in
    // that time, so a failed download ends the test here.
    ASSERT_TRUE(shown.wait(5000));
    ASSERT_TRUE(page.pdfPath());
    // The page must use the same local path that the shared downloads work out for this address,
    // so both refer to one file.
    EXPECT_EQ(*page.pdfPath(), DocumentDownloads().localPath(address));
    EXPECT_FALSE(page.pdfPath()->contains(QStringLiteral("token")));
    totpShot(page, "totp_rules");
}

TEST(TotpPages, CodePageShowsTheSplitCodeAndCount)
{
    // 1111111110 is a multiple of 30, so this is second 1 of a window and 29 seconds remain.
    tovra::test::FakeClock clock(1111111111LL * 1000);
    Config::setTimeOffset(0);
    PageRig rig;
    // The secret alone is enough to show a code; no PIN or status is set.
    rig.service.totpSetupSuccess(QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"));
    // The page is given a completion, someone waiting for a token, and the confirm button is
    // expected with it.
    TotpCodePage page({TokenCompletion([](QString) {})},
                      std::make_unique<TotpGenerateNotifier>(
                          rig.navigator, rig.service, std::make_shared<TotpVerifyUseCase>(nullptr)),
                      {});
    EXPECT_EQ(page.codeText(), QStringLiteral("050  471"));
    EXPECT_EQ(page.countText(), QStringLiteral("Mã OTP sẽ tự động cập nhật sau 29 giây"));
    EXPECT_TRUE(page.findChild<QWidget *>(QStringLiteral("totpConfirmTransaction")));
    totpShot(page, "totp_code");
}

TEST(TotpPages, MethodSheetClosesBeforeTheChoice)
{
    QStringList order;
    OtpMethodBottomSheet sheet(
        OtpMethodType::email,
        [&order](OtpMethodType type) { order << QStringLiteral("choice ") + enumText(type); },
        [&order] { order << QStringLiteral("close"); });
    // Email is already the chosen method, so tapping it neither closes the sheet nor reports a
    // choice.
    sheet.tapRow(OtpMethodType::email);
    EXPECT_TRUE(order.isEmpty());
    sheet.tapRow(OtpMethodType::smartOtp);
    // Closing comes first, so whatever the choice opens doesn't appear under a sheet that is still
    // there.
    EXPECT_EQ(order, (QStringList{"close", "choice smartOtp"}));
    totpShot(sheet, "totp_method_sheet", {390, 240});
}

} // namespace
} // namespace tovra::totp
