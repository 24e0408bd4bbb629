/*
 * Paints a clickable bell and keeps its red dot in step with the bloc's state. Each stateChanged
 * runs render, which caches the unread answer in m_dotShown and asks for a repaint only when it
 * flips; paintEvent reads that cached flag, not the bloc. A click runs open, which records the tap
 * and then pushes the notification screen. The bloc sits in a QPointer, so render and open check
 * it first, while the navigation reference must outlive the widget.
 */
#include "features/notification_in_app/ui/widgets/notification_bell.h"

#include "core/i18n.h"
#include "features/notification_in_app/ui/notification_screen.h"
#include "features/notification_in_app/ui/notification_tracking.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"

#include <QIcon>
#include <QPainter>

namespace tovra::notification_in_app {

namespace {

constexpr int kBellDot = 9;

/// The bell's picture in `color`: the asset's shape filled with the tint.
QPixmap bellPixmap(const QColor &color, int size, qreal ratio)
{
    QPixmap shape = QIcon(assetsDir() + QStringLiteral("/notification/ic_notification_bell.svg"))
                        .pixmap(QSize(size, size), ratio);
    QPainter painter(&shape);
    // SourceIn keeps the alpha of the shape and takes only the colour from the fill; the default
    // mode would paint a solid square.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color);
    return shape;
}

} // namespace

NotificationBell::NotificationBell(NotificationInAppBloc &bloc, NavigationServiceType &navigation,
                                   Args args, QWidget *parent)
    : QAbstractButton(parent), m_bloc(&bloc), m_navigation(navigation), m_args(std::move(args))
{
    setObjectName(QStringLiteral("NotificationBell"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(i18n(QStringLiteral("notification_screen_title")));
    connect(this, &QAbstractButton::clicked, this, &NotificationBell::open);
    connect(&bloc, &CoreBlocBase::stateChanged, this, &NotificationBell::render);
    // The signal tells only of later changes, so a state that already has unread items needs this
    // first call to show its dot.
    render();
}

QSize NotificationBell::sizeHint() const
{
    return {kSize, kSize};
}

void NotificationBell::render()
{
    const bool shown = m_bloc && m_bloc->state().hasUnreadInOneWeek();
    if (shown == m_dotShown)
        return;
    m_dotShown = shown;
    update();
}

void NotificationBell::open()
{
    if (!m_bloc)
        return;
    NotificationTracking::trackActionClickBell(m_args.parentScreen);
    NotificationScreen::push(*m_bloc, m_navigation,
                             m_args.parentScreen == QLatin1String("community"));
}

void NotificationBell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const QRect bell((width() - side) / 2, (height() - side) / 2, side, side);
    painter.drawPixmap(bell, bellPixmap(m_args.color, side, devicePixelRatioF()));
    if (m_dotShown) {
        const QIcon dot(assetsDir() + QStringLiteral("/notification/ic_dot_red.svg"));
        // QRect::right() is left + width - 1, hence the + 1: a 28 px bell at 0 has right 27, so
        // the dot starts at 19 and covers 19 to 27.
        dot.paint(&painter, QRect(bell.right() - kBellDot + 1, bell.top(), kBellDot, kBellDot));
    }
    if (hasFocus()) {
        painter.setPen(QPen(m_args.color, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A 1 px outline reaches one pixel past the rectangle's right and bottom, so it is shrunk
        // to stay inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tovra::notification_in_app
