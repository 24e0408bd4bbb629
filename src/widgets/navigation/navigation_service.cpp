/*
 * Keeps a stack of what one host widget shows (pages, dialogs, sheets, popups, loading overlays,
 * snack bars) as a vector of routes whose last element is on top. Pages enter through
 * pushPageRoute and modal layers through pushOverlay; both return a shared result that the
 * coroutine methods wait on. Routes leave through removeRouteAt, which erases the entry, settles
 * visibility and focus, starts the closing animation and completes the result. A host has to be
 * set first, since pushing without one throws. An event filter resizes pages with the host, keeps
 * keys in the top modal layer and turns the mouse's back button into a step back.
 */
#include "widgets/navigation/navigation_service.h"

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/freed_memory.h"
#include "core/launch_failure.h"
#include "core/tracking_service.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/dialogs/alert_action_sheet_dailog.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/dialogs/message_dailog.h"
#include "widgets/dialogs/simple_alert_dialog.h"
#include "widgets/navigation/hero_flight.h"
#include "widgets/navigation/input_guard.h"
#include "widgets/navigation/loading_indicator_dialog.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/navigation/no_path_page.h"
#include "widgets/navigation/route_result.h"
#include "widgets/navigation/snack_bar.h"
#include "widgets/sheets/date_picker_dialog.h"
#include "widgets/sheets/message_bottom_sheet.h"
#include "widgets/sheets/time_picker_dialog.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/palette.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTime>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tovra {

namespace {

constexpr int kPageTransitionMs = 300;
constexpr int kSheetTransitionMs = 300;

QEasingCurve navigationEaseCurve()
{
    // The standard ease: cubic (0.25, 0.1, 0.25, 1.0).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment names two control points and the end point; the start (0, 0) is implied, and an
    // easing curve has to end at (1, 1).
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Base style of the centred dialogs, which callers may adjust field by field. `dismissible` is
// also what closeTopOverlay reads before it lets Escape close the layer.
ModalStyle navigationDialogStyle(bool dismissible = true)
{
    ModalStyle style;
    style.placement = ModalPlacement::Center;
    style.dismissible = dismissible;
    style.horizontalInset = 40;
    style.minimumWidth = 280;
    return style;
}

// The kinds that take the keyboard from what lies below. Loading is left out although it also goes
// through pushOverlay, so it neither takes the focus nor remembers the earlier one.
bool isOverlayKind(RouteKind kind)
{
    return kind == RouteKind::Dialog || kind == RouteKind::Sheet || kind == RouteKind::Popup;
}

// Null on either side gives false, so the application's focus widget can be passed unchecked. The
// layer counts as inside itself; a separate window opened from it does not, because isAncestorOf
// stays within one window.
bool isInside(const QWidget *widget, const QWidget *layer)
{
    return widget && layer && (widget == layer || layer->isAncestorOf(widget));
}

/// The first field a person types into under `layer`, in the order its parts were built.
QWidget *firstField(const QWidget *layer)
{
    for (QWidget *child : layer->findChildren<QWidget *>()) {
        // isVisibleTo(layer) asks whether the child would show once the layer does, so fields
        // count even while the layer is still hidden.
        if (!child->isEnabled() || !child->isVisibleTo(layer) ||
            !(child->focusPolicy() & Qt::TabFocus))
            continue;
        if (const auto *line = qobject_cast<QLineEdit *>(child); line && !line->isReadOnly())
            return child;
        if (qobject_cast<QTextEdit *>(child) || qobject_cast<QPlainTextEdit *>(child) ||
            qobject_cast<QAbstractSpinBox *>(child))
            return child;
    }
    return nullptr;
}

// Style shared by the bottom sheets. The caller picks the corner radius and the height limit; the
// limit is a fixed number of pixels worked out when the sheet opens.
ModalStyle navigationSheetStyle(int radius, int maximumHeight)
{
    ModalStyle style;
    style.placement = ModalPlacement::Bottom;
    style.barrierColor = QColor::fromRgba(palette::kBarrier);
    style.draggable = true;
    style.topCornerRadius = radius;
    style.maximumHeight = maximumHeight;
    style.durationMs = kSheetTransitionMs;
    return style;
}

} // namespace

NavigationService::NavigationService(QObject *parent)
    : QObject(parent), m_guard(new InputGuard(this))
{
    // The missing page's way back goes through canPop, so it does nothing unless at least two
    // pages are on the stack.
    m_table.setMissingPageBack([this] {
        if (canPop())
            pop();
    });
}

NavigationService::~NavigationService()
{
    // The presenter registered in setHost captures a bare `this`, so it has to be withdrawn before
    // the object is gone.
    clearLaunchFailurePresenter(this);
    if (m_host)
        m_host->removeEventFilter(this);
    // qApp is null once the application object has been destroyed, which a service that lives
    // longer would meet here.
    if (m_watchesMouseBack && qApp)
        qApp->removeEventFilter(this);
}

// Moves the service to another host, or detaches it with null; the route stack is left as it is.
// The old filter and shortcuts go first: a second Escape shortcut on the same window would make
// the key ambiguous, and Qt then activates neither.
void NavigationService::setHost(QWidget *host)
{
    if (m_host)
        m_host->removeEventFilter(this);
    // The member is emptied before the deletes. A shortcut that already died with its host reads
    // as null here, and deleting null does nothing.
    for (const QPointer<QObject> &key : std::exchange(m_desktopKeys, {}))
        delete key.data();
    m_host = host;
    m_guard->setWindowOf(host);
    if (!m_host) {
        clearLaunchFailurePresenter(this);
        return;
    }
    m_host->installEventFilter(this);
    setLaunchFailurePresenter(this,
                              [this](const QObject &context, const std::exception_ptr &failure) {
                                  return showLaunchFailure(context, failure);
                              });
    // The desktop's ways back; the mouse's back button comes through the application filter.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_host);
    // Escape closes a dismissible overlay first. Failing that it tries only the page's own
    // `wayBack()`; the visible back button is reached by Alt+Left and the mouse, through
    // backFromTopPage.
    connect(escape, &QShortcut::activated, this, [this] {
        if (!closeTopOverlay())
            (void)wayBackFromTopPage();
    });
    auto *altLeft = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), m_host);
    connect(altLeft, &QShortcut::activated, this, [this] { backFromTopPage(); });
    m_desktopKeys = {escape, altLeft};
    // The application filter is installed once and survives a change of host; the flag also tells
    // the destructor to remove it.
    if (!m_watchesMouseBack && qApp) {
        qApp->installEventFilter(this);
        m_watchesMouseBack = true;
    }
}

