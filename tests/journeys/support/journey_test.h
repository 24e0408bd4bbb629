#pragma once

#include "app/main_window.h"
#include "journey_hand.h"
#include "journey_sandbox.h"
#include "support/fault_proxy.h"
#include "support/shifted_clock.h"
#include "widgets/navigation/navigation_service.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QTimer;

namespace tovra {
class MyApp;
class NavigationService;
class TovraTabBar;
} // namespace tovra

namespace tovra::test {

class TradingSteps;

/// A journey: the application opened as the program opens it, against a sandbox started as
/// `scripts/run` starts it, in a phone-sized window, driven as a person drives it (by the texts
/// on the screen, with the pointer and the keyboard). After every step it fails on an error
/// line in the log, a refused route argument, an empty navigation stack, an error dialog the
/// step did not expect, a translation key shown as text and a money figure wider than its label.
class JourneyTest : public ::testing::Test
{
    // Steps shared by journeys drive the person's controls as the journey itself does.
    friend class TradingSteps;

protected:
    void SetUp() override;
    void TearDown() override;
    /// Where the sandbox clock starts (milliseconds since the epoch); none: now.
    [[nodiscard]] virtual std::optional<qint64> sandboxClockStartMs() const { return std::nullopt; }
    /// True: the backend's "/api/" requests go through `proxy()` while identity, documents and
    /// storage stay direct.
    [[nodiscard]] virtual bool backendThroughProxy() const { return false; }
    /// Hours the machine's clock (`tovra::clock()`) runs ahead of the sandbox's, behind when
    /// negative; the application corrects it from the sandbox's time server.
    [[nodiscard]] virtual int machineClockOffsetHours() const { return 0; }

    // Where the person is.
    [[nodiscard]] MyApp &app() const;
    [[nodiscard]] NavigationService &navigation() const;
    [[nodiscard]] QWidget &window() const;
    /// The widget of the topmost route: the page, or the dialog or sheet above it.
    [[nodiscard]] QWidget *topRoute() const;
    /// The name of the topmost page route; empty when it has none.
    [[nodiscard]] QString topPageName() const;

    // What the person sees. Texts are matched whole, after trimming, and only where they show.
    /// The visible control or label showing `text`, topmost route first; null when none.
    [[nodiscard]] QWidget *findText(const QString &text) const;
    /// The visible control or label whose text contains `part`.
    [[nodiscard]] QWidget *findTextContaining(const QString &part) const;
    [[nodiscard]] bool sees(const QString &text) const { return findText(text) != nullptr; }
    /// The visible control of kind `W` (a person sees a field, a check box, code boxes) in the
    /// topmost route that has one.
    template<class W> [[nodiscard]] W *findControl() const
    {
        for (int i = navigation().routeCount() - 1; i >= 0; --i) {
            if (QWidget *route = navigation().routeWidget(i)) {
                for (W *control : route->template findChildren<W *>()) {
                    if (control->isVisible() && control->isEnabled())
                        return control;
                }
            }
        }
        return nullptr;
    }
    /// The visible widget named `name` in the topmost route that has one (an icon has no text).
    [[nodiscard]] QWidget *named(const QString &name) const;
    /// Every text the screen shows, topmost route first.
    [[nodiscard]] QStringList visibleTexts() const;
    /// Every text on the screen, one per line, for failure messages.
    [[nodiscard]] QString screenTexts() const;
    /// The visible, enabled field whose placeholder or label above it reads `label`.
    [[nodiscard]] QLineEdit *field(const QString &label) const;
    /// The labels of the visible tab bars, topmost route first: a tab bar draws them itself.
    [[nodiscard]] QStringList tabLabels() const;

