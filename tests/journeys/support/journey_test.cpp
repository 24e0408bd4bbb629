/*
 * Drives the application in this process against a sandbox of its own, with pointer and keys as a
 * person would, and checks the screen around its steps. SetUp starts the sandbox, then passes its
 * ports on through environment variables before the application opens; TearDown takes things down
 * in the reverse order. A typical step finds a widget by the text it shows, waits until it is
 * still and reachable, clicks it through JourneyHand, lets the event loop run and calls
 * checkScreen. Log lines gather in one record for the process, and a test remembers how far it has
 * checked them.
 */
#include "journey_test.h"

#include "app/app_window.h"
#include "app/my_app.h"
#include "platform/net/http_transport.h"
#include "screens/tutorial/hint_popup.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/animation/animated_number_text.h"
#include "widgets/controls/figure_label.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUuid>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace tovra::test {

namespace {

// Before main and anything that reads the time zone: far from Vietnam's, so that a date shown in
// local time instead of Vietnam's is a day off. The sandbox, a child, runs in it too.
const bool kNewYorkTime = [] {
    setenv("TZ", "America/New_York", 1);
    tzset();
    return true;
}();

/// Every line the application logged in this process, and those that are errors.
struct JourneyLog
{
    QStringList lines;
    // Positions in `lines`, in rising order, so that a test can skip those below its own mark.
    QList<qsizetype> errors;
};

// Made on first use and shared by all tests of the process. It is not cleared between them, which
// is why a test keeps an index into it.
JourneyLog &journeyLog()
{
    static JourneyLog log;
    return log;
}

// Judges a line by its severity or by its wording, since a failure may be logged at a mild level.
// "Load failed: timeout" counts, in upper or lower case; "load failed" without the colon does not,
// and "error" counts only as the line's first word.
bool isErrorLine(QtMsgType type, const QString &line)
{
    static const QRegularExpression error(
        QStringLiteral(
            R"(^ERROR\b|\bfailed: |wrong argument for route|\bunhandled\b|\buncaught\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return type == QtCriticalMsg || type == QtFatalMsg || error.match(line).hasMatch();
}

void journeyMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    JourneyLog &log = journeyLog();
    // The size before the append is the index this line is about to get.
    if (isErrorLine(type, message))
        log.errors.append(log.lines.size());
    log.lines.append(message);
    // The handler replaces Qt's own output, so without this variable the lines are kept in memory
    // only and appear in failure reports.
    if (qEnvironmentVariableIsSet("TOVRA_JOURNEY_LOG"))
        fprintf(stderr, "%s\n", qPrintable(message));
}

// Labels may hold markup, which a person does not see: "<b>Mua</b>" reads as "Mua".
QString plainText(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

/// What a person reads on `widget`; empty for a widget that shows no text of its own.
QString shownText(const QWidget *widget)
{
    // The order of the questions matters: the specific kinds come before the general button, and
    // the accessible name is the last resort. A label returns its text even when that is empty, so
    // it does not fall through to its accessible name.
    if (const auto *button = qobject_cast<const RoundedTovraButton *>(widget))
        return button->args().title.trimmed();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return plainText(label->text()).trimmed();
    if (const auto *figure = qobject_cast<const FigureLabel *>(widget))
        return figure->text().trimmed();
    if (const auto *number = qobject_cast<const AnimatedNumberText *>(widget))
        return number->currentText().trimmed();
    // A drawn button, an arrow say, reads as its name.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget);
        button && !button->text().trimmed().isEmpty())
        return button->text().trimmed();
    return widget->accessibleName().trimmed();
}

/// A widget as a failure names it: its kind, name, text and the kind it sits in.
std::string describeWidget(const QWidget *widget)
{
    std::string described = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        described += " \"" + widget->objectName().toStdString() + "\"";
    if (const QString text = shownText(widget); !text.isEmpty())
        described += " reading \"" + text.toStdString() + "\"";
    if (const QWidget *parent = widget->parentWidget())
        described += std::string(" in ") + parent->metaObject()->className();
    return described;
}

/// The middle of the part of `widget` its parents show, in its own coordinates: where a person
/// aims.
QPoint tapPoint(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // Takes the widget's rectangle in window coordinates and cuts it down by each parent's. A
    // button 300 px wide at x 200 in a window of 390 shows x 200 to 389, so the aim is x 294,
    // which is 94 in the button, not its full middle at 149.
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    shown &= window->rect();
    // With nothing showing, the plain middle still gives the caller a point to work with;
    // pointerFor then finds out whether a press there arrives.
    return shown.isEmpty() ? widget->rect().center() : widget->mapFrom(window, shown.center());
}

// A widget scrolled out of its area still counts as visible to Qt. Its visible region, clipped by
// the parents, is empty then.
bool showsOnScreen(const QWidget *widget)
{
    return widget->isVisible() && !widget->visibleRegion().isEmpty();
}

// A file that cannot be opened throws, while one that holds no JSON object gives an empty object.
QJsonObject loadTexts(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("the translations cannot be read: ") + path);
    return QJsonDocument::fromJson(file.readAll()).object();
}

QSet<QString> loadTranslationKeys()
{
    // The keys come from the Vietnamese file; the English one is only asked for exceptions. A key
    // "OK" that reads "OK" is left out, whereas "home_title" reading "Trang chủ" is kept. A key
    // the English file lacks gives an empty text there, which differs from the key, so it is kept
    // too.
    const QJsonObject vietnamese = loadTexts(TOVRA_JOURNEY_TRANSLATIONS "/vi.json");
    const QJsonObject english = loadTexts(TOVRA_JOURNEY_TRANSLATIONS "/en.json");
    QSet<QString> keys;
    for (auto it = vietnamese.begin(); it != vietnamese.end(); ++it) {
        // A key that reads as its own text, in either language, is no fault when shown.
        if (it.value().toString() != it.key() && english.value(it.key()).toString() != it.key())
            keys.insert(it.key());
    }
    return keys;
}

/// A money figure alone on its label: "200.020.821đ", "-1.500 đ", "+12.000đ".
bool isMoneyFigure(const QString &text)
{
    // The pattern spans the whole text, with dots between groups of three and a comma before
    // decimals. "1.234.567đ" matches; "1234567đ" and "Phí 1.500đ" do not.
    static const QRegularExpression money(
        QStringLiteral(R"(^[+\-−]?\s?\d{1,3}(\.\d{3})*(,\d+)?\s?đ$)"));
    return money.match(text).hasMatch();
}

void letRequestsEnd()
{
    // The network manager is the parent of the replies it makes, so its children show what is
    // still under way. The loop below waits at most 20 times 100 ms, two seconds, and then goes on
    // even if some still run.
    const auto quiet = [] {
        const auto replies = net::networkManager().findChildren<QNetworkReply *>();
        return std::none_of(replies.begin(), replies.end(),
                            [](const QNetworkReply *reply) { return reply->isRunning(); });
    };
    for (int round = 0; round < 20 && !quiet(); ++round)
        QTest::qWait(100);
}

} // namespace

