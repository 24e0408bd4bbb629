/*
 * Builds one plan card as a fixed-width column of labels and paints the box behind them. The
 * constructor fills the labels once from the plan; paintEvent then draws the white box, the
 * coloured strip and the border. The strip label holds only the text while the painter supplies
 * its colour, so both use kStripHeight.
 */
#include "features/premium/ui/plan_card.h"

#include "core/i18n.h"
#include "features/premium/ui/current_plan_texts.h"
#include "features/premium/ui/premium_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::premium {

namespace {

constexpr double kCardRadius = 8;
constexpr int kStripHeight = 24;

} // namespace

PlanCard::PlanCard(SubscriptionTierType tier, const std::optional<Plan> &plan, int width,
                   QWidget *parent)
    : QWidget(parent), m_tier(tier), m_empty(!plan)
{
    const bool vip = tier == SubscriptionTierType::vip;
    setObjectName(vip ? QStringLiteral("vipPlanCard") : QStringLiteral("basicPlanCard"));
    setFixedWidth(width);
    // An empty card keeps its name and width but gets no layout. Below this line the plan holds a
    // value, so dereferencing it is valid.
    if (m_empty)
        return;
    m_priceText = vip ? vipPriceText(*plan) : basicPriceText(*plan);
    auto *column = new QVBoxLayout(this);
    // No top or side margin, so that the strip label lies exactly over the band painted from y = 0
    // across the full width.
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(4);

    m_strip = premiumLabel(vip ? i18n(QStringLiteral("premium_plan_vip"))
                               : i18n(QStringLiteral("premium_plan_basic")),
                           TextStyle{12, 400, 16, Qt::white}, this, Qt::AlignCenter, true);
    m_strip->setObjectName(QStringLiteral("planCardStrip"));
    m_strip->setFixedHeight(kStripHeight);
    column->addWidget(m_strip);
    column->addSpacing(4);

    const QColor priceColor = vip ? premiumVipBlue() : premiumBasicText();
    column->addWidget(
        premiumLabel(vip ? QStringLiteral("Tovra VIP") : i18n(QStringLiteral("dw_free")),
                     TextStyle{14, 700, 20, QColor(Qt::black)}, this, Qt::AlignCenter, true));
    auto *price =
        premiumLabel(m_priceText, TextStyle{24, 700, 32, priceColor}, this, Qt::AlignCenter, true);
    price->setObjectName(QStringLiteral("planCardPrice"));
    column->addWidget(price);
    column->addWidget(premiumLabel(perMonthText(m_priceText),
                                   TextStyle{14, 700, 20, premiumBasicText()}, this,
                                   Qt::AlignCenter, true));
}

void PlanCard::paintEvent(QPaintEvent *)
{
    if (m_empty)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half of the 0.5 wide pen, whose stroke is centred on the path; otherwise its outer
    // half would fall outside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath outline;
    outline.addRoundedRect(box, kCardRadius, kCardRadius);
    painter.fillPath(outline, Qt::white);
    // The strip fills the card's top, inside its rounded corners.
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, width(), kStripHeight),
                     isSelected() ? premiumVipBlue() : premiumBasicStrip());
    // Drops the clip before the border is stroked, as it would cut off the outer half of the line.
    painter.restore();
    painter.setPen(QPen(isSelected() ? premiumSelectedBorder() : premiumBorder(), 0.5));
    painter.drawPath(outline);
}

} // namespace tovra::premium