bool NavigationService::showLaunchFailure(const QObject &context, const std::exception_ptr &failure)
{
    // A page's task: the context is a widget of the window or something a widget owns.
    const QObject *owner = &context;
    // Climbs the parents to the nearest widget, so an object owned by a page counts as part of
    // that page. With no widget above it the loop ends on null, and the failure is not taken.
    while (owner && !owner->isWidgetType())
        owner = owner->parent();
    const auto *widget = static_cast<const QWidget *>(owner);
    if (!widget || !m_host || (widget != m_host && !m_host->isAncestorOf(widget)))
        return false;
    showExceptionDialog(failure);
    return true;
}

// Closes the top route if it is a dialog, sheet or popup that may be dismissed, and tells whether
// it did. A loading overlay or a snack bar on top gives false, even with a dialog beneath it.
bool NavigationService::closeTopOverlay()
{
    if (m_routes.empty())
        return false;
    const Route &top = m_routes.back();
    if (top.kind != RouteKind::Dialog && top.kind != RouteKind::Sheet &&
        top.kind != RouteKind::Popup)
        return false;
    const auto *barrier = qobject_cast<const ModalBarrier *>(top.widget.data());
    if (!barrier || !barrier->style().dismissible)
        return false;
    // The empty value is what the waiting caller reads as a cancel: showConfirmDialog turns it
    // into false, the date and time pickers into nullopt.
    removeRouteAt(m_routes.size() - 1, {});
    return true;
}

// Clicks the first visible and enabled back button of the top page, so that the button's own
// handling runs, and falls back to `wayBack()`. Returns false when an overlay or a snack bar is on
// top.
bool NavigationService::backFromTopPage()
{
    if (m_routes.empty() || m_routes.back().kind != RouteKind::Page || !m_routes.back().widget)
        return false;
    const auto buttons = m_routes.back().widget->findChildren<AppBarBackButton *>();
    for (AppBarBackButton *back : buttons) {
        if (back->isVisibleTo(m_routes.back().widget) && back->isEnabled()) {
            back->click();
            return true;
        }
    }
    return wayBackFromTopPage();
}

bool NavigationService::wayBackFromTopPage()
{
    // A page that shows no back button and yet must not trap the person offers its own way out
    // as an invokable `wayBack()`.
    if (m_routes.empty() || m_routes.back().kind != RouteKind::Page || !m_routes.back().widget)
        return false;
    QWidget *route = m_routes.back().widget;
    QList<QWidget *> candidates{route};
    candidates += route->findChildren<QWidget *>();
    // The page itself is asked first, then its descendants, and the first match ends the search.
    // Only methods known to the meta-object are found, so `wayBack()` has to be a slot or
    // Q_INVOKABLE without parameters. The return value says whether the call was made, not what
    // the page did with it.
    for (QWidget *page : std::as_const(candidates)) {
        if (page->metaObject()->indexOfMethod("wayBack()") >= 0)
            return QMetaObject::invokeMethod(page, "wayBack");
    }
    return false;
}

void NavigationService::installSnackBarPresenter()
{
    // The presenter is handed to a global notifier and may be called after this service is gone,
    // hence the guarded pointer. Without a host the message is dropped, as showSnackBar would
    // throw.
    const QPointer<NavigationService> self(this);
    CoreChangeNotifier::setSnackBarPresenter([self](const QString &message, int durationMs) {
        if (self && self->m_host)
            self->showSnackBar(message, QColor(palette::kSuccess),
                               std::chrono::milliseconds(durationMs));
    });
}

bool NavigationService::eventFilter(QObject *watched, QEvent *event)
{
    // Through the application filter, keys pass here before their target widget sees them. Those
    // aimed outside the top modal layer are swallowed; a press also moves the focus into the
    // layer, so that the next key lands there.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        keepsKeyFrom(watched)) {
        if (event->type() == QEvent::KeyPress)
            keyboardToHolder();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && m_host &&
        static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
        // The filter also sees the press on its way to the QWindow, which is not a widget; the
        // cast skips that one, so a single press does not step back twice. If there is no way
        // back, the event goes on to its target.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == m_host->window() && backFromTopPage())
            return true;
    }
    // Pages are placed by geometry, not by a layout, so they have to follow the host here. Hidden
    // pages are resized too and already fit when they are uncovered.
    if (watched == m_host && event->type() == QEvent::Resize) {
        for (const Route &route : m_routes) {
            if (route.kind == RouteKind::Page && route.widget)
                route.widget->setGeometry(m_host->rect());
        }
    }
    return QObject::eventFilter(watched, event);
}