void JourneyTest::SetUp()
{
    ASSERT_TRUE(kNewYorkTime);
    // The program's main may have chosen the flavor already; a runner without that main gets it
    // here.
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
    QApplication::setApplicationName(QStringLiteral("Tovra"));
    QApplication::setOrganizationName(QStringLiteral("Tovra"));
    qInstallMessageHandler(journeyMessage);
    // The mark starts at the log's present end, so that lines left by an earlier test in this
    // process are not held against this one. The handler is in place before the application opens,
    // which puts its start under the check too.
    m_logChecked = journeyLog().lines.size();
    m_translationKeys = loadTranslationKeys();
    // The services' keys, shared by the sandbox and the application, as scripts/run makes them.
    for (const char *key : {"TOVRA_BLOG_API_KEY", "TOVRA_GIF_API_KEY", "TOVRA_SUPPORT_CHAT_KEY"}) {
        // A key already set, from outside or by an earlier test, is kept. This must come before
        // the sandbox is made: a child process gets its environment when it starts, and later
        // changes here would not reach it.
        if (qEnvironmentVariableIsEmpty(key))
            qputenv(key, QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    }
    ASSERT_NO_THROW(m_sandbox = std::make_unique<JourneySandbox>(sandboxClockStartMs()));
    // The ports are known only now that the sandbox listens, and they can differ from test to
    // test, so these values replace those of the test before. They must be in place before the
    // application opens.
    qputenv("TOVRA_SANDBOX_PORT", QByteArray::number(m_sandbox->port()));
    qputenv("TOVRA_NTP_PORT", QByteArray::number(m_sandbox->ntpPort()));
    qputenv("TOVRA_DATA_DIR", QFile::encodeName(m_sandbox->dataFolder() + QStringLiteral("/app")));
    if (backendThroughProxy()) {
        // The address is set only for a journey that asks for the proxy. TearDown unsets it, so
        // that it does not lead the next test in this process to a proxy that is gone.
        m_proxy = std::make_unique<FaultProxy>(m_sandbox->port());
        qputenv("TOVRA_BACKEND_URL", (m_proxy->baseUrl() + QStringLiteral("/api/")).toUtf8());
    }
    // Zero makes no shifted clock. The hours are widened to 64 bits before they are multiplied:
    // 600 hours are 2,160,000,000 ms, more than a 32-bit int holds.
    if (const int hours = machineClockOffsetHours())
        m_machineClock = std::make_unique<ShiftedClock>(qint64(hours) * 3'600'000);
    startApplication();
}

void JourneyTest::TearDown()
{
    // TearDown also runs when an assertion stopped SetUp, and then there may be no window to check
    // or close.
    if (m_window) {
        checkScreen("the end of the journey");
        closeApplication();
    }
    if (m_machineClock) {
        // The correction of a wrong clock must not outlive it in this process.
        m_machineClock.reset();
        Config::setTimeOffset(0);
    }
    if (m_proxy)
        qunsetenv("TOVRA_BACKEND_URL");
    // The proxy forwards to the sandbox's port, so it goes before the sandbox; the application,
    // which uses both, has been closed above.
    m_proxy.reset();
    m_sandbox.reset();
    // A null handler brings back Qt's own.
    qInstallMessageHandler(nullptr);
}

void JourneyTest::startApplication()
{
    m_window = openApplication();
    // A phone's window, whatever the screen.
    m_window->resize(390, 844);
    // The window a person opens has the keyboard, as a desktop gives it; a display without a
    // window manager gives it to nobody.
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // The root is looked up anew in each round. The cast gives null for a missing child or one of
    // another kind, and both count as not started yet. On a timeout the assertion leaves only this
    // method, and its caller goes on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *root = qobject_cast<MyApp *>(m_window->switcher().child());
            return root && root->isStarted();
        },
        30'000))
        << "the application did not reach its first route";
    checkScreen("the start");
}

void JourneyTest::closeApplication()
{
    letRequestsEnd();
    // The qualified name calls the free function of the outer namespace; the bare name would find
    // this method instead.
    tovra::closeApplication(std::move(m_window));
    QTest::qWait(10);
}

// The sandbox and its data folder stay as they are, so the new application starts on what the old
// one stored.
void JourneyTest::restartApplication()
{
    checkScreen("the restart");
    closeApplication();
    startApplication();
}

// Needs an open window whose root is a MyApp, which startApplication has waited for; neither is
// checked here.
MyApp &JourneyTest::app() const
{
    return *qobject_cast<MyApp *>(m_window->switcher().child());
}

NavigationService &JourneyTest::navigation() const
{
    return app().navigation();
}

FaultProxy &JourneyTest::proxy() const
{
    // This points to a mistake in the journey itself: the proxy exists only when
    // backendThroughProxy() held during SetUp.
    if (!m_proxy)
        throw std::logic_error("the journey's backend goes through no proxy");
    return *m_proxy;
}

QWidget &JourneyTest::window() const
{
    return *m_window;
}

QWidget *JourneyTest::topRoute() const
{
    const int count = navigation().routeCount();
    return count ? navigation().routeWidget(count - 1) : nullptr;
}

// Routes of other kinds lying above a page are passed over, so a dialog over "main_tab_bar" leaves
// the answer "main_tab_bar". A page without a name and a stack without pages both give an empty
// string.
QString JourneyTest::topPageName() const
{
    for (int i = navigation().routeCount() - 1; i >= 0; --i) {
        if (navigation().routeKind(i) == RouteKind::Page)
            return navigation().routeName(i).value_or(QString());
    }
    return {};
}

QList<QWidget *> JourneyTest::visibleTextWidgets() const
{
    QList<QWidget *> shown;
    // The topmost route first: what lies above is what a person reaches.
    QList<QWidget *> roots;
    for (int i = navigation().routeCount() - 1; i >= 0; --i) {
        if (QWidget *route = navigation().routeWidget(i))
            roots.append(route);
    }
    // The window comes last and adds what lies outside the routes. It also finds the routes'
    // widgets a second time, which `seen` drops, so the list keeps the topmost route first. The
    // searches by text rely on that order.
    roots.append(m_window.get());
    QSet<QWidget *> seen;
    for (QWidget *root : roots) {
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            if (seen.contains(widget) || !showsOnScreen(widget))
                continue;
            seen.insert(widget);
            if (!shownText(widget).isEmpty())
                shown.append(widget);
        }
    }
    return shown;
}

QList<TovraTabBar *> JourneyTest::visibleTabBars() const
{
    QList<TovraTabBar *> bars;
    for (int i = navigation().routeCount() - 1; i >= 0; --i) {
        if (QWidget *route = navigation().routeWidget(i)) {
            for (TovraTabBar *bar : route->findChildren<TovraTabBar *>()) {
                if (showsOnScreen(bar))
                    bars.append(bar);
            }
        }
    }
    return bars;
}

// A tab bar holds several labels in one widget, so they are asked of the bar itself and do not
// come from shownText.
QStringList JourneyTest::tabLabels() const
{
    QStringList labels;
    for (const TovraTabBar *bar : visibleTabBars())
        labels.append(bar->tabs());
    return labels;
}

namespace {

/// The first of `widgets` that `matches`, a button before anything else: a page's title often
/// repeats its main button's text.
QWidget *bestMatch(const QList<QWidget *> &widgets,
                   const std::function<bool(const QString &)> &matches)
{
    // A match of another kind is remembered while the search goes on, so a button wins even when
    // it stands later in the list, in a lower route. Between two buttons, or two labels without a
    // button, the first one wins.
    QWidget *first = nullptr;
    for (QWidget *widget : widgets) {
        if (!matches(shownText(widget)))
            continue;
        if (qobject_cast<QAbstractButton *>(widget))
            return widget;
        if (!first)
            first = widget;
    }
    return first;
}

} // namespace

// Compares the whole trimmed text, capitals included.
QWidget *JourneyTest::findText(const QString &text) const
{
    return bestMatch(visibleTextWidgets(), [&](const QString &shown) { return shown == text; });
}

QWidget *JourneyTest::findTextContaining(const QString &part) const
{
    return bestMatch(visibleTextWidgets(),
                     [&](const QString &shown) { return shown.contains(part); });
}

QWidget *JourneyTest::named(const QString &name) const
{
    // Goes by object name and needs no text, so it also finds controls that findText cannot. It
    // looks inside the routes only, the topmost first.
    for (int i = navigation().routeCount() - 1; i >= 0; --i) {
        if (QWidget *route = navigation().routeWidget(i)) {
            for (QWidget *widget : route->findChildren<QWidget *>(name)) {
                if (widget->isVisible() && !widget->visibleRegion().isEmpty())
                    return widget;
            }
        }
    }
    return nullptr;
}

