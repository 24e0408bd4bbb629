/*
 * Filters the application's events and drops presses, releases and keys that a route change in the
 * host's window would misdirect. `routesChanged` advances a generation counter; the last press and
 * the last release let through each store its value, and a difference shows that routes changed
 * since. `holdDuring` puts animations in a set, and input is held while the set has an entry. The
 * static functions put the same questions to the live guards without an event.
 */
#include "widgets/navigation/input_guard.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>

namespace tovra {

namespace {

QList<const InputGuard *> &liveGuards()
{
    // Never destroyed: a guard owned by a service that outlives the exit handlers still
    // leaves the list as it goes.
    static auto *guards = new QList<const InputGuard *>();
    return *guards;
}

const QWidget *widgetOf(const QObject *object)
{
    // An application filter also sees objects that are not widgets; the climb ends at the nearest
    // widget above, or at null.
    while (object && !object->isWidgetType())
        object = object->parent();
    return static_cast<const QWidget *>(object);
}

} // namespace

InputGuard::InputGuard(QObject *parent) : QObject(parent)
{
    liveGuards().append(this);
}

InputGuard::~InputGuard()
{
    liveGuards().removeOne(this);
}

void InputGuard::setWindowOf(QWidget *host)
{
    m_host = host;
    // Installing the same filter again only moves it to the front, so repeated calls do not stack.
    if (qApp)
        qApp->installEventFilter(this);
}

void InputGuard::routesChanged()
{
    ++m_generation;
}

void InputGuard::holdDuring(QAbstractAnimation *animation)
{
    if (!animation || m_moving.contains(animation))
        return;
    m_moving.insert(animation);
    connect(animation, &QAbstractAnimation::finished, this,
            [this, animation] { release(animation); });
    // An animation deleted before its end emits no `finished`; without this its pointer would stay
    // in the set and hold the input for good. When both signals come, the second removal finds
    // nothing.
    connect(animation, &QObject::destroyed, this, [this, animation] { release(animation); });
}

void InputGuard::release(QObject *animation)
{
    m_moving.remove(animation);
}

bool InputGuard::swallowsPressAt(QPointF globalPos) const
{
    if (isMoving())
        return true;
    // Only the second click of a double click whose first one changed the routes.
    if (!m_sinceRelease.isValid() || m_releaseGeneration == m_generation)
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    // With an interval of 400 ms and a distance of 5, a press after 250 ms at an offset of (2, 3)
    // is swallowed: 2 + 3 is still within 5.
    return m_sinceRelease.elapsed() < hints->mouseDoubleClickInterval() &&
           (globalPos - m_releasePos).manhattanLength() <= hints->mouseDoubleClickDistance();
}

bool InputGuard::swallowsPressIn(const QWidget &window, QPointF globalPos)
{
    const QList<const InputGuard *> &guards = liveGuards();
    return std::any_of(guards.begin(), guards.end(), [&](const InputGuard *guard) {
        return guard->m_host && guard->m_host->window() == window.window() &&
               guard->swallowsPressAt(globalPos);
    });
}

bool InputGuard::swallowsKeysIn(const QWidget &window)
{
    const QList<const InputGuard *> &guards = liveGuards();
    return std::any_of(guards.begin(), guards.end(), [&](const InputGuard *guard) {
        return guard->m_host && guard->m_host->window() == window.window() && guard->isMoving();
    });
}

bool InputGuard::watches(QObject *watched) const
{
    if (!m_host)
        return false;
    const QWidget *widget = widgetOf(watched);
    return widget && widget->window() == m_host->window();
}

bool InputGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!watches(watched))
            break;
        // A press that bubbles up to a parent comes here once per widget: the same answer each
        // time.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressSwallowed = swallowsPressAt(mouse->globalPosition());
        m_pressGeneration = m_generation;
        return m_pressSwallowed;
    }
    case QEvent::MouseButtonRelease: {
        if (!watches(watched))
            break;
        // A swallowed press takes its release with it, so no widget gets half a click. Returning
        // here also leaves the stored release as it was.
        if (m_pressSwallowed || isMoving() || m_pressGeneration != m_generation)
            return true;
        m_sinceRelease.start();
        m_releasePos = static_cast<QMouseEvent *>(event)->globalPosition();
        // Stored before the widget handles the release: if its handler changes the routes, the
        // counter moves past this value and `swallowsPressAt` recognises the next press as the
        // second click.
        m_releaseGeneration = m_generation;
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        if (isMoving() && watches(watched))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovra
