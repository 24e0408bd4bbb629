/*
 * Draws a round tick whose look follows m_progress, running from 0 (clear) to 1 (ticked). A click
 * does not change it: the owner listens to clicked and calls setTicked(), which starts the
 * animation that moves m_progress and repaints.
 */
#include "features/watch_list_v2/ui/watch_list_tick_box.h"

#include "features/watch_list/kit/watch_list_icon.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>
#include <QPainter>
#include <QVariantAnimation>

namespace tovra::watch_list_v2 {

WatchListTickBox::WatchListTickBox(QWidget *parent)
    : QAbstractButton(parent), m_animation(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    m_animation->setDuration(kAnimationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
}

void WatchListTickBox::setTicked(bool ticked)
{
    if (ticked == m_ticked)
        return;
    m_ticked = ticked;
    m_animation->stop();
    // Starting from the progress on screen avoids a jump when the tick is reversed midway:
    // unticked at 0.4, it runs from 0.4 to 0.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(ticked ? 1.0 : 0.0);
    m_animation->start();
}

void WatchListTickBox::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor fill = theme.primaryColor;
    fill.setAlphaF(m_progress);
    // The fill fades in with the progress, while the ring colour and the check switch at the
    // halfway point. In the 24 px box the circle is 20 px wide and the check 12.
    painter.setPen(m_progress > 0.5 ? QPen(theme.primaryColor, 1.5)
                                    : QPen(theme.unselectedWidgetColor, 1.5));
    painter.setBrush(m_progress > 0 ? QBrush(fill) : QBrush(Qt::white));
    painter.drawEllipse(box);
    if (m_progress > 0.5)
        watch_list::watchListIcon(QStringLiteral("icons/watch_list/check.svg"))
            .paint(&painter, box.adjusted(4, 4, -4, -4).toRect());
}

} // namespace tovra::watch_list_v2