QStringList JourneyTest::visibleTexts() const
{
    QStringList texts;
    for (QWidget *widget : visibleTextWidgets())
        texts.append(shownText(widget));
    return texts;
}

QString JourneyTest::screenTexts() const
{
    QStringList texts;
    for (QWidget *widget : visibleTextWidgets())
        texts.append(
            QStringLiteral("  [%1] %2")
                .arg(QString::fromLatin1(widget->metaObject()->className()), shownText(widget)));
    for (const TovraTabBar *bar : visibleTabBars())
        texts.append(QStringLiteral("  [TovraTabBar] ") + bar->tabs().join(QStringLiteral(" | ")));
    QStringList routes;
    for (int i = 0; i < navigation().routeCount(); ++i) {
        const QWidget *content = navigation().routeContent(i);
        // A route without a name is listed by the class of its content.
        routes.append(navigation().routeName(i).value_or(
            content ? QString::fromLatin1(content->metaObject()->className())
                    : QStringLiteral("?")));
    }
    return QStringLiteral("routes, bottom first: %1\n").arg(routes.join(QStringLiteral(" | "))) +
           texts.join(QLatin1Char('\n'));
}

QLineEdit *JourneyTest::field(const QString &label) const
{
    QList<QLineEdit *> fields;
    // Stops at the topmost route that has a visible, enabled field, so the fields of a page below
    // an open dialog are no candidates.
    for (int i = navigation().routeCount() - 1; i >= 0 && fields.isEmpty(); --i) {
        if (QWidget *route = navigation().routeWidget(i)) {
            for (QLineEdit *edit : route->findChildren<QLineEdit *>()) {
                if (showsOnScreen(edit) && edit->isEnabled())
                    fields.append(edit);
            }
        }
    }
    // A field's own placeholder or accessible name goes before a caption that may stand nearer to
    // another field.
    for (QLineEdit *edit : fields) {
        if (edit->placeholderText().trimmed() == label || edit->accessibleName() == label)
            return edit;
    }
    // A label above the field: the nearest field below the label's top.
    QWidget *caption = findText(label);
    if (!caption)
        return nullptr;
    const QPoint at = caption->mapTo(m_window.get(), QPoint(0, 0));
    QLineEdit *nearest = nullptr;
    int best = INT_MAX;
    for (QLineEdit *edit : fields) {
        // Compares the top edges. With the caption at y 200 and fields at 150, 230 and 300 the
        // distances are -50, 30 and 100: the first lies above and is skipped, and the one at 230
        // is taken. The horizontal position plays no part.
        const int dy = edit->mapTo(m_window.get(), QPoint(0, 0)).y() - at.y();
        if (dy >= 0 && dy < best) {
            best = dy;
            nearest = edit;
        }
    }
    return nearest;
}

// Polls the condition while the event loop runs. An emptied navigation stack ends the wait at
// once, because the conditions look things up in its routes. That exit also returns true to QTest,
// so a flag tells it from a met condition and the result is still false.
bool JourneyTest::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    bool stackEmptied = false;
    const bool met = QTest::qWaitFor(
        [&] {
            if (navigation().routeCount() == 0) {
                stackEmptied = true;
                return true;
            }
            return condition();
        },
        timeoutMs);
    EXPECT_FALSE(stackEmptied) << "the navigation stack emptied";
    return met && !stackEmptied;
}

void JourneyTest::idle(int ms)
{
    QTest::qWait(ms);
}

void JourneyTest::walkTourIfShown(int waitMs)
{
    const auto card = [&]() -> screens::HintPopup * {
        for (auto *popup : m_window->findChildren<screens::HintPopup *>()) {
            if (popup->isVisible())
                return popup;
        }
        return nullptr;
    };
    // No tour within the wait is not a failure: the method then returns without a tap.
    if (!QTest::qWaitFor([&] { return card() != nullptr; }, waitMs))
        return;
    // The card is looked up again for each step, since a step may bring another popup. Ten steps
    // are the limit, so a tour that does not end fails below instead of looping on.
    for (int step = 0; step < 10 && card(); ++step) {
        screens::HintPopup *shown = card();
        tapAt(shown, shown->buttonRect().center());
        // The next card moves in beside its own target.
        idle(550);
    }
    EXPECT_EQ(card(), nullptr) << "the tour did not end";
}

void JourneyTest::waitForText(const QString &text, int timeoutMs)
{
    // A timeout is recorded as a failure but does not stop the journey; the screen is still
    // checked afterwards.
    if (!waitFor([&] { return sees(text); }, timeoutMs))
        reportFailure("\"" + text.toStdString() + "\" did not show");
    checkScreen(qPrintable(QStringLiteral("showing ") + text));
}

void JourneyTest::waitForTextContaining(const QString &part, int timeoutMs)
{
    if (!waitFor([&] { return findTextContaining(part) != nullptr; }, timeoutMs))
        reportFailure("no text with \"" + part.toStdString() + "\" showed");
    checkScreen(qPrintable(QStringLiteral("showing ") + part));
}