// Gives the modal layer that owns the keyboard, or null when keys may go anywhere. Snack bars and
// loading overlays are looked through: for page, dialog, snack bar the dialog is returned, while a
// page lying over a sheet gives null.
QWidget *NavigationService::keyboardHolder() const
{
    // A window closed, hidden or gone holds nothing, whatever its stack still has.
    if (!m_host || !m_host->isVisible())
        return nullptr;
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        if (it->kind == RouteKind::SnackBar || it->kind == RouteKind::Loading)
            continue;
        // The first route that counts decides. A page or an overlay that is not visible ends the
        // search instead of passing the keyboard to a layer further down.
        if (!isOverlayKind(it->kind) || !it->widget || !it->widget->isVisible())
            return nullptr;
        return it->widget;
    }
    return nullptr;
}

// Leaves the focus alone when it is already inside the holder, so a field in use keeps it. A layer
// without any field takes the focus itself, which keeps it off the page below.
void NavigationService::keyboardToHolder() const
{
    QWidget *holder = keyboardHolder();
    if (!holder || isInside(QApplication::focusWidget(), holder))
        return;
    if (QWidget *field = firstField(holder))
        field->setFocus(Qt::PopupFocusReason);
    else
        holder->setFocus(Qt::PopupFocusReason);
}

// Tells whether a key for `target` must be swallowed. Widgets in other windows, such as the
// drop-down list of a combo box, are left alone, and so are targets that are not widgets.
bool NavigationService::keepsKeyFrom(const QObject *target) const
{
    if (!target || !target->isWidgetType() || !m_host)
        return false;
    const auto *widget = static_cast<const QWidget *>(target);
    if (widget->window() != m_host->window())
        return false;
    const QWidget *holder = keyboardHolder();
    return holder && !isInside(widget, holder);
}

QWidget &NavigationService::requireHost() const
{
    if (!m_host)
        throw std::logic_error("the navigator is not mounted yet");
    return *m_host;
}

// A route without settings or without a name matches nothing.
bool NavigationService::hasName(const Route &route, const QString &name)
{
    return route.settings && route.settings->name && *route.settings->name == name;
}

std::shared_ptr<RouteResult> NavigationService::pushPageRoute(QWidget *page,
                                                              RouteTransition transition,
                                                              std::optional<RouteSettings> settings)
{
    QWidget &host = requireHost();
    // Read before the new route is added, because topPage looks at the last entry. It is null when
    // the stack is empty or something other than a page is on top, and then no hero flies.
    QWidget *leaving = topPage();
    page->setParent(&host);
    page->setGeometry(host.rect());
    Route route;
    route.id = m_nextId++;
    route.kind = RouteKind::Page;
    route.settings = std::move(settings);
    route.widget = page;
    route.content = page;
    route.transition = transition;
    route.result = std::make_shared<RouteResult>();
    // The vector stores a copy. The result is a shared pointer, so the one returned below is the
    // same object that removeRouteAt completes later.
    m_routes.push_back(route);
    m_guard->routesChanged();
    updateVisibility();
    // Flights are planned while the new page still lies at its final place; animatePageIn may move
    // it a full page height down right after.
    flyHeroes(leaving, page);
    animatePageIn(page, transition);
    // Error dialogs raised before there was a host open now, above this page. The list is emptied
    // before the calls, so an entry is not run again if one of them pushes a page.
    for (auto &show : std::exchange(m_beforeFirstPage, {}))
        show();
    return route.result;
}

std::shared_ptr<RouteResult> NavigationService::pushNamed(const QString &name, std::any arguments)
{
    // Checked before the build, although pushPageRoute checks again: otherwise a page would be
    // built with no host to own it.
    requireHost();
    const GeneratedRoute generated =
        m_table.generateRoute(RouteSettings{name, std::move(arguments)});
    // A RouteArgumentError from the build reaches the caller here, whereas pushLink turns it into
    // the missing-route page.
    QWidget *page = generated.build();
    return pushPageRoute(page, generated.transition, generated.settings);
}

// Wraps the content in a barrier and pushes the two as one route. The barrier is the route's
// widget, so visibility, focus and closing apply to the whole layer, while `content` keeps the
// inner widget reachable.
std::shared_ptr<RouteResult> NavigationService::pushOverlay(QWidget *content, RouteKind kind,
                                                            const ModalStyle &style)
{
    QWidget &host = requireHost();
    auto *barrier = new ModalBarrier(content, style, &host);
    Route route;
    route.id = m_nextId++;
    route.kind = kind;
    route.widget = barrier;
    route.content = content;
    route.result = std::make_shared<RouteResult>();
    // Read before the layer takes the focus; removeRouteAt gives the keyboard back to this widget
    // when no other layer wants it.
    if (isOverlayKind(kind))
        route.focusBefore = QApplication::focusWidget();
    const QPointer<NavigationService> self(this);
    const quint64 id = route.id;
    // The closer knows the route by id, since its index may have shifted by the time it is called.
    // Closing twice is harmless, because the second call finds no such id.
    barrier->setCloser([self, id](std::any result) {
        if (self)
            self->removeRouteById(id, std::move(result));
    });
    m_routes.push_back(route);
    m_guard->routesChanged();
    updateVisibility();
    m_guard->holdDuring(barrier->animateIn(m_animated));
    // The loading overlay leaves the keyboard where it is; the others take it, and a content
    // that builds its fields once shown gets its first field on the next turn.
    if (isOverlayKind(kind)) {
        keyboardToHolder();
        // The barrier is the timer's context, so the call is dropped if the layer is deleted
        // first. It acts only while the focus still rests on the barrier itself, so a field chosen
        // in the meantime keeps it.
        QTimer::singleShot(0, barrier, [self, barrier] {
            if (self && self->keyboardHolder() == barrier &&
                QApplication::focusWidget() == barrier && firstField(barrier))
                firstField(barrier)->setFocus(Qt::PopupFocusReason);
        });
    }
    return route.result;
}

