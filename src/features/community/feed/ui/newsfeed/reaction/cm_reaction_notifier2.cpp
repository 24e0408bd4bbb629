/*
 * Holds the state behind a reaction control: its value, the highlighted icon, and whether the
 * stripe and a full-window layer are open. Pointer positions are mapped to the stripe's row to
 * find the icon; ending the slide on one submits it, ending it elsewhere opens the layer, which
 * then takes presses and drags until a choice, a missed press, Escape or Back. Submitting calls
 * the owner's callback and then emits changed, on which the views redraw.
 */
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_notifier2.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace tovra::community {

namespace {

// Measured from the top of the row. With a row 50 high, the band reaches 80 above it and 80 below
// it.
constexpr double kBandAbove = -80;
constexpr double kBandBelow = 130;
constexpr double kDragThreshold = 4;

QString gestureTypeText(GestureType type)
{
    switch (type) {
    case GestureType::press:
        return QStringLiteral("press");
    case GestureType::drag:
        return QStringLiteral("drag");
    case GestureType::none:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

QString GestureData::toString() const
{
    return gestureTypeText(type) + QStringLiteral(" - ") +
           QStringLiteral("Offset(%1, %2)").arg(position.x()).arg(position.y());
}

CmReactionNotifier2::CmReactionNotifier2(CmReactionType value,
                                         std::function<void(CmReactionType)> onChange,
                                         QObject *parent)
    : QObject(parent), m_value(value), m_onChange(std::move(onChange))
{}

CmReactionNotifier2::~CmReactionNotifier2()
{
    if (m_route)
        m_route->deleteLater();
}

void CmReactionNotifier2::toggleStripeVisible(bool visible)
{
    m_stripeVisible = visible;
    Q_EMIT changed();
}

void CmReactionNotifier2::updateGestureData(GestureData data)
{
    m_data = data;
    computeIndices();
    Q_EMIT changed();
}

void CmReactionNotifier2::computeIndices()
{
    if (!m_stripeElement || m_stripeElement->width() <= 0 || m_stripeElement->height() <= 0) {
        m_indices = {};
        return;
    }
    const QPointF local = m_stripeElement->mapFromGlobal(m_data.position);
    const double x = local.x();
    const double y = local.y();
    if (x < 0 || x > kStripeWidth - 1 || y < kBandAbove || y > kBandBelow) {
        m_indices = {};
        return;
    }
    const int c = m_indices.current;
    // Nothing is highlighted yet, so the icons are equally wide and x gives the index directly.
    if (c == -1) {
        m_indices = {-1, int(x / kIconAtRest)};
        return;
    }
    // Icons left of the highlighted one are small, and it is large itself. With current 2 it
    // starts after two small widths and spans one large; leaving that span moves the highlight one
    // step per call. At index 0 a negative x is already ruled out, so it does not step to -1.
    const double start = kIconSmall * c;
    if (x < start)
        m_indices = {c, c - 1};
    else if (x >= start + kIconLarge)
        m_indices = {c, c + 1};
}

void CmReactionNotifier2::handleGestureEnd()
{
    if (m_indices.current == -1) {
        toggleOverlay(true);
        return;
    }
    // Copied first, because the highlight is reset before the submit.
    const int chosen = m_indices.current;
    toggleStripeVisible(false);
    m_indices = {};
    submit(chosen);
}

void CmReactionNotifier2::handleOverlayGestureEnd(std::optional<GestureData> data)
{
    // Without data the last recorded move decides. A press closes the layer even when it misses
    // the icons.
    if (data)
        m_data = *data;
    switch (m_data.type) {
    case GestureType::press:
        computeIndices();
        if (m_indices.current != -1)
            submit(m_indices.current);
        closeLayer();
        break;
    case GestureType::drag:
        computeIndices();
        if (m_indices.current == -1)
            return; // the layer and the stripe stay open
        submit(m_indices.current);
        closeLayer();
        break;
    case GestureType::none:
        break;
    }
}

void CmReactionNotifier2::closeLayer()
{
    toggleOverlay(false);
    m_indices = {};
    toggleStripeVisible(false);
}

void CmReactionNotifier2::toggleOverlay(bool show)
{
    QWidget *window = m_stripeElement ? m_stripeElement->window() : nullptr;
    if (show && !m_route) {
        if (!window)
            return;
        m_route = new CmStripeRoute(*this, window);
        m_route->show();
        m_route->raise();
        // The stripe stays drawn above the layer.
        if (m_stripeElement && m_stripeElement->parentWidget())
            m_stripeElement->parentWidget()->raise();
    } else if (!show && m_route) {
        CmStripeRoute *route = m_route;
        // Forgotten before it goes, and deleted later, because this can run inside the route's own
        // mouse handler.
        m_route = nullptr;
        route->hide();
        route->deleteLater();
    }
}

void CmReactionNotifier2::routeClosed()
{
    // The route deletes itself in pop, so only the pointer is dropped.
    m_route = nullptr;
    toggleStripeVisible(false);
}

void CmReactionNotifier2::submit(int index)
{
    m_value = reactionAt(index);
    if (m_onChange)
        m_onChange(m_value);
    Q_EMIT changed();
}

void CmReactionNotifier2::tap()
{
    // -1 takes the reaction back, 0 gives the first one of the stripe.
    submit(m_value != CmReactionType::none ? -1 : 0);
}

CmStripeRoute::CmStripeRoute(CmReactionNotifier2 &notifier, QWidget *window)
    : QWidget(window), m_notifier(&notifier)
{
    setObjectName(QStringLiteral("CmStripeRoute"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    // No layout sizes the layer, so it watches the window's resizes. It takes the focus to receive
    // Escape and Back.
    window->installEventFilter(this);
    setFocus();
}

void CmStripeRoute::pop()
{
    hide();
    deleteLater();
    if (m_notifier)
        m_notifier->routeClosed();
}

void CmStripeRoute::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->globalPosition();
    m_dragging = false;
}

void CmStripeRoute::mouseMoveEvent(QMouseEvent *event)
{
    // Small shakes still count as a press: 2 across and 1 down make 3 and are ignored, 2 and 2
    // make 4 and start a drag, which then stays one until the release.
    if (!m_dragging && (event->globalPosition() - m_pressAt).manhattanLength() < kDragThreshold)
        return;
    m_dragging = true;
    if (m_notifier)
        m_notifier->updateGestureData({event->globalPosition(), GestureType::drag});
}

void CmStripeRoute::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_notifier)
        return;
    if (m_dragging)
        m_notifier->handleOverlayGestureEnd();
    else
        m_notifier->handleOverlayGestureEnd(
            GestureData{event->globalPosition(), GestureType::press});
}

void CmStripeRoute::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        pop();
    else
        QWidget::keyPressEvent(event);
}

bool CmStripeRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra::community