QWidget *JourneyTest::waitForControl(const std::function<QWidget *()> &find,
                                     const std::string &what, int timeoutMs)
{
    QWidget *target = nullptr;
    if (!waitFor(
            [&] {
                target = find();
                // A control that is there but disabled keeps the wait going, as it may become
                // enabled a moment later. After a timeout `target` holds the last look, which
                // tells the message whether the control was missing or disabled.
                return target && target->isEnabled();
            },
            timeoutMs)) {
        reportFailure("nothing to tap " + what + (target ? " (it is disabled)" : ""));
        return nullptr;
    }
    return target;
}

void JourneyTest::tap(const QString &text, int timeoutMs)
{
    tapFound([&] { return findText(text); }, "reads \"" + text.toStdString() + "\"", timeoutMs);
}

void JourneyTest::tapContaining(const QString &part, int timeoutMs)
{
    tapFound([&] { return findTextContaining(part); }, "holds \"" + part.toStdString() + "\"",
             timeoutMs);
}

void JourneyTest::doubleTap(const QString &text, int timeoutMs)
{
    tapFound([&] { return findText(text); }, "reads \"" + text.toStdString() + "\"", timeoutMs,
             true);
}

void JourneyTest::tapFound(const std::function<QWidget *()> &find, const std::string &what,
                           int timeoutMs, bool twice)
{
    QWidget *target = waitForControl(find, what, timeoutMs);
    if (!target)
        return;
    checkScreen("before a tap");
    // A list that reuses its rows as it scrolls may show another entry in the row found: the
    // entry is looked for again once the screen has settled.
    std::optional<QPoint> global;
    // Tells a refusal by pointerFor, which has already reported itself, from an entry that kept
    // changing and still needs a report.
    bool refused = false;
    // Say find() gave row A, and after the scroll it gives row B: the point measured for A is
    // dropped and B is tried next. A point is used only if find() still gives the same widget
    // after the screen settled. After three tries without that, nothing is clicked.
    for (int attempt = 0; attempt < 3 && target && !global; ++attempt) {
        scrollIntoView(target);
        global = pointerFor(target, tapPoint(target), true);
        refused = !global;
        if (refused)
            break;
        if (QWidget *again = find(); again != target) {
            target = again;
            global.reset();
        }
    }
    if (global && twice)
        m_hand.doubleClick(*global);
    else if (global)
        m_hand.click(*global);
    else if (!refused)
        reportFailure("what " + what + " moved away from under the pointer");
    idle(50);
    checkScreen("after a tap");
}

void JourneyTest::drag(QPoint from, QPoint to, int steps)
{
    checkScreen("before a drag");
    // The points are given in the window's own coordinates, while the hand works in global ones.
    m_hand.drag(m_window->mapToGlobal(from), m_window->mapToGlobal(to), steps);
    idle(50);
    checkScreen("after a drag");
}

void JourneyTest::pressAndHold(QWidget *widget, int holdMs)
{
    ASSERT_NE(widget, nullptr);
    checkScreen("before a long press");
    scrollIntoView(widget);
    // Leaves the button down, so letGo() must follow, with or without slideTo() in between; the
    // screen is checked again only there. When pointerFor gives no point, nothing is pressed.
    if (const std::optional<QPoint> global = pointerFor(widget, tapPoint(widget), true))
        m_hand.pressAndHold(*global, holdMs);
}

void JourneyTest::slideTo(QPoint to, int steps)
{
    m_hand.slideTo(m_window->mapToGlobal(to), steps);
}

void JourneyTest::letGo()
{
    m_hand.letGo();
    idle(50);
    checkScreen("after a long press");
}

void JourneyTest::turnTheWheel()
{
    const QPoint middle(window().width() / 2, window().height() / 2);
    QWidget *under = window().childAt(middle);
    // The nearest area that scrolls up and down: a strip of cards on the way scrolls sideways
    // only.
    const auto scrollsDown = [](QWidget *widget) {
        const auto *area = qobject_cast<QAbstractScrollArea *>(widget);
        // A maximum above zero means the content is taller than the area, so there is something to
        // scroll.
        return area && area->verticalScrollBar()->maximum() > 0;
    };
    while (under && !scrollsDown(under))
        under = under->parentWidget();
    ASSERT_NE(under, nullptr) << "nothing scrolls under the pointer";
    // The event is sent straight to the viewport, where a scroll area takes its wheel events, and
    // not through the hand. The angle is in eighths of a degree: -240 is two notches of 120,
    // towards the end of the page.
    QWidget *viewport = static_cast<QAbstractScrollArea *>(under)->viewport();
    QWheelEvent wheel(viewport->mapFrom(&window(), QPointF(middle)),
                      window().mapToGlobal(QPointF(middle)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    idle(200);
}

void JourneyTest::scrollUntilTextContaining(const QString &part)
{
    // Searches before each turn, so text already showing needs none. The limit is 120 turns of 200
    // ms, about 24 seconds of waiting.
    for (int turn = 0; turn < 120 && !findTextContaining(part); ++turn)
        turnTheWheel();
    ASSERT_NE(findTextContaining(part), nullptr) << screenTexts().toStdString();
}

void JourneyTest::scrollIntoView(QWidget *widget)
{
    // A row of chips scrolls inside the page that scrolls it: each area, innermost first.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(widget);
    }
}

void JourneyTest::scrollClear(QWidget *widget, QPoint global, const QWidget *cover)
{
    // The least a person moves the page: the point just past the cover's nearer edge.
    const QRect covering(cover->mapToGlobal(QPoint(0, 0)), cover->size());
    // Take a cover from y 700 to 759. A point at 710 gives up = 26 and down = 65, so the content
    // moves up by 26, to 684. A point at 740 gives 56 and 35, so it moves down by 35, to 775.
    // Either way it ends 16 px past the edge.
    const int up = global.y() - covering.top() + 16;
    const int down = covering.bottom() + 16 - global.y();
    const int by = up <= down ? up : -down;
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(parent);
        // An area that holds the cover as well is passed over: the cover belongs to what lies
        // inside it, and the aim is to move the widget relative to the cover.
        if (!scroll || scroll->isAncestorOf(cover))
            continue;
        QScrollBar *bar = scroll->verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before + by);
        // A bar at its limit keeps its value, and then the next area outwards is tried. Once one
        // has moved, even by less than asked, the search ends.
        if (bar->value() != before)
            return;
    }
}

