/*
 * Builds small reusable widgets from Qt layouts, labels and direct painting: dividers, a loading
 * placeholder, a tappable user row, a back-to-top button and an SVG helper. Child widgets are
 * handed to their parent, which deletes them. The button keeps its own visibility flag, so showing
 * and hiding it has to go through `toggleVisible`.
 */
#include "features/community/ui/widget/cm_shared_controls.h"

#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/community_navigator.h"
#include "features/community/ui/newsfeed/cm_post_helpers.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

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
    // The height is pinned while the width may grow, so the line spans whatever its layout offers.
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CmFullWidthDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}

CmPostDivider::CmPostDivider(QWidget *parent)
    : CmFullWidthDivider(4, QColor(colors::kDivider), parent)
{}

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
    // An image post gets one tall box; other types get a 172 high block followed by three
    // text-like bars.
    if (type == CmPostDataType::image) {
        column->addWidget(new BoxSkeleton({.height = 250, .cornerRadius = 8}, this));
    } else {
        column->addWidget(new BoxSkeleton({.height = 172, .cornerRadius = 8}, this));
        column->addWidget(new BoxSkeleton({.width = 150, .height = 12}, this));
        column->addWidget(new BoxSkeleton({.height = 20}, this));
        column->addWidget(new BoxSkeleton({.height = 30}, this));
    }
}

CmUserTile::CmUserTile(User user, QWidget *parent) : TapArea({}, parent)
{
    setObjectName(QStringLiteral("CmUserTile_") + user.id);
    const QString id = user.id;
    // The lambda holds its own copy of the id and creates the navigator at tap time, so building a
    // tile needs no navigator.
    setOnTap([id] { communityInjector().create<CommunityNavigator>()->toProfileScreen(id); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(6);
    row->addWidget(new CircleNetworkImage(user.avatarUrl, 40, this));
    auto *column = new QVBoxLayout();
    column->setSpacing(2);
    auto *name = new QLabel(user.fullName, this);
    name->setWordWrap(true);
    // Room for two lines of 18, so 36 in all; a longer name wraps but is cut off there.
    name->setMaximumHeight(2 * 18);
    name->setStyleSheet(TextStyle{14, 600, 17, QColor(colors::kInk)}.styleSheet());
    auto *nickname = new QLabel(QStringLiteral("@") + user.nickname, this);
    nickname->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kMuted)}.styleSheet());
    column->addWidget(name);
    column->addWidget(nickname);
    row->addLayout(column, 1);
}

CmBackToTopButton::CmBackToTopButton(std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("CmBackToTopButton"));
    setFixedSize(64, 64);
    // Starts hidden and appears through `toggleVisible(true)`.
    hide();
}

void CmBackToTopButton::toggleVisible(bool visible)
{
    // Repeated calls with the same value, as scrolling may produce, end here without touching the
    // widget.
    if (visible == m_visible)
        return;
    m_visible = visible;
    setVisible(visible);
    // Siblings created later would otherwise be stacked above the button and cover it.
    if (visible)
        raise();
}

void CmBackToTopButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 32 wide circle centred in the 64 wide widget; the margin of 16 leaves room for the shadow
    // and widens the tap target.
    const QRectF circle(16, 16, 32, 32);
    painter.setPen(Qt::NoPen);
    // `fromRgba` keeps the alpha, which `QColor(QRgb)` would drop and so paint the shadow opaque.
    painter.setBrush(QColor::fromRgba(colors::kBackToTopShadow));
    // Drawn before the circle, which covers its middle: moved 2 down and grown by 1 per side, it
    // spans (15, 17) to (49, 51).
    painter.drawEllipse(circle.translated(0, 2).adjusted(-1, -1, 1, 1));
    painter.setBrush(QColor(colors::kLink));
    painter.drawEllipse(circle);
    QPen arrow(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(arrow);
    const QPointF c = circle.center();
    painter.drawLine(c + QPointF(0, 7), c + QPointF(0, -7));
    // With the centre at (32, 32) the head runs (26, 31), (32, 25), (38, 31), meeting the shaft's
    // top. A polyline is not filled by the current brush.
    painter.drawPolyline(QPolygonF{c + QPointF(-6, -1), c + QPointF(0, -7), c + QPointF(6, -1)});
}

QWidget *cmSvg(const QString &relative, QSize size, QWidget *parent)
{
    auto *svg = new QSvgWidget(cmAsset(relative), parent);
    svg->setFixedSize(size);
    return svg;
}

} // namespace tovra::community