    // What the person does. Each waits up to `timeoutMs` for the control, fails the test when it
    // does not come, and checks the screen before and after. The pointer goes to the window where
    // the control is drawn; a tap that something else on top would take fails, naming it.
    void tap(const QString &text, int timeoutMs = 15'000);
    void tapContaining(const QString &part, int timeoutMs = 15'000);
    void tapWidget(QWidget *widget);
    /// Taps `widget` at its own point `at`.
    void tapAt(QWidget *widget, QPoint at);
    /// Two taps 80 ms apart on the control reading `text`.
    void doubleTap(const QString &text, int timeoutMs = 15'000);
    /// Two taps 80 ms apart on `widget` at its own point `at`.
    void doubleTapAt(QWidget *widget, QPoint at);
    /// Presses at `from`, moves to `to` in `steps` moves a frame apart and lets go; points in
    /// the window's coordinates, as its screenshot shows them.
    void drag(QPoint from, QPoint to, int steps = 10);
    /// Presses on `widget` where a tap would land and holds still for `holdMs`: a long press,
    /// the finger still down.
    /// Turns the mouse wheel once, towards the end, over the middle of the window.
    void turnTheWheel();
    /// Turns the mouse wheel over the middle of the window until `part` shows.
    void scrollUntilTextContaining(const QString &part);
    void pressAndHold(QWidget *widget, int holdMs = 700);
    /// With the finger down, slides it to `to`, in the window's coordinates.
    void slideTo(QPoint to, int steps = 10);
    /// Lifts the finger that is down.
    void letGo();
    /// Taps the widget named `name` (a control that shows no text, such as an icon).
    void tapNamed(const QString &name, int timeoutMs = 15'000);
    /// Taps the tab reading `label` on a visible tab bar.
    void tapTab(const QString &label, int timeoutMs = 15'000);
    /// Taps just left of the text holding `part`, where a check box beside its label sits.
    void tapCheckBoxBeside(const QString &part);
    /// Taps into the field labelled `label` and types `text` after what it holds.
    void type(const QString &label, const QString &text);
    /// Taps `field` and types `text` where the keyboard focus then is; fails when the field
    /// did not take it.
    void tapAndType(QWidget *field, const QString &text);
    /// Types `text` into whatever has the keyboard focus.
    void typeIntoFocus(const QString &text);
    void pressKey(Qt::Key key);
    /// Goes through the tour over the screen when one shows within `waitMs`: the button each of
    /// its cards draws, until it ends.
    void walkTourIfShown(int waitMs);
    /// Waits until `text` shows; fails the test with the screen's texts when it does not.
    void waitForText(const QString &text, int timeoutMs = 15'000);
    void waitForTextContaining(const QString &part, int timeoutMs = 15'000);
    /// Lets the application run until `condition` holds; false after the time-out.
    [[nodiscard]] bool waitFor(const std::function<bool()> &condition, int timeoutMs = 15'000);
    /// Lets the application run for `ms`.
    void idle(int ms);

    /// Answers the next file dialog as a person does: types `path` into its name field and
    /// presses Enter. Dialogs run their own event loop, so the answer waits for it beforehand.
    void chooseFileWhenAsked(const QString &path);

    // What the person expects to go wrong.
    /// The next error dialog is expected: waits for it, checks its text contains `part`, and
    /// closes it with its main button.
    void expectErrorDialog(const QString &part);
    /// Error lines matching `pattern` are expected from now on.
    void allowErrorLines(const QString &pattern);

    /// Checks the screen and the log now: everything a step checks after it ends.
    void checkScreen(const char *where);
    /// Saves a picture of the window as `name`.png in the screenshot folder.
    void screenshot(const QString &name);
    /// Saves a picture of the sandbox's mailbox page as a browser window of the phone's size
    /// would show it.
    void screenshotMailbox(const QString &name);

    /// Quits the application and opens it again in this process, over the same data, as a person
    /// who closes and reopens it.
    void restartApplication();

    [[nodiscard]] JourneySandbox &sandbox() const { return *m_sandbox; }
    /// The fault proxy before the backend; only with `backendThroughProxy()`.
    [[nodiscard]] FaultProxy &proxy() const;

private:
    void startApplication();
    void closeApplication();
    [[nodiscard]] QList<QWidget *> visibleTextWidgets() const;
    [[nodiscard]] QList<TovraTabBar *> visibleTabBars() const;
    /// Scrolls `widget` into its scroll areas' view as a person does.
    void scrollIntoView(QWidget *widget);
    /// Scrolls the page holding `widget` just far enough that its point `global` leaves `cover`,
    /// which floats over the page.
    void scrollClear(QWidget *widget, QPoint global, const QWidget *cover);
    /// Taps, or with `twice` double-taps, what `find` gives once it shows, enabled.
    void tapFound(const std::function<QWidget *()> &find, const std::string &what, int timeoutMs,
                  bool twice = false);
    /// What `find` gives once it shows, enabled; null, with the step failed, after the time-out.
    [[nodiscard]] QWidget *waitForControl(const std::function<QWidget *()> &find,
                                          const std::string &what, int timeoutMs);
    /// Where the pointer lands to reach `widget` at its point `at`, once nothing else would take
    /// the press there (what closes or slides away is waited for; with `mayScroll`, a control
    /// under what floats over its page is scrolled clear of it); none, with the step failed, when
    /// something stays on top.
    [[nodiscard]] std::optional<QPoint> pointerFor(QWidget *widget, QPoint at,
                                                   bool mayScroll = false);
    [[nodiscard]] static bool reachesAt(QWidget *widget, QPoint global);
    void reportFailure(const std::string &what) const;

    std::unique_ptr<JourneySandbox> m_sandbox;
    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<ShiftedClock> m_machineClock;
    std::unique_ptr<MainWindow> m_window;
    JourneyHand m_hand;
    QSet<QString> m_translationKeys;
    QList<QRegularExpression> m_allowedErrors;
    QStringList m_filesToChoose;
    QPointer<QTimer> m_fileChooser;
    qsizetype m_logChecked = 0;
    bool m_errorDialogExpected = false;
};

} // namespace tovra::test
