/*
 * Paints a checklist row by hand, with the circle on the left, the label in the middle and an
 * optional arrow on the right. setState() stores the two flags and asks for a repaint;
 * paintEvent() reads them and changes nothing. Taps are left to the TapArea base.
 */
#include "features/authentication/ui/onboarding/onboarding_step_row.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::authentication {

namespace {

constexpr double kStepBorder = 1.3;
constexpr int kStepLabelGap = 8;

TextStyle onboardingRowStyle()
{
    return TextStyle{14, 400, 20, QColor(palette::kStepText)};
}

} // namespace

OnboardingStepRow::OnboardingStepRow(QString label, std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent), m_label(std::move(label))
{
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The tap function is left in place when the arrow is hidden, so refusing a closed step is up to
// its receiver.
void OnboardingStepRow::setState(bool done, bool showArrow)
{
    m_done = done;
    m_showArrow = showArrow;
    setCursor(showArrow ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize OnboardingStepRow::sizeHint() const
{
    // max(24, 20) + 8 gives 32: the circle with 4 free above and below. The fixed vertical policy
    // holds the row to it.
    return QSize(200, std::max(kCircleSize, onboardingRowStyle().lineHeight) + 8);
}

void OnboardingStepRow::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The pen is centred on the outline, so the rectangle is inset by half of 1.3; the stroke then
    // ends at the edge of the 24 square instead of being cut off at x = 0.
    const QRectF circle(kStepBorder / 2, (height() - kCircleSize) / 2.0 + kStepBorder / 2,
                        kCircleSize - kStepBorder, kCircleSize - kStepBorder);
    painter.setPen(QPen(m_done ? theme.primaryColor : theme.unselectedWidgetColor, kStepBorder));
    painter.setBrush(m_done ? QBrush(theme.primaryColor) : QBrush(Qt::transparent));
    painter.drawEllipse(circle);
    // The white check of size 16 inside a margin of 4.
    const QRectF mark = circle.adjusted(4 - kStepBorder / 2, 4 - kStepBorder / 2,
                                        -4 + kStepBorder / 2, -4 + kStepBorder / 2);
    // The points are fractions of the mark's box. The check is stroked in both states; m_done
    // changes the circle's colours alone.
    QPainterPath check;
    check.moveTo(mark.left() + mark.width() * 0.18, mark.top() + mark.height() * 0.52);
    check.lineTo(mark.left() + mark.width() * 0.42, mark.top() + mark.height() * 0.74);
    check.lineTo(mark.left() + mark.width() * 0.84, mark.top() + mark.height() * 0.3);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);

    const TextStyle style = onboardingRowStyle();
    // 16 are kept free for the arrow: a row 200 wide leaves the label 200 - 24 - 8 - 16 = 152.
    const int arrowWidth = m_showArrow ? 16 : 0;
    const QRect text(kCircleSize + kStepLabelGap, 0,
                     width() - kCircleSize - kStepLabelGap - arrowWidth, height());
    painter.setPen(style.color);
    painter.setFont(style.font());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_label);

    if (m_showArrow) {
        // The middle of the reserved 16, so the arrow's points lie between width - 11 and width -
        // 5, clear of the label.
        const double cx = width() - 8;
        const double cy = height() / 2.0;
        painter.setPen(
            QPen(theme.unselectedWidgetColor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath arrow;
        arrow.moveTo(cx - 3, cy - 6);
        arrow.lineTo(cx + 3, cy);
        arrow.lineTo(cx - 3, cy + 6);
        painter.drawPath(arrow);
    }
}

} // namespace tovra::authentication
