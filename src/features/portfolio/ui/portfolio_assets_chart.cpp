/*
 * Paints asset shares as one stacked bar and opens a popup for the block that is tapped.
 * assetBarBlocks() turns the rows into block widths for both painting and hit testing, so a tap
 * lands on the block the user sees. The popup is a layer over the whole window, placed by
 * popupPlacement() in window coordinates. The bar takes its width from the window once, on the
 * first show that finds it wide enough.
 */
#include "features/portfolio/ui/portfolio_assets_chart.h"

#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovra::portfolio {

namespace {

constexpr double kPopupWidth = 200.0;
constexpr double kPopupHeight = 32.0;
constexpr double kEdge = 10.0;
const QColor kPopupColor(palette::kPopupInk);

// Blocks fill the bar's width; a 100 % bar is 500 : 16.
double barHeight(double width)
{
    return width * 16 / 500;
}

/// The popup over the whole window: a tap anywhere closes it.
class AssetPopupLayer final : public QWidget
{
public:
    // `target` is the tapped block in window coordinates, which match the layer's own because it
    // covers the window from its origin. Its size is taken here and does not follow a later
    // resize.
    AssetPopupLayer(QWidget *window, const AssetsMapping &row, const QRectF &target, double safeTop)
        : QWidget(window), m_target(target)
    {
        setGeometry(window->rect());
        m_placement = popupPlacement(target, QSizeF(window->size()), safeTop);
        m_box = new QWidget(this);
        auto *layout = new QHBoxLayout(m_box);
        layout->setContentsMargins(8, 2, 8, 4);
        layout->setSpacing(6);
        auto *square = new ColorDot(row.color, 12, m_box);
        layout->addWidget(square);
        auto *text = new QLabel(row.name + QStringLiteral(": ") + percentText(row.percent), m_box);
        QFont font = text->font();
        font.setBold(true);
        text->setFont(font);
        text->setStyleSheet(QStringLiteral("color: white;"));
        layout->addWidget(text);
        m_box->adjustSize();
        m_box->move(m_placement.topLeft.toPoint());
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPopupColor);
        painter.drawRoundedRect(QRectF(m_box->geometry()), 4, 4);
        // The pointer is a triangle 15 wide centred on the block, not on the box, so it still
        // marks the block when the box was pushed in from a screen edge.
        const double left = m_target.center().x() - 7.5;
        QPainterPath pointer;
        if (m_placement.above) {
            // The popup sits 42 above the target's top (32 high plus a gap of 10). The triangle's
            // tip lands at 28 + 10 = 38 below the popup's top, 4 short of the block, and its base
            // at 27 overlaps the box.
            const double top = m_placement.topLeft.y() + kPopupHeight - 4;
            pointer.moveTo(left, top - 1);
            pointer.lineTo(left + 15, top - 1);
            pointer.lineTo(left + 7.5, top + 10);
        } else {
            // Here the tip touches the block's bottom edge, and the base reaches 1 px into the box
            // so no gap shows.
            const double top = m_placement.topLeft.y() - 10;
            pointer.moveTo(left + 7.5, top);
            pointer.lineTo(left, top + 11);
            pointer.lineTo(left + 15, top + 11);
        }
        painter.drawPath(pointer);
    }
    // deleteLater() waits until this handler has returned, as the layer is deleting itself.
    void mousePressEvent(QMouseEvent *) override { deleteLater(); }

private:
    QRectF m_target;
    PopupPlacement m_placement;
    QWidget *m_box = nullptr;
};

} // namespace

// On a screen 375 wide, a block centred at 20 gives x = -80, raised to 10; one centred at 350
// gives 250, which would end at 450, so x becomes 375 - 200 - 10 = 165. On a screen too narrow for
// both margins the shift is skipped. With safeTop 0, a target top of 60 puts the popup above at y
// = 18, while 40 leaves only 8 and puts it below.
PopupPlacement popupPlacement(const QRectF &target, const QSizeF &screen, double safeTop)
{
    double x = target.center().x() - kPopupWidth / 2;
    if (x < kEdge)
        x = kEdge;
    if (x + kPopupWidth > screen.width() && x > kEdge) {
        const double fitted = screen.width() - kPopupWidth - kEdge;
        if (fitted > kEdge)
            x = fitted;
    }
    if (target.top() - kPopupHeight > safeTop + kEdge)
        return {QPointF(x, target.top() - kPopupHeight - kEdge), true};
    return {QPointF(x, target.bottom() + kEdge), false};
}

// A 25 % share of a 311 wide bar is 77.75 wide. Widths are not rescaled to fill the bar, so
// skipped rows leave its right end empty. A NaN or infinite share would spoil the running x of the
// blocks after it.
QList<std::pair<AssetsMapping, double>> assetBarBlocks(const QList<AssetsMapping> &rows,
                                                       double fullWidth)
{
    QList<std::pair<AssetsMapping, double>> blocks;
    for (const AssetsMapping &row : rows)
        if (std::isfinite(row.percent) && row.percent > 0)
            blocks.append({row, row.percent * fullWidth / 100});
    return blocks;
}

PortfolioAssetsChart::PortfolioAssetsChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("portfolioAssetsChart"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PortfolioAssetsChart::setRows(QList<AssetsMapping> rows)
{
    if (rows == m_rows) // a price tick gives the same rows again
        return;
    m_rows = std::move(rows);
    update();
}

QSize PortfolioAssetsChart::sizeHint() const
{
    // Before the bar is measured this gives 311 × 9, as the height of 9.952 is cut to an int.
    return {int(m_widthChart), int(barHeight(m_widthChart))};
}

void PortfolioAssetsChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window 64 px wide or less would leave no width for the bar, so m_measured stays false and
    // the next show tries again.
    if (m_measured || window()->width() <= 64)
        return;
    m_measured = true;
    m_widthChart = window()->width() - 64;
    setFixedSize(int(m_widthChart), int(barHeight(m_widthChart)));
}

void PortfolioAssetsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 4, 4);
    painter.setClipPath(clip);
    double x = 0;
    for (const auto &[row, width] : assetBarBlocks(m_rows, m_widthChart)) {
        painter.fillRect(QRectF(x, 0, width, height()), row.color);
        x += width;
    }
}

void PortfolioAssetsChart::mouseReleaseEvent(QMouseEvent *event)
{
    double x = 0;
    for (const auto &[row, width] : assetBarBlocks(m_rows, m_widthChart)) {
        const QRectF block(x, 0, width, height());
        // QRectF::contains() includes the edges, so a tap on a shared border goes to the left
        // block. A tap past the last block does nothing.
        if (block.contains(event->position())) {
            showPopup(row, block);
            return;
        }
        x += width;
    }
}

void PortfolioAssetsChart::showPopup(const AssetsMapping &row, const QRectF &block)
{
    QWidget *root = window();
    const QPointF topLeft = mapTo(root, block.topLeft().toPoint());
    // The window owns the layer, which otherwise removes itself on a press, so no pointer is kept.
    new AssetPopupLayer(root, row, QRectF(topLeft, block.size()), 0);
}

} // namespace tovra::portfolio
