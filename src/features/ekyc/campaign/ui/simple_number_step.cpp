/*
 * Shows a list of texts as numbered steps, each a circle with its text beside it, joined by
 * vertical lines. The constructor builds the rows and records the circles in order; paintEvent()
 * then asks connectors() for lines based on where the layout has placed those circles. The lines
 * belong to the parent widget, which paints before its children, so the circles are drawn over the
 * line ends.
 */
#include "features/ekyc/campaign/ui/simple_number_step.h"

#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

constexpr int kNumberStepGap = 12;

class StepCircle final : public QWidget
{
public:
    StepCircle(int number, QWidget *parent) : QWidget(parent), m_number(number)
    {
        setFixedSize(SimpleNumberStep::kCircleSize, SimpleNumberStep::kCircleSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(referralPaleBlue());
        // The pen is off while the disc is filled, so it has no outline, and is set again
        // afterwards because drawText() needs one.
        painter.drawEllipse(rect());
        painter.setPen(referralPrimary());
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

} // namespace

SimpleNumberStep::SimpleNumberStep(QStringList steps, bool html, QWidget *parent)
    : QWidget(parent), m_steps(std::move(steps))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kNumberStepGap);
    // Loops over m_steps because the parameter has been moved from. Numbers shown start at 1,
    // while the list starts at 0.
    for (int i = 0; i < m_steps.size(); ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *circle = new StepCircle(i + 1, this);
        m_circles.append(circle);
        row->addWidget(circle, 0, Qt::AlignTop);
        auto *text = referralLabel(m_steps[i], 14, 400, referralText(), this, html);
        // The first line sits level with the circle's centre; further lines run on below.
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Pushes the text down by half the difference between circle and line height; a circle of
        // 28 and a line of 20 would give 4 pixels.
        text->setContentsMargins(0, (kCircleSize - text->fontMetrics().height()) / 2, 0, 0);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
}

// Returns one line fewer than there are circles, and none for a list of zero or one. The geometry
// must come from a finished layout, so the result is worked out afresh on each call.
QList<QLine> SimpleNumberStep::connectors() const
{
    QList<QLine> lines;
    for (int i = 1; i < m_circles.size(); ++i) {
        const QRect above = m_circles[i - 1]->geometry();
        const QRect below = m_circles[i]->geometry();
        const int x = above.center().x();
        // QRect::bottom() is the last row inside the rectangle, so adding 1 starts the line just
        // below the circle: one at top 0 with height 28 has bottom 27, and the line starts at 28.
        lines.append(QLine(x, above.bottom() + 1, x, below.top()));
    }
    return lines;
}

void SimpleNumberStep::paintEvent(QPaintEvent *)
{
    // Drawn from circle to circle, so a text of several lines keeps its steps joined.
    QPainter painter(this);
    painter.setPen(QPen(referralPaleBlue(), 2));
    for (const QLine &line : connectors())
        painter.drawLine(line);
}

} // namespace tovra::ekyc
