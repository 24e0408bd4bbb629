/*
 * Builds the column shown in place of an empty list: a picture on top, then either the caller's
 * widgets or a single message label. The picture widget receives the asset name together with a
 * painter function, which it falls back on when the asset gives no image. Which of the two
 * contents was used can be told afterwards from the label pointer.
 */
#include "widgets/states/empty_state_list_view.h"

#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/states/state_parts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tovra {

namespace {
// Drawn stand-in for a missing empty-state picture: a magnifier over a page.
void paintEmptyStateStandIn(QPainter &painter, double s)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ctl::dividerColor());
    painter.drawRoundedRect(QRectF(s * 0.2, s * 0.15, s * 0.5, s * 0.65), s * 0.05, s * 0.05);
    painter.setPen(QPen(ctl::primaryColor(), s * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(ctl::scaffoldBackgroundColor());
    painter.drawEllipse(QPointF(s * 0.58, s * 0.55), s * 0.16, s * 0.16);
    painter.drawLine(QPointF(s * 0.7, s * 0.67), QPointF(s * 0.82, s * 0.79));
}
} // namespace

EmptyStateListView::EmptyStateListView(Args args, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    // The picture is one and a half times the common icon size, so 100 gives 150.
    const int side = static_cast<int>(std::round(1.5 * SizeConfig::commonIconSize()));
    column->addWidget(new StatePicture(args.imageAsset, side, paintEmptyStateStandIn, this), 0,
                      Qt::AlignHCenter);
    // Given children win over the message, which is then ignored, and m_message stays null. Adding
    // them to the layout makes this widget their parent.
    if (!args.children.isEmpty()) {
        for (QWidget *child : std::as_const(args.children))
            column->addWidget(child);
    } else {
        m_message = makeStateMessageLabel(args.message.value_or(QString()), this);
        column->addWidget(m_message);
    }
    // Two parts of spare height below against one above: with 300 left over, 100 goes above and
    // 200 below.
    column->addStretch(2);
}

} // namespace tovra