// Ids are handed out in rising order and stay valid while indexes shift. An id that is no longer
// on the stack is ignored, so a timer, a swipe and a closer may all ask for the same route.
void NavigationService::removeRouteById(quint64 id, std::any result)
{
    for (std::size_t i = 0; i < m_routes.size(); ++i) {
        if (m_routes[i].id == id) {
            removeRouteAt(i, std::move(result));
            return;
        }
    }
}

// The one place where routes are erased; `index` has to be valid. It works on a copy of the route,
// because the widget, transition and result are still needed after the entry is gone.
void NavigationService::removeRouteAt(std::size_t index, std::any result)
{
    Route route = m_routes[index];
    const bool wasTop = index + 1 == m_routes.size();
    // Must be worked out before the erase, while keyboardHolder can still name this layer. The
    // layer had the keyboard if the focus is inside it, or if nothing has the focus and it is the
    // holder.
    const bool hadKeyboard = isOverlayKind(route.kind) && route.widget &&
                             (isInside(QApplication::focusWidget(), route.widget) ||
                              (!QApplication::focusWidget() && keyboardHolder() == route.widget));
    m_routes.erase(m_routes.begin() + std::ptrdiff_t(index));
    // Lets go of the timer handle, which only snack bars have. Should the timer still fire,
    // removeRouteById no longer finds the id.
    route.timer.reset();
    // showSnackBar does not report to the guard either, so snack bars come and go without it.
    if (route.kind != RouteKind::SnackBar)
        m_guard->routesChanged();
    updateVisibility();
    // The keyboard goes to the layer now on top, else back where it was before the closed one
    // opened.
    if (hadKeyboard) {
        // Three cases in turn: a layer still open takes the focus; else the widget focused earlier
        // gets it back if it is still visible; else the closing layer at least loses it, so that
        // typing does not go on in it.
        if (keyboardHolder())
            keyboardToHolder();
        else if (QWidget *before = route.focusBefore;
                 before && before->isVisible() && !isInside(before, route.widget))
            before->setFocus(Qt::PopupFocusReason);
        else if (QWidget *focused = QApplication::focusWidget(); isInside(focused, route.widget))
            focused->clearFocus();
    } else if (route.kind == RouteKind::Page && wasTop) {
        // A page that lay over a sheet is gone: the sheet holds the keyboard again.
        keyboardToHolder();
    }
    // topPage() now gives the uncovered page, or null if an overlay lies there. A page removed
    // from further down, as in pushReplacementRoute, starts no flight.
    if (wasTop && route.kind == RouteKind::Page)
        flyHeroes(route.widget, topPage());
    // The route is already off the stack while its widget may still be animating out, so counts
    // and lookups do not wait for animations.
    if (QWidget *widget = route.widget) {
        if (route.kind == RouteKind::Page) {
            animatePageOutAndDelete(widget, route.transition);
        } else if (auto *bar = qobject_cast<SnackBar *>(widget)) {
            bar->slideOutAndDelete(m_animated);
        } else if (auto *barrier = qobject_cast<ModalBarrier *>(widget)) {
            m_guard->holdDuring(barrier->animateOutAndDelete(m_animated));
        } else {
            widget->hide();
            widget->deleteLater();
        }
    }
    // Completed only after the stack and the focus are settled, so code waiting on the result
    // finds this route gone and can push or pop again.
    route.result->complete(std::move(result));
    if (!m_overlayWaiters.empty())
        scheduleOverlayWaiters();
}

// Loading overlays and snack bars do not count, so afterOverlays does not wait for them.
bool NavigationService::hasOverlay() const
{
    return std::any_of(m_routes.begin(), m_routes.end(), [](const Route &route) {
        return route.kind == RouteKind::Dialog || route.kind == RouteKind::Sheet ||
               route.kind == RouteKind::Popup;
    });
}

// Runs `then` at once if no dialog, sheet or popup is open and nobody is queued; otherwise it
// waits its turn. Testing the queue keeps the order: a call made after the last overlay closed but
// before the waiters ran goes behind them.
void NavigationService::afterOverlays(QObject *context, std::function<void()> then)
{
    if (!hasOverlay() && m_overlayWaiters.empty()) {
        then();
        return;
    }
    // The flag records that a context was given. Without it, a context deleted in the meantime
    // would look the same as none, and the callback would still run.
    m_overlayWaiters.push_back({context, context != nullptr, std::move(then)});
    if (!hasOverlay())
        scheduleOverlayWaiters();
}

void NavigationService::scheduleOverlayWaiters()
{
    if (m_overlayWaitersScheduled)
        return;
    // Several closings in one turn of the event loop share one timer. The flag is cleared before
    // the waiters run, so an overlay closed by one of them can schedule the next round.
    m_overlayWaitersScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_overlayWaitersScheduled = false;
        runOverlayWaiters();
    });
}

void NavigationService::runOverlayWaiters()
{
    // Overlays are checked again before each waiter: if the first opens a dialog, the others stay
    // queued until it closes. A waiter is taken off the queue before it runs, so it may safely
    // queue another one.
    while (!hasOverlay() && !m_overlayWaiters.empty()) {
        OverlayWaiter waiter = std::move(m_overlayWaiters.front());
        m_overlayWaiters.pop_front();
        if (!waiter.guarded || waiter.context)
            waiter.then();
    }
}

