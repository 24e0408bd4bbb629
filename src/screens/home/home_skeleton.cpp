/*
 * Lays out placeholder boxes in the order of the home page. The constructor stacks a header row,
 * the total-assets placeholder and a filled panel in one column, and local builders each return a
 * block already parented to the widget they are given. The choice of blocks and the panel's colour
 * are settled in the constructor, so a later theme change does not reach an existing panel through
 * this code.
 */
#include "screens/home/home_skeleton.h"

#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

QWidget *homeHeaderSkeleton(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(new BoxSkeleton({.width = 32, .height = 32, .cornerRadius = 8}, row));
    // Stretch 1 gives this box the row's spare width; it is given no width of its own, while its
    // neighbours are 32 and 36 wide.
    layout->addWidget(new BoxSkeleton({.height = 36, .cornerRadius = 18}, row), 1);
    layout->addSpacing(12);
    layout->addWidget(new BoxSkeleton({.width = 36, .height = 36, .cornerRadius = 18}, row));
    return row;
}

QWidget *homeGridButtonsSkeleton(QWidget *parent)
{
    auto *grid = new QWidget(parent);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        auto *cell = new QWidget(grid);
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setAlignment(Qt::AlignHCenter);
        column->addWidget(new ShadowDefaultCard(
            {.child = new BoxSkeleton({.width = 40, .height = 40, .cornerRadius = 8})}, cell));
        column->addWidget(new BoxSkeleton({.width = 56, .height = 10}, cell));
        // Fills three cells to a row: index 4 lands in row 1, column 1, and the six cells make two
        // rows.
        layout->addWidget(cell, i / 3, i % 3);
    }
    return grid;
}

QWidget *homeVolatilityStocksSkeleton(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    // Created without a parent, because `addLayout` below hands it to the column.
    auto *cards = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        cards->addWidget(
            new ShadowDefaultCard({.child = new BoxSkeleton({.width = 64, .height = 12})}, block));
    column->addLayout(cards);
    column->addWidget(new market::StockListSkeleton(5, block));
    return block;
}

} // namespace

HomeSkeleton::HomeSkeleton(const std::function<QWidget *(QWidget *)> &totalAssetsSkeleton,
                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeSkeleton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(homeHeaderSkeleton(this));
    // Calling an empty `std::function` would throw, so it is tested first and a box 120 high is
    // used instead.
    column->addWidget(totalAssetsSkeleton
                          ? totalAssetsSkeleton(this)
                          : new BoxSkeleton({.height = 120, .cornerRadius = 12}, this));
    auto *panel = new QWidget(this);
    // A plain child widget does not fill itself with its Window colour unless this is on; without
    // it the palette change below would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ThemeModel::current().canvasColor);
    panel->setPalette(palette);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(16, 16, 16, 16);
    panelColumn->setSpacing(16);
    panelColumn->addWidget(homeGridButtonsSkeleton(panel));
    panelColumn->addWidget(new BoxSkeleton({.width = 140, .height = 16}, panel));
    panelColumn->addWidget(homeVolatilityStocksSkeleton(panel));
    // Stretch 1 lets the panel take the height left over, so its colour runs on below the last
    // block.
    column->addWidget(panel, 1);
}

} // namespace tovra::screens
