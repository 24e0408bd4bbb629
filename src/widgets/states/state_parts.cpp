/*
 * Holds the picture, message label and timer handling used by the placeholder blocks and refresh
 * indicators. An indicator is set up once, gets its timer back, and then passes that timer to
 * setRefreshSpinning() on each status change.
 */
#include "widgets/states/state_parts.h"

#include "widgets/controls/control_style.h"
#include "widgets/images/image_fit.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace tovra {

StatePicture::StatePicture(QString asset, int side, StandIn standIn, QWidget *parent)
    : QWidget(parent), m_asset(std::move(asset)), m_standIn(std::move(standIn))
{
    setFixedSize(side, side);
}

void StatePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage image = assetImage(m_asset);
    if (!image.isNull()) {
        paintImageFit(painter, rect(), image, ImageFit::contain);
        return;
    }
    if (m_standIn)
        m_standIn(painter, width());
}

QLabel *makeStateMessageLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Works on a copy of the title font, so the lighter weight stays with this label.
    QFont font = ctl::titleMedium();
    font.setWeight(QFont::Normal);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ctl::unselectedControlColor());
    label->setPalette(palette);
    return label;
}

QTimer *setUpRefreshIndicator(QWidget *indicator, int height, int *angle)
{
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->setFixedHeight(height);
    // The indicator owns the timer, while the angle is only borrowed and has to live as long as
    // the timer can fire.
    auto *tick = new QTimer(indicator);
    tick->setInterval(16);
    QObject::connect(tick, &QTimer::timeout, indicator, [indicator, angle] {
        *angle = (*angle + 8) % 360;
        indicator->update();
    });
    return tick;
}

void setRefreshSpinning(QWidget *indicator, QTimer *tick, bool spinning)
{
    if (spinning)
        tick->start();
    else
        tick->stop();
    // Once the timer has stopped no tick repaints the widget, so the new status needs this update
    // to appear.
    indicator->update();
}

} // namespace tovra
