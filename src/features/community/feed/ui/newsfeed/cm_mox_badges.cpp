/*
 * Draws a supporter pill, a horizontal gradient with an icon on the left and white text beside it,
 * and picks which of two preset pills a package gets. The base class measures its label once while
 * being built and fixes its size to the result. Painting then reuses the same font and offsets, so
 * measuring and drawing have to change together.
 */
#include "features/community/feed/ui/newsfeed/cm_mox_badges.h"

#include "core/i18n.h"
#include "widgets/theme/community_palette.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>

namespace tovra::community {

namespace colors = palette::community;

namespace {

constexpr int kHeight = 18;
constexpr int kIcon = 12;
constexpr int kPadding = 6;
constexpr int kGap = 3;

// Shared by sizeHint() and paintEvent(): a different font in either one would leave the text cut
// off or the pill too wide.
QFont pillFont()
{
    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

CmMoxPackagePill::CmMoxPackagePill(QString label, const QString &icon, QColor start, QColor end,
                                   QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_start(start), m_end(end)
{
    setAccessibleName(m_label);
    auto *svg = new QSvgWidget(assetsDir() + QStringLiteral("/mox/") + icon, this);
    svg->setFixedSize(kIcon, kIcon);
    // Centres the icon vertically: (18 - 12) / 2 leaves 3 px above and below.
    svg->move(kPadding, (kHeight - kIcon) / 2);
    svg->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Needs m_label, which the initializer list has already set. The label never changes
    // afterwards, so the size stays right.
    setFixedSize(sizeHint());
}

QSize CmMoxPackagePill::sizeHint() const
{
    const int text = QFontMetrics(pillFont()).horizontalAdvance(m_label);
    // A label 40 px wide gives 6 + 12 + 3 + 40 + 6 = 67 px.
    return {kPadding + kIcon + kGap + text + kPadding, kHeight};
}

void CmMoxPackagePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    QPainterPath pill;
    // A radius of half the height, 9 px, turns both ends into half circles.
    pill.addRoundedRect(QRectF(rect()), kHeight / 2.0, kHeight / 2.0);
    painter.fillPath(pill, gradient);
    painter.setPen(Qt::white);
    painter.setFont(pillFont());
    painter.drawText(QRect(kPadding + kIcon + kGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

CmBadgeMoxFan::CmBadgeMoxFan(QWidget *parent)
    : CmMoxPackagePill(i18n(QStringLiteral("cm_badge_mox_fan")), QStringLiteral("badge_star.svg"),
                       QColor(colors::kFanStart), QColor(colors::kFanEnd), parent)
{
    setObjectName(QStringLiteral("CmBadgeMoxFan"));
}

CmBadgeMoxFanVip::CmBadgeMoxFanVip(QWidget *parent)
    : CmMoxPackagePill(i18n(QStringLiteral("cm_badge_mox_fan_vip")),
                       QStringLiteral("badge_diamond.svg"), QColor(colors::kFanVipStart),
                       QColor(colors::kFanVipEnd), parent)
{
    setObjectName(QStringLiteral("CmBadgeMoxFanVip"));
}

CmMoxPackagePill *cmMoxPackageBadge(MoxPackageType package, QWidget *parent)
{
    // Only buffet gets the VIP pill; every other package falls through to the plain one.
    if (package == MoxPackageType::buffet)
        return new CmBadgeMoxFanVip(parent);
    return new CmBadgeMoxFan(parent);
}

} // namespace tovra::community
