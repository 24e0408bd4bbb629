/*
 * Paints one menu action, a label followed by an icon on a circle, at a stage of expansion set
 * from outside. It runs no animation: the owner sets the progress and the label's visibility, and
 * each real change asks for a repaint. Clicks go to the callback given at construction.
 */
#include "screens/main_tab_bar/floating_menu_action.h"

#include "widgets/images/image_file.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace tovra::screens {

namespace {

constexpr int kLabelGap = 8;

// Shared by measuring and painting, so the width reserved for the label fits the text drawn.
QFont labelFont()
{
    return ThemeModel::current().titleMedium.withWeight(700).font();
}

} // namespace

FloatingMenuAction::FloatingMenuAction(const QString &title, const QString &iconPath,
                                       std::function<void()> onPressed, QWidget *parent)
    : QAbstractButton(parent), m_icon(iconFromFile(iconPath).pixmap(kIcon, kIcon))
{
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The callback is moved into the connection, and an empty one makes the click do nothing.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void FloatingMenuAction::setProgress(double progress)
{
    // Skips needless repaints. The comparison is relative, so any tiny value still counts as
    // different from an exact 0.
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    update();
}

void FloatingMenuAction::setLabelShown(bool shown)
{
    if (m_labelShown == shown)
        return;
    m_labelShown = shown;
    update();
}

// Reserves room for the label even while it is hidden, so showing it does not shift the circle. A
// label 100 wide gives 100 + 8 + 48 = 156 by 48.
QSize FloatingMenuAction::sizeHint() const
{
    const int label = QFontMetrics(labelFont()).horizontalAdvance(text());
    return {label + kLabelGap + kCircle, kCircle};
}

void FloatingMenuAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_progress);
    // A quarter turn about the centre while closed, upright when open.
    const QPointF centre = QRectF(rect()).center();
    // The two shifts make the turn go about the middle of the whole widget, label included,
    // instead of its top-left corner. At a progress of 0.5 it stands at 45 degrees and half
    // opacity.
    painter.translate(centre);
    painter.rotate((1 - m_progress) * 90);
    painter.translate(-centre);

    const QRectF circle(width() - kCircle, 0, kCircle, kCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    const QPointF iconAt = circle.center() - QPointF(kIcon / 2.0, kIcon / 2.0);
    painter.drawPixmap(iconAt, m_icon);

    if (m_labelShown) {
        painter.setFont(labelFont());
        painter.setPen(Qt::white);
        // Ends 8 before the circle, and the right alignment keeps the text next to it.
        const QRectF label(0, 0, width() - kCircle - kLabelGap, height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, text());
    }
}

} // namespace tovra::screens
