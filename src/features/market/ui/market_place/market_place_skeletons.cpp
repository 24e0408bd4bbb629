/*
 * Builds the loading placeholders of the market screens out of BoxSkeleton blocks placed in
 * ordinary Qt layouts. Each builder reads its measures from SizeConfig once, while building, so a
 * changed screen size shows only in a newly built skeleton. Expressions such as w * 80 / 375 scale
 * with the screen: 80 on a width of 375, 160 on 750. The blocks are children of the returned
 * widget or of a card in it, so deleting that widget frees the whole placeholder; with a null
 * parent that falls to the caller.
 */
#include "features/market/ui/market_place/market_place_skeletons.h"

#include "shared/layout/size_config.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QWidget>

namespace tovra::market {

namespace {

// Takes doubles so callers can pass scaled measures as they come; the fraction of the width and
// height is cut off, not rounded, so 50.9 becomes 50.
BoxSkeleton *bar(double width, double height, double radius, QWidget *parent)
{
    return new BoxSkeleton({.width = int(width), .height = int(height), .cornerRadius = radius},
                           parent);
}

// Root of every skeleton here. It does not fill its background, so the page behind shows between
// the blocks.
QWidget *transparentBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setAutoFillBackground(false);
    return box;
}

} // namespace

QWidget *makeLiveMarketIndexSkeleton(QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    const double pad = SizeConfig::horizontalPadding();
    auto *strip = transparentBox(parent);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(int(pad), 4, int(pad), 4);
    row->setSpacing(12);
    const double width = SizeConfig::appWidth() / 6;
    for (int i = 0; i < 5; ++i) {
        auto *card = new QFrame(strip);
        // The height follows the width, so a card 60 wide is 54 high.
        card->setFixedSize(int(width), int(width * 0.9));
        card->setStyleSheet(
            QStringLiteral("QFrame { background: %1; border-radius: 8px; "
                           "border: 1px solid %2; }")
                .arg(theme.scaffoldBackgroundColor.name(), palette::css(palette::kTileBorder)));
        auto *bars = new QVBoxLayout(card);
        bars->setContentsMargins(6, 6, 6, 6);
        bars->setSpacing(4);
        bars->setAlignment(Qt::AlignCenter);
        // The cap keeps a bar inside the card: 12 is the left and right margin of 6 together. With
        // a padding of 16 and a card 60 wide, the three bars want 40, 56 and 64 and get 40, 48 and
        // 48.
        bars->addWidget(bar(std::min(2.5 * pad, width - 12), theme.bodyMedium.size, 100, card), 0,
                        Qt::AlignHCenter);
        bars->addWidget(bar(std::min(3.5 * pad, width - 12), theme.bodyMedium.size, 100, card), 0,
                        Qt::AlignHCenter);
        bars->addWidget(bar(std::min(4.0 * pad, width - 12), theme.bodyMedium.size, 100, card), 0,
                        Qt::AlignHCenter);
        row->addWidget(card);
    }
    // Takes up the width left over, so the cards stay together at the left.
    row->addStretch(1);
    return strip;
}

// Fills rows of pills by hand: a pill joins the current run while it fits in runWidth, otherwise a
// new run is opened below. On a screen 375 wide with a spacing of 6, the limit is 562.5, so a run
// holds five pills at the narrowest (100) and three at the widest (150).
QWidget *makeMarketPlaceSectorSkeleton(QWidget *parent)
{
    const double screenWidth = SizeConfig::screenWidth();
    const double height = SizeConfig::screenHeight() * 40 / 812;
    const int spacing = int(SizeConfig::calculateHorizontal(6));
    auto *strip = transparentBox(parent);
    auto *wrap = new QVBoxLayout(strip);
    const int side = int(SizeConfig::horizontalPadding());
    wrap->setContentsMargins(side, 0, side, 0);
    wrap->setSpacing(int(0.75 * SizeConfig::verticalPadding()));
    // The wrap of a box 1.5 screens wide, clipped by the screen: fill runs until that width.
    const double runWidth = 1.5 * screenWidth;
    QHBoxLayout *run = nullptr;
    // Starting as full makes the first pill open a run, so the run pointer is set before anything
    // is added through it.
    double used = runWidth;
    for (int i = 0; i < 12; ++i) {
        const double width =
            screenWidth * 100 * (1 + QRandomGenerator::global()->generateDouble() / 2) / 375;
        if (used + width > runWidth) {
            run = new QHBoxLayout();
            run->setSpacing(spacing);
            wrap->addLayout(run);
            used = 0;
        }
        run->addWidget(bar(width, height, 24, strip));
        used += width + spacing;
    }
    // The stretch must come after the last pill of a run, so it is added once all runs are filled;
    // a pill added later would land to the right of it.
    for (int i = 0; i < wrap->count(); ++i)
        if (auto *line = qobject_cast<QHBoxLayout *>(wrap->itemAt(i)->layout()))
            line->addStretch(1);
    strip->setMaximumWidth(int(screenWidth));
    return strip;
}

