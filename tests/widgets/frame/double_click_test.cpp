/*
 * Checks that a double click, a late release or a key during a transition does not act twice or
 * reach the page beneath. SetUp puts a full-window button at the bottom that counts what gets
 * through, so a route count of 1 means only that page is left. Most clicks are sent to the native
 * window, so the receiver is whatever lies under the point at that moment. Before a click that
 * must count, settle() waits until the input guard would let a press through.
 */
#include "frame_fixture.h"

#include "support/run_task.h"
#include "support/window_clicks.h"
#include "widgets/controls/guarded_click.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/navigation/input_guard.h"

#include <QCoroSignal>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <stdexcept>

namespace tovra {

namespace {

using test::doubleClickOnWindow;
using test::windowPointOf;

// Sent to the window and not to the widget, so the press takes the same way as a real one and can
// be swallowed or land elsewhere.
void pressAt(const QWidget &widget)
{
    QTest::mousePress(widget.window()->windowHandle(), Qt::LeftButton, {}, windowPointOf(widget));
}

void releaseAt(const QWidget &widget)
{
    QTest::mouseRelease(widget.window()->windowHandle(), Qt::LeftButton, {}, windowPointOf(widget));
}

} // namespace

class DoubleClickTest : public test::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The press helpers need a native window handle, which is there once the window is on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
        // The page beneath fills the window: a click that gets through lands on it.
        RoundedTovraButton::Args args;
        args.title = QStringLiteral("beneath");
        args.onPressed = [this] { ++m_beneath; };
        // The task is kept for the length of the test, since this page stays open until the end.
        m_pending.push_back(m_nav->pushPage(new RoundedTovraButton(args)));
    }
    void TearDown() override
    {
        // The stored tasks go first, while the navigation service that they belong to still
        // exists.
        m_pending.clear();
        FrameFixture::TearDown();
    }

    /// A sheet whose one button closes it.
    QPushButton *openClosingSheet()
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *close = new DialogButton(QStringLiteral("close"), {}, content);
        QObject::connect(close, &QPushButton::clicked, close, [this, close] {
            // Counted before the close, so a second click that reaches the button shows up even
            // though the sheet is on its way out.
            ++m_sheetClicks;
            ModalBarrier::closeEnclosingRoute(close);
        });
        column->addWidget(close);
        m_sheets.push_back(m_nav->showSafeAppBottomSheet(content));
        // A sheet just opened may still have its presses swallowed; returning earlier would make
        // the caller's first click vanish.
        settle(*close);
        return close;
    }

    /// Waits for the window to take a press at `widget` again.
    void settle(const QWidget &widget) const
    {
        // Asks the guard about the widget's centre in global coordinates. On a time-out the
        // assertion leaves only this helper, and the calling test goes on with a recorded failure.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !InputGuard::swallowsPressIn(widget, widget.mapToGlobal(widget.rect().center()));
        }));
    }

    std::vector<QCoro::Task<std::any>> m_pending;
    std::vector<QCoro::Task<>> m_sheets;
    int m_beneath = 0;
    int m_sheetClicks = 0;
};

TEST_F(DoubleClickTest, ARunningActionIgnoresClicksUntilItsTaskEnds)
{
    // Holds the action open: it waits for the time-out, which comes only when a test starts the
    // timer. The running state lasts as long as the checks need, without timing luck.
    QTimer gate;
    gate.setSingleShot(true);
    int runs = 0;
    bool fails = false;
    const ClickAction action = [&]() -> QCoro::Task<> {
        // Counted before the first suspension, so a second start shows at once and not only after
        // the gate opens.
        ++runs;
        auto opened = qCoro(&gate, &QTimer::timeout);
        co_await std::move(opened);
        if (fails)
            throw std::runtime_error("refused");
    };
    // The kit's button and a plain one guarded by the same helper.
    RoundedTovraButton::Args args;
    args.title = QStringLiteral("send");
    args.action = action;
    auto *rounded = new RoundedTovraButton(args);
    auto *plain = new QPushButton(QStringLiteral("send"));
    onGuardedClick(*plain, action);
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(rounded), static_cast<QAbstractButton *>(plain)}) {
        SCOPED_TRACE(button->metaObject()->className());
        // Both buttons share the counter and the action, so it is reset for each.
        runs = 0;
        m_pending.push_back(m_nav->pushPage(button));
        settle(*button);
        doubleClickOnWindow(*button);
        EXPECT_EQ(runs, 1);
        // The action is still waiting at the gate, so the button has to be disabled now; the
        // second click must neither start it again nor fall through to the page beneath.
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(m_beneath, 0);
        gate.start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }));

        // A failed action gives the button back too.
        fails = true;
        // Without this pause the next click could be taken for a part of the double click before
        // it.
        settle(*button);
        QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                          windowPointOf(*button));
        // One run from the double click and one from this click make 2, which also shows that the
        // button was usable again.
        EXPECT_EQ(runs, 2);
        gate.start(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }));
        fails = false;
        // Leaves just the page beneath, so the next button starts from the same stack.
        m_nav->popToRoot();
    }
}

