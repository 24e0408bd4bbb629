/*
 * Scrolls a single line by painting it shifted left by m_offset. Two animations write that offset
 * inside an endless loop group, while changes of text, size, visibility and pause go through
 * refresh(), which alone starts the loop and, when it stops it, puts the line back at its start.
 */
#include "widgets/animation/marquee_text.h"

#include "widgets/animation/motion_curves.h"

#include <QPainter>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace tovra {

MarqueeText::MarqueeText(QFont font, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_forward(new QVariantAnimation(this))
    , m_back(new QVariantAnimation(this))
    , m_loop(new QSequentialAnimationGroup(this))
{
    setFont(font);
    // Ignored lets a layout give less width than the text needs, which is what makes it overflow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (auto [animation, from, to] : {std::tuple{m_forward, 0.0, 1.0}, {m_back, 1.0, 0.0}}) {
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setDuration(kScrollMs);
        animation->setEasingCurve(easeIn());
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            // The overflow is read on each step, so a resize during a scroll moves the target too:
            // 260 of text in 200 overflows by 60, and a value of 0.5 shifts it by 30.
            m_offset = value.toDouble() * overflow();
            update();
        });
    }
    // Pauses cost no frames: the animation clock sleeps through them.
    m_loop->addPause(kPauseMs);
    m_loop->addAnimation(m_forward);
    m_loop->addPause(kPauseMs);
    m_loop->addAnimation(m_back);
    m_loop->setLoopCount(-1);
}

void MarqueeText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_loop->stop();
    updateGeometry();
    refresh();
}

void MarqueeText::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    refresh();
}

int MarqueeText::overflow() const
{
    return qMax(0, fontMetrics().horizontalAdvance(m_text) - width());
}

bool MarqueeText::isRunning() const
{
    return m_loop->state() == QAbstractAnimation::Running;
}

QSize MarqueeText::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

QSize MarqueeText::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void MarqueeText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color);
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    // drawText() takes the baseline: height 30 with a font 20 high and ascent 15 gives 5 + 15 =
    // 20.
    const int y = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(-m_offset, y), m_text);
}

void MarqueeText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void MarqueeText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shown = true;
    refresh();
}

void MarqueeText::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Also a minimised window: its widgets stay visible but nobody sees them.
    m_shown = false;
    refresh();
}

void MarqueeText::refresh()
{
    const bool run = overflow() > 0 && m_shown && !m_paused;
    // Nothing is done while the wanted state already holds, so resizing a scrolling line does not
    // send it back to the first pause.
    if (run == isRunning())
        return;
    if (run) {
        m_loop->start();
        return;
    }
    m_loop->stop();
    m_offset = 0;
    update();
}

} // namespace tovra