// Counts pages only. With a single page under a dialog this is false, although pop() would still
// close the dialog.
bool NavigationService::canPop() const
{
    return std::count_if(m_routes.begin(), m_routes.end(),
                         [](const Route &route) { return route.kind == RouteKind::Page; }) > 1;
}

// Hides what lies below the topmost page and shows the rest. For page, dialog, page, snack bar the
// topmost page has index 2, so 0 and 1 are hidden and 2 and 3 shown. Without any page firstShown
// stays 0 and everything is shown.
void NavigationService::updateVisibility()
{
    std::size_t firstShown = 0;
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty stack
    // skips the loop.
    for (std::size_t i = m_routes.size(); i-- > 0;) {
        if (m_routes[i].kind == RouteKind::Page) {
            firstShown = i;
            break;
        }
    }
    for (std::size_t i = 0; i < m_routes.size(); ++i) {
        QWidget *widget = m_routes[i].widget;
        if (!widget)
            continue;
        if (i < firstShown) {
            widget->hide();
        } else {
            widget->show();
            // Raising from the bottom up rebuilds the stacking order from the vector, which
            // matters when insertRoot adds a widget below existing ones.
            widget->raise();
        }
    }
}

// The page counts only as the very last route; any layer above it, even a snack bar, gives null.
QWidget *NavigationService::topPage() const
{
    if (m_routes.empty() || m_routes.back().kind != RouteKind::Page)
        return nullptr;
    return m_routes.back().widget;
}

// Either page may be null, for instance at the first push; the change then happens without
// flights.
void NavigationService::flyHeroes(QWidget *fromPage, QWidget *toPage)
{
    if (!m_animated || !m_host || !fromPage || !toPage)
        return;
    HeroFlight::landAll(*m_host);
    for (const HeroFlightPlan &plan : planHeroFlights(*fromPage, *toPage))
        HeroFlight::start(*m_host, plan);
}

