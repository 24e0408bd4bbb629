#include "widgets/animation/animated_number_text.h"

#include "shared/text/text_helper.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/animation/paced_animation.h"
#include "widgets/controls/figure_glyphs.h"

#include <QPainter>

#include <cmath>

namespace tovra {

QString animatedValueText(ValueType type, double value)
{
    switch (type) {
    case ValueType::balance:
        return text_helper::formatDong(value);
    case ValueType::percent:
        return QString::number(std::abs(value / 100), 'f', 2) + QStringLiteral("%");
    case ValueType::price_stock:
        return text_helper::compatDoubleText(value / 1000, 2);
    }
    return {};
}

AnimatedNumberText::AnimatedNumberText(double start, double end, int durationMs, Builder builder,
                                       QFont font, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_start(start)
    , m_end(end)
    , m_builder(std::move(builder))
    , m_font(std::move(font))
    , m_color(color)
    , m_controller(new PacedAnimation(kPacedFramesPerSecond, this))
{
    // The widget's font is the one drawn, so that what measures it measures the figure.
    setFont(m_font);
    measureWidest();
    m_controller->setDuration(2 * durationMs);
    // Most paced frames round to the text and size already drawn.
    connect(m_controller, &PacedAnimation::frame, this, [this] {
        if (currentFrame() != m_painted)
            update();
    });
    setAnimation();
}

void AnimatedNumberText::setValues(double start, double end)
{
    m_start = start;
    m_end = end;
    // The new text may be wider (more digits, a sign): the layout is asked for room first, and
    // only then, since a new layout of the page costs more than the figure's own frames.
    if (measureWidest())
        updateGeometry();
    setAnimation();
    update();
}

void AnimatedNumberText::setAnimation()
{
    if (m_start != m_end) {
        m_controller->stop();
        m_controller->start();
    }
}

bool AnimatedNumberText::isRunning() const
{
    return m_controller->isRunning();
}

double AnimatedNumberText::currentValue() const
{
    return countUpValue(m_start, m_end, m_controller->progress());
}

double AnimatedNumberText::currentScale() const
{
    return countUpScale(m_controller->progress());
}

QString AnimatedNumberText::currentText() const
{
    return m_builder ? m_builder(currentValue()) : QString();
}

AnimatedNumberText::Frame AnimatedNumberText::currentFrame() const
{
    const int base = m_font.pixelSize();
    return {currentText(), base > 0 ? int(std::round(base * currentScale())) : 0};
}

QSize AnimatedNumberText::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {int(std::ceil(m_widest * kCountUpPeakScale)) + 8 + m.left() + m.right(),
            QFontMetrics(m_font).height() + m.top() + m.bottom()};
}

bool AnimatedNumberText::measureWidest()
{
    // Every value shown lies between the two ends, so the wider end's text (with its sign)
    // holds them all, swollen too.
    const QFontMetrics metrics(m_font);
    const int widest = m_builder ? std::max(metrics.horizontalAdvance(m_builder(m_start)),
                                            metrics.horizontalAdvance(m_builder(m_end)))
                                 : 0;
    const bool changed = widest != m_widest;
    m_widest = widest;
    return changed;
}

void AnimatedNumberText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    const QRect box = contentsRect();
    const Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft;
    m_painted = currentFrame();
    if (m_painted->pixelSize > 0) {
        // The text swells from its left edge, the side it is aligned to, so that a figure never
        // grows out of its place on the left: through whole font sizes, whose figures are drawn
        // from glyphs read once rather than shaped at every frame.
        QFont font = m_font;
        font.setPixelSize(m_painted->pixelSize);
        FigureGlyphs::drawText(painter, font, box, alignment, m_painted->text);
        return;
    }
    const double scale = currentScale();
    const QPointF anchor(box.left(), QRectF(box).center().y());
    painter.translate(anchor);
    painter.scale(scale, scale);
    painter.translate(-anchor);
    painter.setFont(m_font);
    painter.drawText(box, int(alignment), m_painted->text);
}

} // namespace tovra
