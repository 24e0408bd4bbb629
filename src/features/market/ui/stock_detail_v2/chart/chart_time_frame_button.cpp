/*
 * Paints a period chip from a cached pixmap and, on the live chip, keeps a separately animated dot
 * beside the label. Changes of colour or size drop the pixmap, and the next paint event draws it
 * again through drawPicture. The size hint, the label's rectangle and the dot's position share the
 * same padding and label width, so these have to change together.
 */
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_button.h"

#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovra::market {

namespace {

constexpr int kFrameDotSize = 15;
constexpr int kFrameDotGap = 2;

/// The period chip's session dot, as its animation draws it: red on a chart drawn in white,
/// else the neutral dot, which shows on the chip filled in the chart's colour.
QColor frameDotColor(bool red)
{
    return LiveDotAnimation::colorOfAsset(
        red ? QStringLiteral("assets/animations/ic_dot_animated_red.json")
            : QStringLiteral("assets/animations/ic_dot_animated.json"));
}
constexpr double kFrameChipRadius = 4;

// Only the live chip is padded at the sides; the others are as wide as their label.
int frameChipPadding(bool live)
{
    return live ? int(std::lround(SizeConfig::calculateHorizontal(4))) : 0;
}

} // namespace

ChartTimeFrameButton::ChartTimeFrameButton(const QString &label, bool live, QWidget *parent)
    : QAbstractButton(parent), m_live(live)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(ThemeModel::current().bodyLarge.font());
    // Measured once, after the text and font are set. Layout and painting both reuse this width,
    // so neither text nor font should change afterwards without measuring again.
    m_labelWidth = QFontMetrics(font()).horizontalAdvance(text());
    if (m_live)
        m_liveDot = new LiveDotAnimation(frameDotColor(false), kFrameDotSize, this);
}

int ChartTimeFrameButton::labelWidth() const
{
    return m_labelWidth;
}

// With a horizontal padding of 4, a 40 pixel label needs 40 + 2 + 15 + 2 * 4 = 65 on the live chip
// and just 40 on another.
QSize ChartTimeFrameButton::sizeHint() const
{
    const int dot = m_live ? kFrameDotGap + kFrameDotSize : 0;
    const int height =
        QFontMetrics(font()).height() + int(std::lround(SizeConfig::calculateVertical(4)));
    return {labelWidth() + dot + 2 * frameChipPadding(m_live), height};
}

void ChartTimeFrameButton::setColors(const QColor &chartColor, const QColor &backgroundColor,
                                     bool selected)
{
    m_chartColor = chartColor;
    m_backgroundColor = backgroundColor;
    m_selected = selected;
    if (m_live) {
        const bool red = chartColor == QColor(palette::kWhite);
        // The dot takes its colour at construction, so a switch between red and neutral replaces
        // it, while other colour changes leave the running animation alone.
        if (m_dotRed != red) {
            m_dotRed = red;
            delete m_liveDot;
            m_liveDot = new LiveDotAnimation(frameDotColor(red), kFrameDotSize, this);
            // A child created after its parent was shown stays hidden until it is shown
            // explicitly.
            m_liveDot->show();
        }
    }
    placeLiveDot();
    m_picture = QPixmap();
    update();
}

void ChartTimeFrameButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_picture = QPixmap();
    placeLiveDot();
}

void ChartTimeFrameButton::placeLiveDot()
{
    if (m_liveDot == nullptr)
        return;
    const int left = frameChipPadding(true) + labelWidth() + kFrameDotGap;
    const int bottomPadding = int(std::lround(SizeConfig::calculateVertical(4)));
    // With vertical paddings of 4 and 5, a chip 28 high gives (28 - 4 - 15) / 2 = 4 in whole
    // numbers, plus 5, so the dot starts at 9. The clamp below keeps it from starting above a very
    // low chip.
    const int top = (height() - bottomPadding - kFrameDotSize) / 2 +
                    int(std::lround(SizeConfig::calculateVertical(5)));
    m_liveDot->move(left, std::max(0, top));
}

void ChartTimeFrameButton::paintEvent(QPaintEvent *event)
{
    // The live dot repaints a corner of the chip thirty times a second: the chip is copied.
    const double ratio = devicePixelRatioF();
    // The ratio is compared as well, so moving the window to a screen with another scale redraws
    // the chip sharply.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio)
        drawPicture(ratio);
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The target is in logical pixels but the source in the pixmap's own: at ratio 2 a dirty
    // corner at x = 10 is read from x = 20.
    painter.drawPixmap(dirty, m_picture,
                       QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void ChartTimeFrameButton::drawPicture(double ratio)
{
    m_picture = QPixmap(size() * ratio);
    // Set before the painter is created, so that the drawing below can use the widget's logical
    // coordinates.
    m_picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, and the rounded shape leaves the corners uncovered.
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kFrameChipRadius, kFrameChipRadius);
    painter.fillPath(shape, m_selected ? m_chartColor : m_backgroundColor);
    painter.setPen(m_selected ? m_backgroundColor : m_chartColor);
    painter.setFont(font());
    const int bottomPadding = int(std::lround(SizeConfig::calculateVertical(4)));
    const QRect label(frameChipPadding(m_live), 0, labelWidth(), height() - bottomPadding);
    painter.drawText(label, Qt::AlignCenter, text());
}

} // namespace tovra::market
