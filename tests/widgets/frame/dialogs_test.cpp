/*
 * Opens dialogs through the navigation service and checks their texts, their buttons and the
 * result each way of closing gives. The show calls for confirm dialogs and dialog pages return a
 * task that is kept while the test clicks, and is run to its end only after the route has gone.
 * The fixture switches animations off, so the route count can be read directly after a click. The
 * picker test stands apart without that fixture and has to put the language back itself.
 */
#include "frame_fixture.h"

#include "core/i18n.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/dialogs/simple_alert_dialog.h"
#include "widgets/sheets/ios_date_picker.h"
#include "widgets/sheets/ios_time_picker.h"

#include "support/run_task.h"
#include "support/shown_language.h"

#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tovra {

using DialogsTest = test::FrameFixture;

TEST(PickerSheets, SpeakTheChosenLanguage)
{
    const QDateTime noon(QDate(1995, 8, 20), QTime(12, 0));
    // The pickers are passed as functions that build them, so construction can happen after a
    // language is loaded.
    test::expectBothLanguages({
        {"date picker",
         [&] {
             return std::make_unique<IosDatePicker>(noon, std::nullopt, std::nullopt,
                                                    [](QDateTime) {});
         }},
        {"time picker", [&] { return std::make_unique<IosTimePicker>(noon, noon, [](QTime) {}); }},
    });
    // "Xong" holds no letter only Vietnamese writes, so the buttons are read apart.
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    // Built after the switch to English, because what is compared is the text a picker has from
    // its construction.
    const IosDatePicker date(noon, std::nullopt, std::nullopt, [](QDateTime) {});
    const IosTimePicker time(noon, noon, [](QTime) {});
    EXPECT_EQ(date.doneButton()->text(), QStringLiteral("Done"));
    EXPECT_EQ(time.doneButton()->text(), QStringLiteral("Done"));
    // The loaded language is shared by the whole process and would otherwise carry over into later
    // tests.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
}

TEST_F(DialogsTest, ConfirmDialogWithoutTitlesShowsYesAndNoCancelFirst)
{
    auto task = m_nav->showConfirmDialog(QStringLiteral("Xóa danh sách?"));
    auto *dialog = top<ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    // Guards the next two checks: if the lookup merely echoed its key, button and expectation
    // would agree without any translation being present.
    EXPECT_NE(i18n(QStringLiteral("yes")), QStringLiteral("yes"));
    EXPECT_EQ(dialog->confirmButton()->text(), i18n(QStringLiteral("yes")));
    EXPECT_EQ(dialog->cancelButton()->text(), i18n(QStringLiteral("no")));
    EXPECT_LT(dialog->cancelButton()->geometry().x(), dialog->confirmButton()->geometry().x());
    dialog->cancelButton()->click();
    EXPECT_EQ(m_nav->routeCount(), 0);
    // The dialog is already closed, so this only lets the task finish before the fixture destroys
    // the service.
    test::runTask(std::move(task));
}

TEST_F(DialogsTest, ConfirmDialogResolvesByItsButtonsAndAnOutsideTap)
{
    enum class Close { Confirm, Cancel, Outside };
    struct Case
    {
        Close close;
        bool expected;
    };
    // Each pass opens a new dialog on the same service, so a pass must leave no route behind. An
    // outside tap counts as a refusal, the same as cancel.
    for (const Case c :
         {Case{Close::Confirm, true}, Case{Close::Cancel, false}, Case{Close::Outside, false}}) {
        auto task = m_nav->showConfirmDialog(QStringLiteral("Q"), QStringLiteral("D"),
                                             QStringLiteral("Đồng ý"), QStringLiteral("Hủy"));
        auto *dialog = top<ConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Đồng ý"));
        if (c.close == Close::Confirm)
            dialog->confirmButton()->click();
        else if (c.close == Close::Cancel)
            dialog->cancelButton()->click();
        else
            tapOutside();
        // Checked before the task runs: the route goes with the click itself, not when somebody
        // collects the answer.
        EXPECT_EQ(m_nav->routeCount(), 0);
        EXPECT_EQ(test::runTask(std::move(task)), c.expected);
    }
}