bool JourneyTest::reachesAt(QWidget *widget, QPoint global)
{
    QWidget *hit = JourneyHand::widgetAt(global);
    // A control that lets the pointer through leaves the press to what lies below it.
    QWidget *receiver = widget;
    while (receiver->testAttribute(Qt::WA_TransparentForMouseEvents) && receiver->parentWidget())
        receiver = receiver->parentWidget();
    // A hit on a child counts too, such as a label inside the control. The reverse does not: a hit
    // on a parent means the press misses the control.
    return hit && (hit == receiver || receiver->isAncestorOf(hit));
}

std::optional<QPoint> JourneyTest::pointerFor(QWidget *widget, QPoint at, bool mayScroll)
{
    // The event loop runs during the wait and may delete the widget. The guarded pointer turns
    // null then, and the plain one must not be used any more.
    const QPointer<QWidget> target(widget);
    // A person waits for the screen to settle: a dialog closing, a page sliding in. A control
    // still moving would slip from under the pointer between its press and its release. One
    // that stays under a button floating over its page is scrolled further into the page.
    QPoint last = widget->mapToGlobal(at);
    QElapsedTimer still;
    still.start();
    QElapsedTimer covered;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!target)
                return true;
            const QPoint now = widget->mapToGlobal(at);
            const bool reached = reachesAt(widget, now);
            if (reached) {
                covered.invalidate();
            } else if (!covered.isValid()) {
                // Measures how long something has lain over the point without a break; a single
                // round in which the widget is reached resets it. A cover that passes within 300
                // ms, such as a closing dialog, therefore causes no scroll.
                covered.start();
            } else if (mayScroll && covered.elapsed() >= 300) {
                if (QWidget *cover = JourneyHand::widgetAt(now))
                    scrollClear(widget, now, cover);
                // One scroll per call: if that did not clear the widget, the wait runs on and the
                // failure names what lies on top.
                mayScroll = false;
            }
            // The clock starts again whenever the point moved or a press would not reach the
            // widget. Settled therefore means 100 ms in one place and uncovered, within three
            // seconds in all.
            if (now != last || !reached) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 100;
        },
        3'000);
    if (!target) {
        reportFailure("the control to tap went away");
        return std::nullopt;
    }
    // Measured again, because the wait may have scrolled the page or seen the widget move.
    const QPoint global = widget->mapToGlobal(at);
    if (settled)
        return global;
    QWidget *hit = JourneyHand::widgetAt(global);
    // The wait failed for one of two reasons: a widget that can be reached now had not been still
    // long enough, otherwise something covers it.
    if (reachesAt(widget, global)) {
        reportFailure("the tap on " + describeWidget(widget) + " finds it still moving");
        return std::nullopt;
    }
    reportFailure("the tap on " + describeWidget(widget) + " would land on " +
                  (hit ? describeWidget(hit) : std::string("no window")) +
                  ", which lies on top of it there");
    return std::nullopt;
}

void JourneyTest::tapAt(QWidget *widget, QPoint at)
{
    ASSERT_NE(widget, nullptr);
    checkScreen("before a tap");
    // `at` is in the widget's own coordinates and is not scrolled into view here; tapTab, for one,
    // scrolls before it calls this.
    if (const std::optional<QPoint> global = pointerFor(widget, at))
        m_hand.click(*global);
    idle(50);
    checkScreen("after a tap");
}

void JourneyTest::doubleTapAt(QWidget *widget, QPoint at)
{
    ASSERT_NE(widget, nullptr);
    checkScreen("before a double tap");
    if (const std::optional<QPoint> global = pointerFor(widget, at))
        m_hand.doubleClick(*global);
    idle(50);
    checkScreen("after a double tap");
}

void JourneyTest::tapWidget(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    checkScreen("before a tap");
    scrollIntoView(widget);
    if (const std::optional<QPoint> global = pointerFor(widget, tapPoint(widget), true))
        m_hand.click(*global);
    idle(50);
    checkScreen("after a tap");
}

void JourneyTest::tapNamed(const QString &name, int timeoutMs)
{
    QWidget *widget = nullptr;
    if (!waitFor([&] { return (widget = named(name)) != nullptr; }, timeoutMs)) {
        reportFailure("nothing named " + name.toStdString() + " shows");
        return;
    }
    tapWidget(widget);
}

