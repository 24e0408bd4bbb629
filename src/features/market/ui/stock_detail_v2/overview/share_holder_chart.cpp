#include "features/market/ui/stock_detail_v2/overview/share_holder_chart.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace tovra::market {

namespace {

constexpr double kRingWidth = 0.35; // of the outer radius
constexpr double kLabelGap = 14;

struct DoughnutGeometry
{
    QPointF centre;
    double radius = 0;
};

DoughnutGeometry doughnutGeometry(const QRect &rect)
{
    // Room outside the ring for the labels and their connectors.
    const double radius =
        std::max(10.0, std::min(rect.width() / 2.0 - 70, rect.height() / 2.0 - 20));
    return {QRectF(rect).center(), radius};
}

double totalPercentage(const QList<ShareHolder> &lines)
{
    double total = 0;
    for (const auto &line : lines)
        total += line.percentage;
    return total;
}

/// The ring, drawn from 12 o'clock clockwise like the chart control did.
class ShareHolderDoughnut final : public QWidget
{
public:
    ShareHolderDoughnut(const ShareHolderChart &owner, QWidget *parent)
        : QWidget(parent), m_owner(owner)
    {
        setObjectName(QStringLiteral("ShareHolderDoughnut"));
        setFixedHeight(int(SizeConfig::screenHeight() / 4));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &lines = m_owner.shareHolders();
        const double total = totalPercentage(lines);
        if (total <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto [centre, radius] = doughnutGeometry(rect());
        const QRectF outer(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        const double inner = radius * (1 - kRingWidth);
        double start = 90; // degrees, counter-clockwise from 3 o'clock
        QList<QRectF> placed;
        painter.setFont(ctl::bodySmall());
        const QFontMetricsF metrics(painter.font());
        for (const auto &line : lines) {
            const double span = -line.percentage / total * 360;
            QPainterPath slice;
            slice.arcMoveTo(outer, start);
            slice.arcTo(outer, start, span);
            const QRectF hole(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
            slice.arcTo(hole, start + span, -span);
            slice.closeSubpath();
            painter.fillPath(slice, line.color);

            const double middle = (start + span / 2) * std::numbers::pi / 180;
            const QPointF direction(std::cos(middle), -std::sin(middle));
            const QPointF from = centre + direction * radius;
            QPointF to = centre + direction * (radius + kLabelGap);
            const QString text = shareHolderLabel(line.percentage);
            const QSizeF size = metrics.size(0, text);
            const bool right = direction.x() >= 0;
            QRectF box(right ? to.x() + 4 : to.x() - 4 - size.width(), to.y() - size.height() / 2,
                       size.width(), size.height());
            for (const QRectF &other : placed)
                if (box.intersects(other)) // colliding labels move down, out of the way
                    box.moveTop(other.bottom() + 1);
            to.setY(box.center().y());
            placed.append(box);
            painter.setPen(QPen(line.color, 1));
            painter.drawLine(from, to);
            painter.setPen(ctl::textColor());
            painter.drawText(box, Qt::AlignCenter, text);
            start += span;
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = m_owner.sliceAt(event->position().toPoint());
        if (index < 0)
            return;
        const ShareHolder &line = m_owner.shareHolders().at(index);
        QToolTip::showText(event->globalPosition().toPoint(),
                           line.name + QStringLiteral(": ") + shareHolderLabel(line.percentage),
                           this, rect(), ShareHolderChart::kTooltipMs);
    }

private:
    const ShareHolderChart &m_owner;
};

QWidget *shareHolderLegendRow(const ShareHolder &line, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto *dot = new QLabel(row);
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;")
                           .arg(line.color.name(QColor::HexArgb)));
    auto *name = new QLabel(row);
    name->setFont(ctl::bodySmall());
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(name->fontMetrics().elidedText(line.name, Qt::ElideRight,
                                                 int(SizeConfig::screenWidth()) - 60));
    name->setToolTip(line.name);
    layout->addWidget(dot);
    layout->addWidget(name, 1);
    return row;
}

} // namespace

QString shareHolderLabel(double percentage)
{
    return text_helper::compatDoubleText(percentage * 100, 2) + QStringLiteral("%");
}

ShareHolderChart::ShareHolderChart(QList<ShareHolder> shareHolders, QWidget *parent)
    : QWidget(parent), m_shareHolders(std::move(shareHolders))
{
    setObjectName(QStringLiteral("ShareHolderChart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);
    auto *title = new QLabel(i18n(QStringLiteral("Main shareholder")), this);
    title->setFont(ctl::titleMedium());
    column->addWidget(title);
    m_doughnut = new ShareHolderDoughnut(*this, this);
    column->addWidget(m_doughnut);
    for (const auto &line : m_shareHolders)
        column->addWidget(shareHolderLegendRow(line, this));
}

int ShareHolderChart::sliceAt(const QPoint &point) const
{
    const double total = totalPercentage(m_shareHolders);
    if (total <= 0)
        return -1;
    const auto [centre, radius] = doughnutGeometry(m_doughnut->rect());
    const QPointF offset = QPointF(point) - centre;
    const double distance = std::hypot(offset.x(), offset.y());
    if (distance > radius || distance < radius * (1 - kRingWidth))
        return -1;
    // Clockwise from 12 o'clock, 0..360.
    double angle = std::atan2(offset.x(), -offset.y()) * 180 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    double end = 0;
    for (int i = 0; i < m_shareHolders.size(); ++i) {
        end += m_shareHolders.at(i).percentage / total * 360;
        if (angle <= end)
            return i;
    }
    return int(m_shareHolders.size()) - 1;
}

} // namespace tovra::market