TEST_F(DialogsTest, ImageModalDialogWithoutCancelTitleShowsOneFullWidthButton)
{
    int confirmed = 0;
    ImageModalDialog::Args args;
    // No cancel title is set, which is what leaves out the second button even with a horizontal
    // axis.
    args.axis = Qt::Horizontal;
    args.title = QStringLiteral("Chúc mừng");
    args.description = QStringLiteral("Bạn đã hoàn thành");
    args.confirmTitle = QStringLiteral("Tiếp tục");
    args.onConfirm = [&] { ++confirmed; };
    auto *dialog = new ImageModalDialog(args, m_host.get());
    auto task = m_nav->showDialogPage(dialog);
    EXPECT_EQ(dialog->cancelButton(), nullptr);
    EXPECT_EQ(dialog->picture(), nullptr); // empty svgPath and no imagePath: starts with the title
    // The layout sizes the button only when pending events are handled; the widths below would be
    // premature without this.
    test::drainEvents();
    // The room for a button is the contents width less both side margins: with 300 and margins of
    // 20, for example, it would be 260.
    const int inner = dialog->contentsRect().width() - dialog->layout()->contentsMargins().left() -
                      dialog->layout()->contentsMargins().right();
    EXPECT_EQ(dialog->confirmButton()->width(), inner);
    dialog->confirmButton()->click();
    EXPECT_EQ(confirmed, 1);
    // The callback and the task result both report the confirmation; one does not replace the
    // other.
    EXPECT_TRUE(test::runTask(std::move(task)));
}

TEST_F(DialogsTest, ShowDialogPageClosedOutsideGivesFalseAndRejectsOtherValues)
{
    auto closed = m_nav->showDialogPage(new QWidget);
    tapOutside();
    EXPECT_FALSE(test::runTask(std::move(closed)));

    auto typed = m_nav->showDialogPage(new QWidget);
    // Popping with a string is accepted. The mismatch with the expected truth value comes out only
    // when the task is run, so the throw is expected there and not here.
    m_nav->pop(QStringLiteral("not a truth value"));
    EXPECT_THROW(test::runTask(std::move(typed)), RouteResultTypeError);
}

TEST_F(DialogsTest, SimpleAlertDialogStaysOpenWhenItsActionDoesNotCloseIt)
{
    int pressed = 0;
    m_nav->showSimpleAlertDialog(QStringLiteral("Sinh trắc học"), QStringLiteral("Bật Face ID"),
                                 QStringLiteral("Đóng"), [&] { ++pressed; });
    auto *dialog = top<SimpleAlertDialog>();
    ASSERT_NE(dialog, nullptr);
    // The given action only counts and closes nothing, so the route must still be there: this
    // dialog leaves closing to its caller.
    dialog->button()->click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(m_nav->routeCount(), 1);
    tapOutside(); // the barrier does not dismiss it either
    EXPECT_EQ(m_nav->routeCount(), 1);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DialogsTest, ExceptionDialogCloseIconNeverRunsOnPressedAndTheMainButtonRunsItOnce)
{
    int pressed = 0;
    // Starts at -1, a count no service can have, so a callback that never ran is not mistaken for
    // one that ran with no routes open.
    int routesWhenPressed = -1;
    const auto onPressed = [&] {
        ++pressed;
        routesWhenPressed = m_nav->routeCount();
    };
    // Title and button text are left out, so the dialog falls back to its translated defaults,
    // while the description is shown as given.
    m_nav->showExceptionDialog(QStringLiteral("Số dư không đủ"), std::nullopt, std::nullopt,
                               onPressed);
    auto *dialog = top<ExceptionDailog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), i18n(QStringLiteral("error title")));
    EXPECT_EQ(dialog->descriptionText(), QStringLiteral("Số dư không đủ"));
    EXPECT_EQ(dialog->mainButton()->text(), i18n(QStringLiteral("ok")));
    // Closing by the icon is not an agreement, so the callback stays unused and the count is still
    // 0 for the second dialog.
    dialog->closeButton()->click();
    EXPECT_EQ(m_nav->routeCount(), 0);
    EXPECT_EQ(pressed, 0);

    m_nav->showExceptionDialog(QStringLiteral("boom"), QStringLiteral("Lỗi"),
                               QStringLiteral("Thử lại"), onPressed);
    // The pointer is fetched again because the first dialog's route has been removed.
    dialog = top<ExceptionDailog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), QStringLiteral("Lỗi"));
    EXPECT_EQ(dialog->mainButton()->text(), QStringLiteral("Thử lại"));
    dialog->mainButton()->click();
    EXPECT_EQ(pressed, 1);
    // A value of 1 would mean the callback ran with the dialog still open, where a route it opened
    // would land on top of the dialog.
    EXPECT_EQ(routesWhenPressed, 0); // after the dialog closed
}

} // namespace tovra