void NavigationService::animatePageIn(QWidget *page, RouteTransition transition)
{
    if (!m_animated || transition == RouteTransition::Plain)
        return;
    if (transition == RouteTransition::Fade) {
        auto *effect = new QGraphicsOpacityEffect(page);
        effect->setOpacity(0.0);
        page->setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", page);
        fade->setDuration(kPageTransitionMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        // The effect is taken off at the end, since a widget with a graphics effect goes on being
        // painted through an offscreen buffer.
        connect(fade, &QPropertyAnimation::finished, page,
                [page] { page->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        m_guard->holdDuring(fade);
        return;
    }
    auto *slide = new QPropertyAnimation(page, "pos", page);
    slide->setDuration(kPageTransitionMs);
    // The page rises from just below the host: with a height of 600, y runs from 600 to 0.
    slide->setStartValue(QPoint(0, page->height()));
    slide->setEndValue(QPoint(0, 0));
    slide->setEasingCurve(navigationEaseCurve());
    page->move(0, page->height());
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    m_guard->holdDuring(slide);
}

void NavigationService::animatePageOutAndDelete(QWidget *page, RouteTransition transition)
{
    releaseFreedMemoryAfter(page);
    if (!m_animated || transition == RouteTransition::Plain) {
        page->hide();
        page->deleteLater();
        return;
    }
    // updateVisibility has just raised the remaining routes above this page, so it is brought back
    // to the front to be seen while it leaves.
    page->show();
    page->raise();
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPropertyAnimation *animation = nullptr;
    if (transition == RouteTransition::Fade) {
        auto *effect = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(effect);
        animation = new QPropertyAnimation(effect, "opacity", page);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
    } else {
        animation = new QPropertyAnimation(page, "pos", page);
        // Starts from where the page is now, so one closed during its entry does not jump to the
        // top first.
        animation->setStartValue(page->pos());
        animation->setEndValue(QPoint(0, page->height()));
        animation->setEasingCurve(navigationEaseCurve());
    }
    animation->setDuration(kPageTransitionMs);
    // The page is both the animation's parent and the callback's context, so neither outlives it.
    connect(animation, &QPropertyAnimation::finished, page, [page] {
        page->hide();
        page->deleteLater();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    m_guard->holdDuring(animation);
}

// The coroutine methods take their arguments by value because the frame outlives the call. The
// awaited value is whatever closed the page, and it is empty when nothing was passed.
QCoro::Task<std::any> NavigationService::pushRoute(QString name, std::any arguments)
{
    const auto result = pushNamed(name, std::move(arguments));
    co_return co_await RouteResult::wait(result);
}

QCoro::Task<std::any> NavigationService::pushLink(QString name, std::any arguments)
{
    requireHost();
    const GeneratedRoute generated =
        m_table.generateRoute(RouteSettings{name, std::move(arguments)});
    QWidget *page = nullptr;
    // Only the argument error is caught; other exceptions from the build reach the caller. The
    // fallback page keeps the generated transition and settings.
    try {
        page = generated.build();
    } catch (const RouteArgumentError &) {
        // A link's argument comes from outside: a page it cannot build is a missing route.
        page = new NoPathPage(RouteTable::missingRouteText(name), [this] { pop(); });
    }
    const auto result = pushPageRoute(page, generated.transition, generated.settings);
    co_return co_await RouteResult::wait(result);
}

QCoro::Task<std::any> NavigationService::pushReplacementRoute(QString name, std::any arguments)
{
    requireHost();
    const GeneratedRoute generated =
        m_table.generateRoute(RouteSettings{name, std::move(arguments)});
    // Built before the stack is touched, so an exception leaves the old route in place.
    QWidget *page = generated.build();
    const bool hadTop = !m_routes.empty();
    // Remembered by id, because pushPageRoute may also open waiting error dialogs, and the old top
    // is then no longer the second route from the top. It may be an overlay, in which case the
    // page beneath it stays.
    const quint64 replaced = hadTop ? m_routes.back().id : 0;
    const auto result = pushPageRoute(page, generated.transition, generated.settings);
    if (hadTop)
        removeRouteById(replaced, {});
    co_return co_await RouteResult::wait(result);
}

// Removes the routes under the top one, nearest first, until `stop` accepts one, which stays. With
// home, list, detail and a new page, stopping at home removes detail and then list.
void NavigationService::removeBelowTopUntil(const std::function<bool(const Route &)> &stop)
{
    // The top route is left out of the search, so a new page that bears the wanted name does not
    // match itself. An empty stack subtracts 0, as end() - 1 would not be valid there.
    const bool found =
        std::any_of(m_routes.begin(), m_routes.end() - (m_routes.empty() ? 0 : 1), stop);
    while (m_routes.size() > 1) {
        const std::size_t below = m_routes.size() - 2;
        if (stop(m_routes[below]))
            return;
        removeRouteAt(below, {});
    }
    // The route to stop at is not there: the pushed page goes above the root, so that its back
    // does not leave the window blank.
    if (!found && !m_routes.empty() && !isRoot(m_routes.front()))
        insertRoot(0);
}

// With `routeEnd`, clears down to the route of that name, or down to an added root if there is
// none. Without it everything under the new page goes and no root is added.
QCoro::Task<std::any> NavigationService::pushAndRemoveUntilRoute(QString name, std::any arguments,
                                                                 std::optional<QString> routeEnd)
{
    const auto result = pushNamed(name, std::move(arguments));
    if (routeEnd) {
        removeBelowTopUntil([&routeEnd](const Route &route) {
            return route.kind != RouteKind::SnackBar && hasName(route, *routeEnd);
        });
    } else {
        while (m_routes.size() > 1)
            removeRouteAt(m_routes.size() - 2, {});
    }
    co_return co_await RouteResult::wait(result);
}

QCoro::Task<std::any> NavigationService::pushAndRemoveUntilOrNullRoute(QString name,
                                                                       std::any arguments,
                                                                       QString endRouteName,
                                                                       QStringList routeNames)
{
    const auto result = pushNamed(name, std::move(arguments));
    // Going down from the new page, the first route that bears the end name or one of the listed
    // names stops the removal.
    removeBelowTopUntil([&](const Route &route) {
        if (!route.settings || !route.settings->name)
            return false;
        const QString &routeName = *route.settings->name;
        return routeName == endRouteName || routeNames.contains(routeName);
    });
    co_return co_await RouteResult::wait(result);
}

// Pushed without settings, so the page has no name and popToPath cannot stop at it.
QCoro::Task<std::any> NavigationService::pushPage(QWidget *page)
{
    const auto result = pushPageRoute(page, RouteTransition::Plain, std::nullopt);
    co_return co_await RouteResult::wait(result);
}

QCoro::Task<std::any> NavigationService::pushNamedPage(QWidget *page, QString name)
{
    const auto result =
        pushPageRoute(page, RouteTransition::Plain, RouteSettings{std::move(name), {}});
    co_return co_await RouteResult::wait(result);
}

QCoro::Task<std::any> NavigationService::presentPage(QWidget *page)
{
    const auto result = pushPageRoute(page, RouteTransition::Present, std::nullopt);
    co_return co_await RouteResult::wait(result);
}

// Closes whatever is on top, a snack bar or loading overlay included, and hands `result` to
// whoever awaits it. An empty stack is left alone.
void NavigationService::pop(std::any result)
{
    requireHost();
    if (m_routes.empty())
        return;
    // The window always has a page: the last one gives way to the root; the root itself, or any
    // page without a root to return to, stays.
    if (m_routes.back().kind == RouteKind::Page && pageCount() == 1 &&
        (isRoot(m_routes.back()) || !insertRoot(m_routes.size() - 1)))
        return;
    // The size is read again because insertRoot may have added a route: a lone page at index 0 has
    // become root at 0 and page at 1, and the page is the one to remove.
    removeRouteAt(m_routes.size() - 1, std::move(result));
}

// Builds the root page and places it at `index` without an animation, moving the routes from there
// on up by one. Returns false when no root route is configured.
bool NavigationService::insertRoot(std::size_t index)
{
    if (!m_rootRoute)
        return false;
    QWidget &host = requireHost();
    const GeneratedRoute generated = m_table.generateRoute(RouteSettings{m_rootRoute(), {}});
    QWidget *page = generated.build();
    page->setParent(&host);
    page->setGeometry(host.rect());
    Route route;
    route.id = m_nextId++;
    route.kind = RouteKind::Page;
    route.settings = generated.settings;
    route.widget = page;
    route.content = page;
    route.transition = generated.transition;
    // Nobody awaits this result, but removeRouteAt completes it without a null check, so it has to
    // exist.
    route.result = std::make_shared<RouteResult>();
    m_routes.insert(m_routes.begin() + std::ptrdiff_t(index), route);
    m_guard->routesChanged();
    // The new widget is the host's latest child and would lie in front; this hides it under the
    // current page.
    updateVisibility();
    return true;
}

// Judged by name, not by position, and m_rootRoute is asked afresh on each call. Without
// m_rootRoute no route is the root.
bool NavigationService::isRoot(const Route &route) const
{
    return m_rootRoute && hasName(route, m_rootRoute());
}

int NavigationService::pageCount() const
{
    return int(std::count_if(m_routes.begin(), m_routes.end(),
                             [](const Route &route) { return route.kind == RouteKind::Page; }));
}

// Removes from the top until `stop` accepts the top route, which stays. If nothing matches, only
// the first route is left; the removed ones complete with an empty result.
void NavigationService::popUntil(const std::function<bool(const Route &)> &stop)
{
    requireHost();
    // The first route stays: a window without any page would be left blank.
    while (m_routes.size() > 1 && !stop(m_routes.back()))
        removeRouteAt(m_routes.size() - 1, {});
}

void NavigationService::popToRoot()
{
    popUntil([](const Route &) { return false; });
}

void NavigationService::popToPath(const QString &name)
{
    popUntil([&name](const Route &route) {
        return route.kind != RouteKind::SnackBar && hasName(route, name);
    });
}

// Only pages can match here, so a named route of another kind is closed on the way.
void NavigationService::popToAnyPath(const QStringList &names)
{
    popUntil([&names](const Route &route) {
        return route.kind == RouteKind::Page && route.settings && route.settings->name &&
               names.contains(*route.settings->name);
    });
}

// Each call stacks another overlay and hideLoading takes off only the topmost, so the calls have
// to be paired.
void NavigationService::showLoading()
{
    pushOverlay(new LoadingIndicatorDialog, RouteKind::Loading, navigationDialogStyle());
}

void NavigationService::hideLoading()
{
    requireHost();
    // Only a loading overlay that is still shown is closed; when an outside tap closed it
    // already, the route on top (the user's page, a dialog) stays.
    for (std::size_t i = m_routes.size(); i-- > 0;) {
        if (m_routes[i].kind == RouteKind::Loading) {
            removeRouteAt(i, {});
            return;
        }
    }
}

// A snack bar is a route without a barrier, so it blocks nothing below. It ends by its timer or by
// a swipe, and whichever comes second finds the id gone.
void NavigationService::showSnackBar(const QString &message, const QColor &backgroundColor,
                                     std::chrono::milliseconds duration, const QIcon &icon)
{
    QWidget &host = requireHost();
    auto *bar = new SnackBar(message, backgroundColor, icon, &host);
    Route route;
    route.id = m_nextId++;
    route.kind = RouteKind::SnackBar;
    route.widget = bar;
    route.content = bar;
    route.result = std::make_shared<RouteResult>();
    const QPointer<NavigationService> self(this);
    const quint64 id = route.id;
    route.timer = std::make_shared<TimerHandle>(clock().singleShot(duration, [self, id] {
        if (self)
            self->removeRouteById(id, {});
    }));
    connect(bar, &SnackBar::swipeDismissed, this, [this, id] { removeRouteById(id, {}); });
    // The timer has to be in the route by now, because the vector stores a copy.
    m_routes.push_back(route);
    updateVisibility();
    bar->slideIn(m_animated);
}

void NavigationService::showExceptionDialog(const ErrorValue &error,
                                            const std::optional<QString> &title,
                                            const std::optional<QString> &titleButton,
                                            std::function<void()> onPressed)
{
    if (!m_host) {
        // Start-up loads can fail before the application is mounted; the dialog opens over the
        // first page.
        m_beforeFirstPage.push_back(
            [this, error, title, titleButton, onPressed = std::move(onPressed)]() mutable {
                // Run by pushPageRoute once a host exists, so this second pass does not queue
                // again. Each entry runs once, which is why the callback can be moved out.
                showExceptionDialog(error, title, titleButton, std::move(onPressed));
            });
        return;
    }
    QWidget &host = requireHost();
    // Backend errors are shown but not recorded; the others are also reported, as an exception or
    // as text depending on what the variant holds.
    if (!isBackendError(error)) {
        if (const auto *exception = std::get_if<std::exception_ptr>(&error))
            TrackingService::shared().recordError(*exception);
        else
            TrackingService::shared().recordError(std::get<QString>(error));
    }
    auto *dialog = new ExceptionDailog(error, std::move(onPressed), titleButton, title, &host);
    ModalStyle style = navigationDialogStyle();
    style.horizontalInset = int(frameHorizontalPadding(&host));
    style.minimumWidth = 0;
    pushOverlay(dialog, RouteKind::Dialog, style);
}

QCoro::Task<bool> NavigationService::showConfirmDialog(
    QString title, std::optional<QString> description, std::optional<QString> confirmTitle,
    std::optional<QString> cancelTitle, std::optional<bool> isDestructiveConfirmAction)
{
    QWidget &host = requireHost();
    auto *dialog = new ConfirmDialog(title, {}, {}, isDestructiveConfirmAction.value_or(false),
                                     description, confirmTitle, cancelTitle, &host);
    const auto result = pushOverlay(dialog, RouteKind::Dialog, navigationDialogStyle());
    const std::any value = co_await RouteResult::wait(result);
    const bool *confirmed = std::any_cast<bool>(&value);
    // Only a bool that is true confirms. A dismissed dialog leaves an empty value, for which the
    // pointer is null.
    co_return confirmed &&*confirmed;
}

void NavigationService::showMessageDialog(const QString &message,
                                          const std::optional<QString> &titleButton,
                                          std::function<void()> onPressed)
{
    QWidget &host = requireHost();
    pushOverlay(new MessageDailog(message, std::move(onPressed), titleButton, &host),
                RouteKind::Dialog, navigationDialogStyle());
}

// The style is not dismissible, so Escape leaves this dialog open; pop() can still close it.
void NavigationService::showSimpleAlertDialog(const QString &title, const QString &content,
                                              const QString &buttonText,
                                              std::function<void()> action)
{
    QWidget &host = requireHost();
    pushOverlay(new SimpleAlertDialog(title, std::move(action), content, buttonText, &host),
                RouteKind::Dialog, navigationDialogStyle(false));
}

// No value gives false and a bool gives itself; any other type throws RouteResultTypeError to the
// awaiting caller. showWidgetDialogValue passes the value on unchecked.
QCoro::Task<bool> NavigationService::showDialogPage(QWidget *dialog)
{
    const auto result = pushOverlay(dialog, RouteKind::Dialog, navigationDialogStyle());
    const std::any value = co_await RouteResult::wait(result);
    if (!value.has_value())
        co_return false;
    if (const bool *flag = std::any_cast<bool>(&value))
        co_return *flag;
    throw RouteResultTypeError();
}

QCoro::Task<std::any> NavigationService::showWidgetDialogValue(QWidget *dialog)
{
    const auto result = pushOverlay(dialog, RouteKind::Dialog, navigationDialogStyle());
    co_return co_await RouteResult::wait(result);
}

void NavigationService::showAlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                                                   AlerActionSheetAction cancelAction)
{
    QWidget &host = requireHost();
    ModalStyle style;
    style.placement = ModalPlacement::BottomFree;
    style.durationMs = kSheetTransitionMs;
    pushOverlay(new AlertActionSheetDailog(std::move(actions), std::move(cancelAction), &host),
                RouteKind::Popup, style);
}

// The limit is integer arithmetic from left to right: for a host 800 pixels high, 800 * 9 = 7200
// and 7200 / 16 = 450.
QCoro::Task<std::any> NavigationService::modalBottomPage(QWidget *content)
{
    QWidget &host = requireHost();
    // A sheet that does not ask for more takes at most 9/16 of the window, as the toolkit's do.
    const auto result =
        pushOverlay(content, RouteKind::Sheet, navigationSheetStyle(20, host.height() * 9 / 16));
    co_return co_await RouteResult::wait(result);
}

// Unlike modalBottomPage this sheet may fill the whole host height. The task ends when the sheet
// closes and drops its value.
QCoro::Task<> NavigationService::showSafeAppBottomSheet(QWidget *content)
{
    QWidget &host = requireHost();
    const auto result =
        pushOverlay(content, RouteKind::Sheet, navigationSheetStyle(16, host.height()));
    co_await RouteResult::wait(result);
}

void NavigationService::showMessageBottomSheet(const QString &message,
                                               const std::optional<QString> &title,
                                               const std::optional<QString> &titleButton,
                                               std::function<void()> onPressed)
{
    QWidget &host = requireHost();
    auto *sheet = new MessageBottomSheet(message, title, std::move(onPressed), titleButton, &host);
    pushOverlay(sheet, RouteKind::Sheet, navigationSheetStyle(20, host.height() * 9 / 16));
}

QCoro::Task<std::optional<QDate>>
NavigationService::openDatePicker(QDate initialDate, QDate lastDate,
                                  std::optional<QDate> minimumDate)
{
    QWidget &host = requireHost();
    // Without a minimum the range opens on 1 January a hundred years back: on any day of 2020 that
    // is 1 January 1920.
    const QDate first = minimumDate.value_or(QDate(clock().now().date().year() - 100, 1, 1));
    auto *dialog = new DatePickerDialog(initialDate, first, lastDate, &host);
    const auto result = pushOverlay(dialog, RouteKind::Dialog, navigationDialogStyle());
    const std::any value = co_await RouteResult::wait(result);
    // The pointer form of any_cast gives null instead of throwing when the dialog closed without a
    // date.
    if (const QDate *date = std::any_cast<QDate>(&value))
        co_return *date;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QTime>> NavigationService::openTimePicker(QDateTime initialTime,
                                                                    QDateTime earliest)
{
    Q_UNUSED(earliest); // the desktop clock dialog has no lower bound
    QWidget &host = requireHost();
    // Only the time of day goes into the dialog, and only a time comes back; the date of
    // `initialTime` is not used.
    auto *dialog = new TimePickerDialog(initialTime.time(), &host);
    const auto result = pushOverlay(dialog, RouteKind::Dialog, navigationDialogStyle());
    const std::any value = co_await RouteResult::wait(result);
    if (const QTime *time = std::any_cast<QTime>(&value))
        co_return *time;
    co_return std::nullopt;
}

// Index 0 is the lowest route. An index out of range throws std::out_of_range, a negative one too,
// since it becomes a huge unsigned number.
std::optional<QString> NavigationService::routeName(int index) const
{
    const Route &route = m_routes.at(std::size_t(index));
    return route.settings ? route.settings->name : std::nullopt;
}

RouteKind NavigationService::routeKind(int index) const
{
    return m_routes.at(std::size_t(index)).kind;
}

QWidget *NavigationService::routeWidget(int index) const
{
    return m_routes.at(std::size_t(index)).widget;
}

// For an overlay this is the widget given to pushOverlay, while routeWidget returns the barrier
// around it. For pages and snack bars both are the same widget.
QWidget *NavigationService::routeContent(int index) const
{
    return m_routes.at(std::size_t(index)).content;
}

int NavigationService::loadingCount() const
{
    return int(std::count_if(m_routes.begin(), m_routes.end(),
                             [](const Route &route) { return route.kind == RouteKind::Loading; }));
}

} // namespace tovra
