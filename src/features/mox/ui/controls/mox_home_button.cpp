/*
 * Paints a grid shortcut and reports its use. The constructor records the impression and wires the
 * click, which is tracked and then passed to the callback. Painting takes its measures from the
 * widget's size, with the tile at the top and the text in what remains below.
 */
#include "features/mox/ui/controls/mox_home_button.h"

#include "core/i18n.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/theme_model.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace tovra::mox {

namespace {

constexpr double kBox = 48;
constexpr double kRadius = 12;
constexpr double kIcon = 28;

} // namespace

MoxHomeButton::MoxHomeButton(std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MoxHomeButton"));
    setCursor(Qt::PointingHandCursor);
    // The text must be set before the next line, which reads it back as the accessible name;
    // paintEvent() draws the same text.
    setText(i18n(QStringLiteral("mox_home_button")));
    setAccessibleName(text());
    MoxTracking::impressionMoxHomeButton();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Tracked ahead of the callback, so the tap is recorded whatever the callback does, and
        // also when there is none.
        MoxTracking::actionTapMoxHomeButton();
        if (m_onTap)
            m_onTap();
    });
}

QSize MoxHomeButton::sizeHint() const
{
    return {72, 76};
}

// Drawn like the grid's other shortcuts, so that it sits in line with them.
void MoxHomeButton::paintEvent(QPaintEvent *)
{
    namespace c = palette::contest;
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred across the width: at the hinted 72 by 76 the tile spans 12 to 60 across and 4 to 52
    // down.
    const QRectF tile((width() - kBox) / 2.0, 4, kBox, kBox);
    QLinearGradient green(tile.topLeft(), tile.bottomRight());
    green.setColorAt(0, QColor::fromRgba(c::kGreen));
    green.setColorAt(1, QColor::fromRgba(c::kGreenDeep));
    QPainterPath box;
    box.addRoundedRect(tile, kRadius, kRadius);
    painter.fillPath(box, green);
    // The highlight lies over the green but under the ball, which is drawn next.
    if (isDown())
        painter.fillPath(box, theme.highlightColor);
    QSvgRenderer ball(moxAsset(QStringLiteral("ball.svg")));
    ball.render(&painter, QRectF(tile.center().x() - kIcon / 2.0, tile.center().y() - kIcon / 2.0,
                                 kIcon, kIcon));
    painter.setFont(theme.bodySmall.font());
    painter.setPen(theme.bodySmall.color);
    // The text starts 4 below the tile and takes the rest of the height: 56 to 76 at the hinted
    // size, so a long text has only 20 pixels to wrap in.
    painter.drawText(QRectF(0, tile.bottom() + 4, width(), height() - tile.bottom() - 4),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace tovra::mox
