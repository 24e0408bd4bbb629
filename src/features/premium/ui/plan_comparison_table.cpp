/*
 * Lays the basic and VIP plans side by side in a three-column grid and paints the frame and column
 * lines. The constructor makes three widgets per row and hands them to addRow, which puts each in
 * a padded box in the grid. Row 0 is the header and rows 1 to 8 are the benefits, whose cells hold
 * figures from the plans, fixed translated texts or icons. m_grid stays null unless there are two
 * plans; paintEvent checks it before drawing and takes the column positions from it.
 */
#include "features/premium/ui/plan_comparison_table.h"

#include "core/i18n.h"
#include "features/premium/ui/current_plan_texts.h"
#include "features/premium/ui/premium_picture.h"
#include "features/premium/ui/premium_style.h"
#include "widgets/theme/palette.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::premium {

namespace {

const TextStyle kRowLabelStyle{12, 400, 16, QColor(palette::kTextStrong)};

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    return premiumLabel(text, kRowLabelStyle, parent, Qt::AlignCenter);
}

QLabel *cellText(const QString &text, SubscriptionTierType tier, QWidget *parent)
{
    const QColor color = tier == SubscriptionTierType::vip ? premiumVipBlue() : premiumBasicText();
    return premiumLabel(text, TextStyle{12, 700, 16, color}, parent, Qt::AlignCenter);
}

QWidget *icon(const char *path, QWidget *parent)
{
    auto *picture = new PremiumPicture(QLatin1String(path), QSize(16, 16), parent);
    // The object name follows from the path, so the two icons can be told apart in the widget
    // tree; a path that does not end in ic_done.svg counts as none.
    picture->setObjectName(QLatin1String(path).endsWith(QLatin1String("ic_done.svg"))
                               ? QStringLiteral("doneIcon")
                               : QStringLiteral("noneIcon"));
    return picture;
}

QWidget *noneIcon(QWidget *parent)
{
    return icon("assets/premium/ic_none.svg", parent);
}

QWidget *doneIcon(QWidget *parent)
{
    return icon("assets/premium/ic_done.svg", parent);
}

// Stacks the mark over the title. The result is a plain widget and not a QLabel, so addRow centres
// it as it does a picture.
QWidget *headerCell(const char *mark, const QString &title, SubscriptionTierType tier,
                    QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new PremiumPicture(QLatin1String(mark), QSize(24, 18), cell), 0,
                      Qt::AlignHCenter);
    column->addWidget(cellText(title, tier, cell));
    return cell;
}

} // namespace

PlanComparisonTable::PlanComparisonTable(const QList<Plan> &plans, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planComparisonTable"));
    // Plans are read by position, so the basic plan must come first. With another count the table
    // keeps only its object name.
    if (plans.size() != 2)
        return;
    const Plan &basic = plans.at(0);
    const Plan &vip = plans.at(1);
    const auto basicTier = SubscriptionTierType::basic;
    const auto vipTier = SubscriptionTierType::vip;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    // The stretch of 4 : 3 : 3 shares out the width as long as no cell needs more: 400 gives 160,
    // 120 and 120.
    m_grid->setColumnStretch(0, 4);
    m_grid->setColumnStretch(1, 3);
    m_grid->setColumnStretch(2, 3);

    addRow(0, rowLabel(i18n(QStringLiteral("premium_benefits")), this),
           headerCell("assets/images/tovra_logo/tovra_logo_3.png",
                      i18n(QStringLiteral("premium_plan_basic")), basicTier, this),
           headerCell("assets/premium/ic_tovra_vip.svg", i18n(QStringLiteral("premium_plan_vip")),
                      vipTier, this));
    // The basic ratio is turned into a percentage, so 0.0012 reads "0.12%/GD". The VIP cell is a
    // fixed refund text and does not read the VIP plan's ratio.
    addRow(1, rowLabel(i18n(QStringLiteral("Transaction fee")), this),
           cellText(feePercentText(basic.config.stockOrderMs.commission.afterCostRatio), basicTier,
                    this),
           cellText(i18n(QStringLiteral("premium_refund_fee")), vipTier, this));
    addRow(2, rowLabel(i18n(QStringLiteral("advanced_money")), this),
           cellText(feePercentText(basic.config.stockOrderMs.advanceMoney.afterCostRatio),
                    basicTier, this),
           cellText(i18n(QStringLiteral("premium_refund_advance")), vipTier, this));
    const qint64 basicShares = basic.config.ekyc.numberFreeStockCodeReward;
    // A basic plan without free shares shows the none icon instead of a zero; the VIP cell writes
    // its count whatever it is.
    addRow(3, rowLabel(i18n(QStringLiteral("premium_free_shares")), this),
           basicShares != 0
               ? static_cast<QWidget *>(cellText(freeSharesText(basicShares), basicTier, this))
               : noneIcon(this),
           cellText(freeSharesText(vip.config.ekyc.numberFreeStockCodeReward), vipTier, this));
    addRow(4, rowLabel(i18n(QStringLiteral("lot_sizes")), this),
           cellText(QString::number(basic.config.stockOrderMs.lotSizes), basicTier, this),
           cellText(QString::number(vip.config.stockOrderMs.lotSizes), vipTier, this));
    addRow(5, rowLabel(i18n(QStringLiteral("premium_offers")), this),
           cellText(i18n(QStringLiteral("premium_once_a_month")), basicTier, this),
           cellText(i18n(QStringLiteral("premium_unlimited")), vipTier, this));
    addRow(6, rowLabel(i18n(QStringLiteral("premium_early_features")), this), noneIcon(this),
           doneIcon(this));
    addRow(7, rowLabel(i18n(QStringLiteral("premium_exclusive_news")), this), noneIcon(this),
           doneIcon(this));
    addRow(8, rowLabel(i18n(QStringLiteral("premium_two_picks_weekly")), this), noneIcon(this),
           doneIcon(this));
}

// Puts the three widgets into grid columns 0 to 2 of the row. They arrive as children of the table
// and move to their box, which owns them from then on, while the table owns the boxes.
void PlanComparisonTable::addRow(int row, QWidget *label, QWidget *basic, QWidget *vip)
{
    int column = 0;
    for (QWidget *cell : {label, basic, vip}) {
        // Every cell is padded alike, so that the lines between columns run straight.
        auto *box = new QWidget(this);
        box->setObjectName(QStringLiteral("planTableCell_%1_%2").arg(row).arg(column));
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 10, 8, 10);
        cell->setParent(box);
        // A wrapping text takes the cell's width and centres itself; pictures keep their size.
        if (qobject_cast<QLabel *>(cell))
            layout->addWidget(cell);
        else
            layout->addWidget(cell, 0, Qt::AlignCenter);
        // The column advances only after the object name has used it, so the basic cell of row 3
        // is planTableCell_3_1.
        m_grid->addWidget(box, row, column++);
    }
}

void PlanComparisonTable::paintEvent(QPaintEvent *)
{
    if (!m_grid)
        return;
    QPainter painter(this);
    painter.setPen(QPen(premiumBorder(), 1));
    // Moved in by half the pen's width, so that the whole line lies within the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    for (int column = 1; column < 3; ++column) {
        // Row 0 is enough to find the edge, as a grid column starts at the same x in each row.
        // Column 0 is left out because the frame already draws its left side.
        const QRect cell = m_grid->cellRect(0, column);
        painter.drawLine(QPointF(cell.left() + 0.5, 0), QPointF(cell.left() + 0.5, height()));
    }
}

} // namespace tovra::premium