TEST_F(DoubleClickTest, AButtonKeepsItsRunningActionAcrossANewLook)
{
    QTimer gate;
    gate.setSingleShot(true);
    RoundedTovraButton::Args args;
    args.title = QStringLiteral("send");
    args.action = [&]() -> QCoro::Task<> {
        auto opened = qCoro(&gate, &QTimer::timeout);
        co_await std::move(opened);
    };
    auto *button = new RoundedTovraButton(args);
    m_pending.push_back(m_nav->pushPage(button));
    // Starts the action and leaves it waiting at the gate, so the new arguments arrive in the
    // middle of a run.
    button->click();
    // A screen re-rendering its button while the action runs does not enable it early.
    args.title = QStringLiteral("sending");
    button->setArgs(args);
    EXPECT_FALSE(button->isEnabled());
    gate.start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }));
}

TEST_F(DoubleClickTest, AKitButtonTakesADoubleClickAsOneClick)
{
    int clicks = 0;
    RoundedTovraButton::Args args;
    args.title = QStringLiteral("send");
    args.onPressed = [&] { ++clicks; };
    auto *rounded = new RoundedTovraButton(args);
    auto *dialog = new DialogButton(QStringLiteral("send"), {});
    QObject::connect(dialog, &QPushButton::clicked, [&] { ++clicks; });
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(rounded), static_cast<QAbstractButton *>(dialog)}) {
        SCOPED_TRACE(button->metaObject()->className());
        clicks = 0;
        m_pending.push_back(m_nav->pushPage(button));
        // What the platform sends for a double click: press, release, double click, release.
        const QPoint at = button->rect().center();
        // These events go straight to the button, so no window guard can help and the button
        // itself must drop the repeat. By default Qt treats a double click event as another press,
        // which together with the last release would make a second click.
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QTest::mouseDClick(button, Qt::LeftButton, {}, at);
        QTest::mouseRelease(button, Qt::LeftButton, {}, at);
        EXPECT_EQ(clicks, 1);
        m_nav->popToRoot();
    }
}

TEST_F(DoubleClickTest, TheSecondClickOnAClosingSheetReachesNothingBeneath)
{
    // The two settings differ in what lies under the second click: a sheet still moving out, or
    // the page beneath already uncovered.
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        m_nav->setAnimationsEnabled(animated);
        m_sheetClicks = 0;
        QPushButton *close = openClosingSheet();
        doubleClickOnWindow(*close);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_nav->routeCount() == 1; }));
        EXPECT_EQ(m_sheetClicks, 1);
        EXPECT_EQ(m_beneath, 0);
    }
}

TEST_F(DoubleClickTest, APressWhoseSheetClosedBeforeItsReleaseGoesNowhere)
{
    // Beneath, an area that taps on a release alone.
    int taps = 0;
    // Above the bottom page at index 0 this becomes route 1, and the sheet opened next is route 2.
    m_pending.push_back(m_nav->pushPage(new TapArea([&] { ++taps; })));
    QPushButton *close = openClosingSheet();
    pressAt(*close);
    // The sheet goes while the button is held, so the press has lost its target before the release
    // comes.
    m_nav->pop();
    ASSERT_EQ(m_nav->routeCount(), 2);
    // The release comes well after the close, when the area beneath has long been uncovered.
    QTest::qWait(600);
    releaseAt(*m_nav->routeWidget(1));
    EXPECT_EQ(m_sheetClicks, 0);
    EXPECT_EQ(taps, 0);
}

TEST_F(DoubleClickTest, ADialogButtonClosesOnceAndNothingBeneathHearsTheSecondClick)
{
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        m_nav->setAnimationsEnabled(animated);
        auto answer = m_nav->showConfirmDialog(QStringLiteral("sure?"));
        auto *dialog = top<ConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        settle(*dialog->confirmButton());
        doubleClickOnWindow(*dialog->confirmButton());
        // The first click alone settles the answer; the second must neither change it nor count on
        // the page beneath.
        EXPECT_TRUE(test::runTask(std::move(answer)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_nav->routeCount() == 1; }));
        EXPECT_EQ(m_beneath, 0);
    }
}

TEST_F(DoubleClickTest, KeysReachNothingWhileARouteMoves)
{
    // The fixture turned animations off; without a moving sheet there would be no time in which
    // the key has to be ignored.
    m_nav->setAnimationsEnabled(true);
    m_sheets.push_back(m_nav->showSafeAppBottomSheet(new QWidget));
    // Esc while the sheet still slides in closes nothing; once it stands, it closes the sheet.
    QTest::keyClick(m_host.get(), Qt::Key_Escape);
    EXPECT_EQ(m_nav->routeCount(), 2);
    settle(*m_host);
    QTest::keyClick(m_host.get(), Qt::Key_Escape);
    EXPECT_EQ(m_nav->routeCount(), 1);
}

} // namespace tovra
