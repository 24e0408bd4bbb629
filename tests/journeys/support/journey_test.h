#pragma once

#include "app/main_window.h"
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
    // does not come, and checks the screen before and after.
    void tap(const QString &text, int timeoutMs = 15'000);
    void tapContaining(const QString &part, int timeoutMs = 15'000);
    void tapWidget(QWidget *widget);
    /// Taps the widget named `name` (a control that shows no text, such as an icon).
    void tapNamed(const QString &name, int timeoutMs = 15'000);
    /// Taps the tab reading `label` on a visible tab bar.
    void tapTab(const QString &label, int timeoutMs = 15'000);
    /// Taps just left of the text holding `part`, where a check box beside its label sits.
    void tapCheckBoxBeside(const QString &part);
    /// Clicks into the field labelled `label` and types `text` after what it holds.
    void type(const QString &label, const QString &text);
    /// Types `text` into whatever has the keyboard focus.
    void typeIntoFocus(const QString &text);
    void pressKey(Qt::Key key);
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
    void scrollIntoView(QWidget *widget);
    void reportFailure(const std::string &what) const;

    std::unique_ptr<JourneySandbox> m_sandbox;
    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<ShiftedClock> m_machineClock;
    std::unique_ptr<MainWindow> m_window;
    QSet<QString> m_translationKeys;
    QList<QRegularExpression> m_allowedErrors;
    QStringList m_filesToChoose;
    QPointer<QTimer> m_fileChooser;
    qsizetype m_logChecked = 0;
    bool m_errorDialogExpected = false;
};

} // namespace tovra::test