void JourneyTest::tapTab(const QString &label, int timeoutMs)
{
    TovraTabBar *bar = nullptr;
    if (!waitFor(
            [&] {
                const auto bars = visibleTabBars();
                const auto holding = std::find_if(bars.begin(), bars.end(), [&](TovraTabBar *each) {
                    return each->tabs().contains(label);
                });
                bar = holding == bars.end() ? nullptr : *holding;
                return bar != nullptr;
            },
            timeoutMs)) {
        reportFailure("no tab reads \"" + label.toStdString() + "\"");
        return;
    }
    scrollIntoView(bar);
    // The bar is one widget, so the tap aims at the rectangle of the first tab with this label
    // rather than at the middle of the bar.
    tapAt(bar, bar->tabRect(int(bar->tabs().indexOf(label))).center().toPoint());
}

void JourneyTest::tapCheckBoxBeside(const QString &part)
{
    QWidget *label = nullptr;
    if (!waitFor([&] {
            label = findTextContaining(part);
            return label && label->isEnabled();
        })) {
        reportFailure("no text holds \"" + part.toStdString() + "\"");
        return;
    }
    // A box of its own that bears the text as its name is the box itself.
    if (qobject_cast<QAbstractButton *>(label)) {
        tapWidget(label);
        return;
    }
    checkScreen("before a tap");
    // The pointer lands on whatever the window shows there: the box itself when it is a control
    // of its own, the row when the row draws it.
    const QPoint beside = label->mapToGlobal(QPoint(0, label->height() / 2)) - QPoint(19, 0);
    ASSERT_NE(JourneyHand::widgetAt(beside), nullptr)
        << "nothing lies beside \"" << part.toStdString() << "\"";
    m_hand.click(beside);
    idle(50);
    checkScreen("after a tap");
}

void JourneyTest::type(const QString &label, const QString &text)
{
    QLineEdit *edit = nullptr;
    if (!waitFor([&] { return (edit = field(label)) != nullptr; })) {
        reportFailure("no field reads \"" + label.toStdString() + "\"");
        return;
    }
    tapAndType(edit, text);
}

void JourneyTest::tapAndType(QWidget *field, const QString &text)
{
    tapWidget(field);
    QWidget *focused = QApplication::focusWidget();
    // The keys are meant for this field. With the focus elsewhere they would land in another
    // widget, and the fault would show only in a later step.
    if (focused != field) {
        reportFailure("the tapped " + describeWidget(field) + " took no keyboard focus; " +
                      (focused ? describeWidget(focused) : std::string("nothing")) + " has it");
        return;
    }
    EXPECT_TRUE(test::waitForKeysToLand(*m_window));
    // Existing content is not cleared first.
    QTest::keyClicks(focused, text);
    idle(20);
    checkScreen("after typing");
}

void JourneyTest::typeIntoFocus(const QString &text)
{
    EXPECT_TRUE(test::waitForKeysToLand(*m_window));
    // Read after the wait above, since the focus may change while it runs.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the keyboard focus\n"
                                << screenTexts().toStdString();
    QTest::keyClicks(focused, text);
    idle(20);
    checkScreen("after typing");
}

void JourneyTest::pressKey(Qt::Key key)
{
    EXPECT_TRUE(test::waitForKeysToLand(*m_window));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(focused, key);
    // Unlike typing, a single key is not followed by a screen check; the next checked step covers
    // it.
    idle(20);
}

void JourneyTest::chooseFileWhenAsked(const QString &path)
{
    // Call this before the step that opens the dialog. A modal dialog may run its own event loop,
    // so that step returns only once the dialog is closed, while a timer keeps ticking inside that
    // loop. Paths queue up, are used in the order they were given, and share one timer.
    m_filesToChoose.append(path);
    if (m_fileChooser)
        return;
    m_fileChooser = new QTimer(m_window.get());
    m_fileChooser->setInterval(100);
    QObject::connect(m_fileChooser, &QTimer::timeout, m_window.get(), [this] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_filesToChoose.isEmpty())
            return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, m_filesToChoose.first());
        // The name's completer pops up under a typed path and would take the Enter.
        if (QCompleter *completer = name->completer(); completer && completer->popup())
            completer->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
        // A dialog still open after Return leaves the path at the head of the queue. The next
        // tick, 100 ms later, selects the name and types it again.
        if (dialog->isVisible())
            return;
        // The window a dialog leaves takes the keyboard again, as a desktop gives it back.
        m_window->activateWindow();
        m_filesToChoose.removeFirst();
        // Deleted later and not at once, because this code runs inside the timer's own signal.
        if (m_filesToChoose.isEmpty())
            m_fileChooser->deleteLater();
    });
    m_fileChooser->start();
}

