/*
 * Draws one numbered step whose circle follows a progress value between 0 and 1. setActive flips
 * the flag at once and starts the animation; each animated value is stored and requests a repaint,
 * which mixes the colours anew. The underline follows the flag instead, so it switches without a
 * fade.
 */
#include "features/quiz/ui/shared/quiz_tab.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tovra::quiz {

QuizTab::QuizTab(int index, int width, QWidget *parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("QuizTab"));
    setFixedSize(width, 44);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(200);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
}

void QuizTab::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_fade->stop();
    // Starting from the current progress avoids a colour jump when a fade is reversed: switched
    // off at 0.4, it runs from 0.4 down to 0.
    m_fade->setStartValue(m_progress);
    m_fade->setEndValue(active ? 1.0 : 0.0);
    m_fade->start();
}

void QuizTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor idle(palette::kTrack);
    const QColor lit = ThemeModel::current().primaryColor;
    // Each channel is mixed linearly: progress 0 gives the idle colour, 1 the lit one.
    const QColor fill =
        QColor::fromRgbF(idle.redF() + (lit.redF() - idle.redF()) * m_progress,
                         idle.greenF() + (lit.greenF() - idle.greenF()) * m_progress,
                         idle.blueF() + (lit.blueF() - idle.blueF()) * m_progress);
    const QRectF circle(width() / 2.0 - 14, 4, 28, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    painter.setPen(m_progress > 0.5 ? QColor(Qt::white) : QColor(palette::kTextMuted));
    painter.setFont(ThemeModel::current().titleSmall.font());
    painter.drawText(circle, Qt::AlignCenter, QString::number(m_index + 1));
    // The bar's underline of this step.
    painter.fillRect(QRectF(0, height() - 3, width(), 3),
                     m_active ? lit : QColor(palette::kDivider));
}

} // namespace tovra::quiz
