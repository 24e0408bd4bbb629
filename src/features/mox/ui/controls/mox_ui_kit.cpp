/*
 * Supplies the pieces the contest's screens are put together from: asset paths, labels, icons, the
 * removal of replaced widgets and the painted stadium. The functions keep no state. Labels and
 * icons belong to the parent they are given, and the stadium is scaled from the rectangle passed
 * in, so it suits a page or a band alike.
 */
#include "features/mox/ui/controls/mox_ui_kit.h"

#include "core/i18n.h"
#include "widgets/controls/control_style.h"
#include "widgets/theme/contest_palette.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgWidget>

namespace tovra::mox {

QString moxAsset(const QString &name)
{
    return assetsDir() + QStringLiteral("/mox/") + name;
}

QLabel *moxLabel(const QString &text, int pixelSize, int weight, QColor color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ctl::font(pixelSize, weight));
    // The palette is changed on a copy and set back, which replaces the text colour and keeps the
    // label's other colours.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

QWidget *moxIcon(const QString &name, int size, QWidget *parent)
{
    auto *icon = new QSvgWidget(moxAsset(name), parent);
    icon->setFixedSize(size, size);
    // Clicks pass through to the widget beneath, so an icon on a button does not swallow the tap.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

void retireMoxWidget(QWidget *widget)
{
    // Layouts skip hidden widgets, so the successor gets the room at once. Deletion waits for the
    // event loop because the caller may be running inside a signal of this very widget.
    widget->hide();
    widget->deleteLater();
}

// A dark sky over stands, floodlights at both corners and the pitch's edge at the foot.
void paintMoxStadium(QPainter &painter, const QRectF &rect)
{
    namespace c = palette::contest;
    // Paired with restore() at the end, so the caller's painter gets its render hints back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0, QColor::fromRgba(c::kNightSky));
    sky.setColorAt(0.75, QColor::fromRgba(c::kNight));
    sky.setColorAt(1, QColor::fromRgba(c::kNight));
    painter.fillRect(rect, sky);
    // The radius follows the width, not the height. In a 400 by 100 rectangle at the origin the
    // lights sit at x 48 and 352, y 8, each reaching 180.
    for (const double x : {rect.left() + rect.width() * 0.12, rect.right() - rect.width() * 0.12}) {
        QRadialGradient light(QPointF(x, rect.top() + rect.height() * 0.08), rect.width() * 0.45);
        light.setColorAt(0, QColor::fromRgba(c::kFloodlight));
        light.setColorAt(1, Qt::transparent);
        painter.fillRect(rect, light);
    }
    // The stands: two rows of arcs that darken toward the pitch.
    const double standTop = rect.top() + rect.height() * 0.42;
    // With a height of 100 the upper edge starts and ends at 50 and is pulled toward a control
    // point at 36, so it peaks at 43 in the middle.
    QPainterPath stands;
    stands.moveTo(rect.left(), rect.bottom());
    stands.lineTo(rect.left(), standTop + rect.height() * 0.08);
    stands.quadTo(rect.center().x(), standTop - rect.height() * 0.06, rect.right(),
                  standTop + rect.height() * 0.08);
    stands.lineTo(rect.right(), rect.bottom());
    stands.closeSubpath();
    QColor standColour = QColor::fromRgba(c::kDarkBlue);
    // Partly transparent, so the sky and the floodlights show through the stands.
    standColour.setAlpha(150);
    painter.fillPath(stands, standColour);
    // Painted last to cover the foot of the stands: at a height of 100 its edge runs from 75 at
    // the sides to 71 in the middle.
    QPainterPath pitch;
    const double pitchTop = rect.top() + rect.height() * 0.7;
    pitch.moveTo(rect.left(), rect.bottom());
    pitch.lineTo(rect.left(), pitchTop + rect.height() * 0.05);
    pitch.quadTo(rect.center().x(), pitchTop - rect.height() * 0.03, rect.right(),
                 pitchTop + rect.height() * 0.05);
    pitch.lineTo(rect.right(), rect.bottom());
    pitch.closeSubpath();
    QLinearGradient grass(QPointF(0, pitchTop), rect.bottomLeft());
    grass.setColorAt(0, QColor::fromRgba(c::kPitch));
    // Ends in the colour MoxBackgroundField fills its page with, so the picture's foot leaves no
    // seam.
    grass.setColorAt(1, QColor::fromRgba(c::kNight));
    painter.fillPath(pitch, grass);
    painter.restore();
}

} // namespace tovra::mox