void JourneyTest::expectErrorDialog(const QString &part)
{
    ExceptionDailog *dialog = nullptr;
    m_errorDialogExpected = true;
    const bool shown = waitFor([&] {
        for (auto *candidate : m_window->findChildren<ExceptionDailog *>()) {
            if (candidate->isVisible())
                dialog = candidate;
        }
        return dialog != nullptr;
    });
    m_errorDialogExpected = false;
    if (!shown) {
        reportFailure("no error dialog showed");
        return;
    }
    EXPECT_TRUE(dialog->descriptionText().contains(part))
        << "the error dialog says \"" << dialog->descriptionText().toStdString() << "\"";
    // Closing may delete the dialog, so the wait below takes both a deleted and a hidden one as
    // closed.
    const QPointer<ExceptionDailog> open(dialog);
    QWidget *button = dialog->mainButton();
    // Clicks through the hand and not through tapWidget, whose screen check would count the open
    // dialog as a fault.
    if (const std::optional<QPoint> at = pointerFor(button, tapPoint(button)))
        m_hand.click(*at);
    EXPECT_TRUE(waitFor([&] { return !open || !open->isVisible(); }, 5'000))
        << "the error dialog stayed";
}

void JourneyTest::allowErrorLines(const QString &pattern)
{
    // Patterns add up over the test and match anywhere in a line. Lines already checked are not
    // looked at again, so a pattern must be set before the step that logs the error.
    m_allowedErrors.append(QRegularExpression(pattern));
}

void JourneyTest::checkScreen(const char *where)
{
    if (!m_window)
        return;
    const std::string place = std::string(" (at ") + where + ")";
    // The log.
    const JourneyLog &log = journeyLog();
    for (qsizetype index : log.errors) {
        if (index < m_logChecked)
            continue;
        const QString &line = log.lines.at(index);
        const bool allowed = std::any_of(
            m_allowedErrors.begin(), m_allowedErrors.end(),
            [&](const QRegularExpression &pattern) { return pattern.match(line).hasMatch(); });
        EXPECT_TRUE(allowed) << "an error line in the log" << place << ": " << line.toStdString();
    }
    // Moved past all lines, so an error line is reported once and not again by the next check.
    m_logChecked = log.lines.size();
    // The stack.
    ASSERT_GT(navigation().routeCount(), 0) << "the navigation stack is empty" << place;
    // Dialogs nobody expected.
    if (!m_errorDialogExpected) {
        for (auto *dialog : m_window->findChildren<ExceptionDailog *>()) {
            EXPECT_FALSE(dialog->isVisible())
                << "an error dialog" << place << ": " << dialog->titleText().toStdString() << " — "
                << dialog->descriptionText().toStdString();
        }
    }
    // What the screen shows, laid out as the window lays it out before its next paint: a figure
    // that just changed (a count-up's step) has its layout request still queued.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const QString &label : tabLabels()) {
        EXPECT_FALSE(m_translationKeys.contains(label))
            << "a translation key shown as a tab" << place << ": " << label.toStdString();
    }
    for (QWidget *widget : visibleTextWidgets()) {
        const QString text = shownText(widget);
        EXPECT_FALSE(m_translationKeys.contains(text))
            << "a translation key shown as text" << place << ": " << text.toStdString();
        const auto *label = qobject_cast<const QLabel *>(widget);
        const bool oneLine =
            (label && !label->wordWrap()) || qobject_cast<const FigureLabel *>(widget);
        // Text that wraps can go on below, so only one-line labels are measured. One pixel of
        // rounding is allowed: on a label 100 px wide a figure of 101 passes and one of 102 fails.
        if (oneLine && isMoneyFigure(text)) {
            const int drawn = widget->fontMetrics().horizontalAdvance(text);
            EXPECT_LE(drawn, widget->contentsRect().width() + 1)
                << "the money figure \"" << text.toStdString() << "\" is " << drawn
                << " px wide on a label of " << widget->contentsRect().width() << " px" << place;
        }
    }
    // HasFailure covers the whole test so far, not just this call. The full report with screen and
    // logs is written here once per process, which keeps later faults short.
    if (HasFailure()) {
        static bool told = false;
        if (!told) {
            told = true;
            reportFailure("the screen at the first fault");
        }
    }
}

void JourneyTest::screenshot(const QString &name)
{
    settleForPicture(400);
    const QString path = QDir(screenshotFolder()).filePath(name + QStringLiteral(".png"));
    // The window draws itself into the picture, so other windows lying over it do not appear.
    EXPECT_TRUE(m_window->grab().save(path)) << path.toStdString();
}

void JourneyTest::screenshotMailbox(const QString &name)
{
    // The page is laid out in a browser widget that is never shown, at the same size as the
    // application's window.
    QTextBrowser page;
    page.setHtml(m_sandbox->mailboxPage());
    page.resize(390, 844);
    const QString path = QDir(screenshotFolder()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(page.grab().save(path)) << path.toStdString();
}

void JourneyTest::reportFailure(const std::string &what) const
{
    const JourneyLog &log = journeyLog();
    // Keeps at most 40 lines: a log of 100 starts at 60, one of 12 at 0.
    QStringList tail = log.lines.mid(std::max<qsizetype>(0, log.lines.size() - 40));
    // The failure is not fatal and does not leave the caller, so a step that cannot go on has to
    // return by itself.
    ADD_FAILURE() << what << "\n"
                  << screenTexts().toStdString() << "\n--- the log's last lines\n"
                  << tail.join(QLatin1Char('\n')).toStdString()
                  << "\n--- the sandbox's last lines\n"
                  << m_sandbox->log().right(3000).toStdString();
}

} // namespace tovra::test
