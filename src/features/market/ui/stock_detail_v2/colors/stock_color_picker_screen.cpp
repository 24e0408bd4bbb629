/*
 * Builds a page with two sample tiles and two labelled options, and turns a click on one of them
 * into a stored choice. The constructor lays everything out once, with the colours and sizes read
 * at that moment, and wires the tiles and options to choose(). That method stores the new pattern,
 * has render() swap the option icons, and then passes the pattern to the caller's callback.
 * m_chosen is the state behind the icons, which are drawn again from it after a change.
 */
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_screen.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

constexpr int kPickerIconSize = 26;
const QColor kPickerUnchosen(palette::kTextHint);

// Paints the round marker of an option: a filled disc with a white tick when chosen, a thin ring
// otherwise. The theme's primary colour is read at each call, so an icon keeps the colour it was
// drawn with until render() makes a new one.
QIcon pickerOptionIcon(bool chosen)
{
    const QColor primary = ThemeModel::current().primaryColor;
    QPixmap pixmap(kPickerIconSize * 2, kPickerIconSize * 2);
    // The pixmap is 52 by 52 real pixels, and the ratio of 2 lets the painter work in 26 by 26
    // units. Set after the painter opens, it would leave the drawing in one quarter of the icon.
    pixmap.setDevicePixelRatio(2);
    // A new QPixmap holds undefined pixels, so it is cleared before the smoothed edges are blended
    // in.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(2, 2, kPickerIconSize - 4, kPickerIconSize - 4);
    if (chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary);
        painter.drawEllipse(circle);
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{{8, 13.5}, {11.5, 17}, {18, 10}});
    } else {
        painter.setPen(QPen(kPickerUnchosen, 1.6));
        painter.setBrush(Qt::NoBrush);
        // The pen straddles the outline, so a ring 1.6 wide reaches 0.8 beyond it. Pulled in to 20
        // units across, the ring measures 21.6 outside and stays within the 22 of the filled disc.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    return QIcon(pixmap);
}

} // namespace

// The starting pattern is read from m_args because args has already been moved from. That holds
// only while m_args is declared ahead of m_chosen in the class.
StockColorPickerScreen::StockColorPickerScreen(StockColorPickerArgs args,
                                               std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_chosen(m_args.pattern)
{
    const ThemeData &theme = ThemeModel::current();
    // Qt paints the Window colour of a child widget only with this on; otherwise the page would
    // show what lies behind it.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, theme.scaffoldBackgroundColor);
    setPalette(page);

    const double width = SizeConfig::screenWidth();
    const double margin = SizeConfig::calculateHorizontal(48);
    // Keeps a tile at 164 to 72. The 48 matches two side margins of 16 and the gap of 16: at a
    // width of 376 and a margin of 48, 328 * 72 / 164 / 2 gives 72 for a tile 164 wide.
    const int tileHeight = int((width - margin) * 72 / 164 / 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("stock_chart_colours")),
                                       .onBack = std::move(onBack),
                                       .inverted = true,
                                       .backgroundColor = theme.primaryColor},
                                      this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(0);
    auto *heading = new QLabel(i18n(QStringLiteral("stock_pick_background")), this);
    heading->setStyleSheet(theme.bodyLarge.withWeight(700).styleSheet());
    body->addWidget(heading);
    body->addSpacing(16);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(16);
    m_whiteTile = new QPushButton(this);
    m_whiteTile->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;border:1px solid %2;}")
            .arg(palette::css(palette::kChipFill), palette::css(palette::kBorderCool)));
    m_logoTile = new QPushButton(this);
    // Paired stops 0.0001 apart turn the gradient into four hard-edged bands. On a tile 400 wide
    // the colour changes at 100, 200 and 300.
    m_logoTile->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
                       "stop:0 %1,stop:0.2499 %1,stop:0.25 %2,stop:0.4999 %2,"
                       "stop:0.5 %3,stop:0.7499 %3,stop:0.75 %4,stop:1 %4);}")
            .arg(palette::css(palette::kChartOrange), palette::css(palette::kChartYellow),
                 palette::css(palette::kChartGreen), palette::css(palette::kChartBlue)));
    for (QPushButton *tile : {m_whiteTile, m_logoTile}) {
        tile->setFixedHeight(tileHeight);
        tile->setCursor(Qt::PointingHandCursor);
        tiles->addWidget(tile, 1);
    }
    body->addLayout(tiles);
    body->addSpacing(12);

    auto *options = new QHBoxLayout;
    options->setSpacing(0);
    m_whiteOption = new QPushButton(i18n(QStringLiteral("stock_colour_white")), this);
    m_logoOption = new QPushButton(i18n(QStringLiteral("stock_colour_logo")), this);
    for (QPushButton *option : {m_whiteOption, m_logoOption}) {
        option->setFlat(true);
        option->setIconSize(QSize(kPickerIconSize, kPickerIconSize));
        option->setCursor(Qt::PointingHandCursor);
        option->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;"
                                             "padding:0;}") +
                              theme.bodyLarge.styleSheet());
        options->addWidget(option, 1);
    }
    body->addLayout(options);
    body->addStretch();
    layout->addLayout(body, 1);

    connect(m_whiteTile, &QPushButton::clicked, this, [this] { choose(ColorPattern::white); });
    connect(m_whiteOption, &QPushButton::clicked, this, [this] { choose(ColorPattern::white); });
    connect(m_logoTile, &QPushButton::clicked, this, [this] { choose(ColorPattern::logo); });
    connect(m_logoOption, &QPushButton::clicked, this, [this] { choose(ColorPattern::logo); });
    // Sets the first icons. It has to come after both options are created, since render() uses
    // them without a null check.
    render();
}

// The field changes before the callback runs, so a callback that reads chosen() sees the new
// pattern, and one that calls choose() with the same pattern returns at once.
void StockColorPickerScreen::choose(ColorPattern pattern)
{
    if (pattern == m_chosen)
        return;
    m_chosen = pattern;
    render();
    if (m_args.onChanged)
        m_args.onChanged(pattern);
}

// Every value other than white yields the logo option. The body stands here because turning a
// QPushButton pointer into a QAbstractButton pointer needs the full class, which the header only
// declares.
QAbstractButton *StockColorPickerScreen::optionButton(ColorPattern pattern) const
{
    return pattern == ColorPattern::white ? m_whiteOption : m_logoOption;
}

QAbstractButton *StockColorPickerScreen::tileButton(ColorPattern pattern) const
{
    return pattern == ColorPattern::white ? m_whiteTile : m_logoTile;
}

// Both icons are rebuilt together, so the former choice loses its tick as the new one gains it.
// The tiles themselves carry no mark of the choice.
void StockColorPickerScreen::render()
{
    m_whiteOption->setIcon(pickerOptionIcon(m_chosen == ColorPattern::white));
    m_logoOption->setIcon(pickerOptionIcon(m_chosen == ColorPattern::logo));
}

} // namespace tovra::market