// Each row has a text column that takes the free width and a square block at the right. The column
// holds a line with one bar at each end and a wider bar under it.
QWidget *makeMarketPlaceNewsSkeleton(QWidget *parent)
{
    const double w = SizeConfig::screenWidth();
    const double h = SizeConfig::screenHeight();
    auto *box = transparentBox(parent);
    auto *column = new QVBoxLayout(box);
    const int side = int(SizeConfig::horizontalPadding());
    const int down = int(SizeConfig::verticalPadding() / 2.2);
    column->setContentsMargins(side, down, side, down);
    column->setSpacing(int(16 * h / 812));
    for (int i = 0; i < 4; ++i) {
        auto *row = new QHBoxLayout();
        auto *left = new QVBoxLayout();
        left->setSpacing(int(SizeConfig::verticalPadding()));
        auto *line = new QHBoxLayout();
        line->addWidget(bar(w * 80 / 375, 12.8 * w / 375, 100, box));
        line->addStretch(1);
        line->addWidget(bar(w * 80 / 375, 10 * w / 375, 100, box));
        left->addLayout(line);
        left->addWidget(bar(w * 200 / 375, h * 20 / 812, 100, box));
        row->addLayout(left, 1);
        row->addSpacing(side);
        row->addWidget(bar(w * 70 / 375, w * 70 / 375, 8, box));
        column->addLayout(row);
    }
    return box;
}

// Each row has a picture block at the left and text bars at the right. The vertical padding
// belongs to the row, so a divider sits at equal distance from the rows above and below it.
QWidget *makeNewsLoadingList(QWidget *parent)
{
    const double w = SizeConfig::screenWidth();
    const double vertical = SizeConfig::verticalPadding();
    const int side = int(SizeConfig::horizontalPadding());
    auto *box = transparentBox(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            auto *divider = new QFrame(box);
            divider->setFixedHeight(1);
            // HexArgb keeps the alpha of the divider colour; the default form of name() would drop
            // it and draw the line opaque.
            divider->setStyleSheet(
                QStringLiteral("background: %1;")
                    .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
            column->addWidget(divider);
        }
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, int(vertical), 0, int(vertical));
        row->setSpacing(side);
        auto *right = new QVBoxLayout();
        right->setSpacing(0);
        right->addWidget(bar(0.22 * w, 20, 32, box));
        right->addSpacing(int(0.5 * vertical));
        right->addWidget(new BoxSkeleton({.height = 12, .cornerRadius = 100}, box));
        right->addSpacing(int(0.3 * vertical));
        right->addWidget(new BoxSkeleton({.height = 12, .cornerRadius = 100}, box));
        right->addSpacing(int(0.5 * vertical));
        auto *tail = new QHBoxLayout();
        tail->setSpacing(10);
        tail->addWidget(bar(0.22 * w, 10, 100, box));
        tail->addWidget(bar(0.22 * w, 10, 100, box));
        tail->addStretch(1);
        right->addLayout(tail);
        // Matches the picture to the text column: the bar heights 20, 12, 12 and 10 plus the gaps
        // 0.5 + 0.3 + 0.5 of the padding. With a padding of 16 that is 54 + 20 = 74. Change it
        // together with the bars and gaps above.
        const int rowHeight = 20 + 12 + 12 + 10 + int(1.3 * vertical);
        row->addWidget(bar(0.26 * w, rowHeight, 6, box));
        row->addLayout(right, 1);
        column->addLayout(row);
    }
    return box;
}

} // namespace tovra::market
