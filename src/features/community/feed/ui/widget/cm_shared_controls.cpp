/*
 * Small pieces shared by the community's screens: painted dividers, a loading placeholder, a
 * floating button, a labelled figure and an SVG loader. The divider and the button draw themselves
 * in their paint events from stored state, and their setters skip calls that change nothing. The
 * placeholder and the figure tile are put together from child widgets in layouts, so their parents
 * own everything that is created here. The tile gets its icon from the same SVG loader that other
 * widgets call directly.
 */
#include "features/community/feed/ui/widget/cm_shared_controls.h"

#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

CmFullWidthDivider::CmFullWidthDivider(int thickness, QColor color, QWidget *parent)
    : QWidget(parent), m_color(std::move(color))
{
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CmFullWidthDivider::setColor(const QColor &color)
{
    // Setting the same colour again costs no repaint, so callers may repeat the call freely.
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void CmFullWidthDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}

CmPostDivider::CmPostDivider(QWidget *parent)
    : CmFullWidthDivider(4, QColor(colors::kDivider), parent)
{}

// Stands in for a post while it loads. The author row is a 40-pixel square beside two bars that
// take 10 + 5 + 8 = 23 pixels in height, and the trailing stretch keeps them to the left. An image
// post then gets one 250-pixel block; every other type gets a 172-pixel block with three text bars
// under it.
CmPostSkeleton::CmPostSkeleton(CmPostDataType type, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    auto *user = new QHBoxLayout();
    user->setSpacing(10);
    user->addWidget(new BoxSkeleton({.width = 40, .height = 40}, this));
    auto *lines = new QVBoxLayout();
    lines->setSpacing(5);
    lines->addWidget(new BoxSkeleton({.width = 100, .height = 10}, this));
    lines->addWidget(new BoxSkeleton({.width = 150, .height = 8}, this));
    user->addLayout(lines);
    user->addStretch(1);
    column->addLayout(user);
    if (type == CmPostDataType::image) {
        column->addWidget(new BoxSkeleton({.height = 250, .cornerRadius = 8}, this));
    } else {
        column->addWidget(new BoxSkeleton({.height = 172, .cornerRadius = 8}, this));
        column->addWidget(new BoxSkeleton({.width = 150, .height = 12}, this));
        column->addWidget(new BoxSkeleton({.height = 20}, this));
        column->addWidget(new BoxSkeleton({.height = 30}, this));
    }
}

CmBackToTopButton::CmBackToTopButton(std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("CmBackToTopButton"));
    setFixedSize(64, 64);
    // Hidden explicitly to agree with m_visible, which starts false. Otherwise the button would
    // appear together with its parent, and toggleVisible(false) would return early without hiding
    // it.
    hide();
}

void CmBackToTopButton::toggleVisible(bool visible)
{
    // Compares with the last requested state, not with isVisible(), which is also false while a
    // parent is hidden. Calling show() or hide() directly would leave m_visible out of step.
    if (visible == m_visible)
        return;
    m_visible = visible;
    setVisible(visible);
    // Brings the button above siblings that were added or raised while it was hidden.
    if (visible)
        raise();
}

void CmBackToTopButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 32-pixel disc sits in the middle of the 64-pixel widget, leaving 16 pixels on each side
    // that still belong to the widget and give the shadow room.
    const QRectF circle(16, 16, 32, 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors::kBackToTopShadow));
    // The shadow is the disc moved 2 down and grown by 1 on each side: (16, 16, 32, 32) becomes
    // (15, 17, 34, 34). It is drawn first so that the disc covers all but its rim.
    painter.drawEllipse(circle.translated(0, 2).adjusted(-1, -1, 1, 1));
    painter.setBrush(QColor(colors::kLink));
    painter.drawEllipse(circle);
    QPen arrow(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(arrow);
    // With the centre at (32, 32), the shaft runs from (32, 39) up to (32, 25), and the head joins
    // (26, 31) and (38, 31) at that same tip.
    const QPointF c = circle.center();
    painter.drawLine(c + QPointF(0, 7), c + QPointF(0, -7));
    painter.drawPolyline(QPolygonF{c + QPointF(-6, -1), c + QPointF(0, -7), c + QPointF(6, -1)});
}

QWidget *buildInvestmentTile(const QString &icon, const QString &label, const QString &value,
                             QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("CmInvestmentTile"));
    // Maximum makes the size hint the upper limit, so a wide row cannot stretch the tile beyond
    // its content.
    tile->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *box = new QWidget(tile);
    box->setFixedSize(40, 40);
    // The box has no layout, so the picture is placed by hand and fills it exactly.
    QWidget *picture = cmSvg(icon, QSize(40, 40), box);
    picture->move(0, 0);
    row->addWidget(box, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto *name = new ClampedLabel(label, 1, tile);
    name->setObjectName(QStringLiteral("CmInvestmentTileLabel"));
    name->setFont(TextStyle{12, 500, 16, QColor(colors::kMuted)}.font());
    name->setStyleSheet(TextStyle{12, 500, 16, QColor(colors::kMuted)}.styleSheet());
    texts->addWidget(name);
    auto *figure = new QLabel(value.isEmpty() ? QStringLiteral("--") : value, tile);
    figure->setObjectName(QStringLiteral("CmInvestmentTileValue"));
    figure->setStyleSheet(TextStyle{14, 700, 20, QColor(colors::kInk)}.styleSheet());
    texts->addWidget(figure);
    row->addLayout(texts);
    return tile;
}

QWidget *cmSvg(const QString &relative, QSize size, QWidget *parent)
{
    // The path is resolved by cmAsset, so callers pass it relative to the community's assets. The
    // fixed size scales the drawing and keeps layouts from resizing it.
    auto *svg = new QSvgWidget(cmAsset(relative), parent);
    svg->setFixedSize(size);
    return svg;
}

} // namespace tovra::community
