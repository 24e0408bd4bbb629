/*
 * Shows one group of companies as a header over a row of tiles that moves sideways. After a state
 * change the owner calls onState, which reads the bloc's current state and chooses between
 * setCompanies, which deletes the tiles and builds new ones, and refreshQuotes, which only
 * rewrites the price and change labels. Both paths end in showQuote, which finds those labels by
 * object name. Taps on the header and the tiles leave through the bloc's navigator.
 */
#include "features/market/ui/market_place/market_horizontal_session.h"

#include "core/i18n.h"
#include "features/market/domain/model/stock.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/ui/market_place/market_see_all.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

QLabel *tileLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(style.color.name()));
    label->setAlignment(Qt::AlignCenter);
    // Without this the label would take the mouse press and the tile button under it would not be
    // clicked.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

/// The price in whole đồng and the change of a tile; 0 and "--%" in the text colour without a
/// quote.
void showQuote(QWidget *tile, const Stock *quote)
{
    const ThemeData &theme = ThemeModel::current();
    const double price = quote ? double(quote->matchedPrice) : 0;
    // Both labels are found by object name, so stripTile has to name them before its first call
    // here.
    tile->findChild<QLabel *>(QStringLiteral("stripPrice"))
        ->setText(text_helper::compatDoubleText(price, 2));
    auto *change = tile->findChild<QLabel *>(QStringLiteral("stripChange"));
    change->setText((quote ? quote->textPriceChangePercent() : QStringLiteral("--")) +
                    QStringLiteral("%"));
    const QColor colour = quote ? quote->colorChangeCard() : theme.bodyMedium.color;
    // setStyleSheet replaces the whole sheet, so the transparent background has to be repeated
    // along with the new colour.
    change->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

/// One tile: the logo (of the underlying share for a warrant), the symbol, the matched price in
/// whole đồng and the change.
QPushButton *stripTile(const CompanySimple &company, const Stock *quote, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    const double vertical = SizeConfig::verticalPadding();
    auto *tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("stripTile_") + company.symbol);
    tile->setCursor(Qt::PointingHandCursor);
    // The QPushButton selector keeps the border and background on the tile itself; bare
    // declarations would also reach the logo and the labels inside it.
    tile->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                       "border-radius: 8px; }")
            .arg(theme.scaffoldBackgroundColor.name(), palette::css(palette::kTileBorder)));
    auto *column = new QVBoxLayout(tile);
    const int side = int(SizeConfig::horizontalPadding());
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    // This stretch and the one after the change label share the spare height, which centres the
    // contents vertically.
    column->addStretch(1);
    auto *logo = new ImageCircleCompany(
        company.cwDetail ? company.cwDetail->underlyingAsset : company.symbol, 32, tile);
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    // The cast drops the fraction: a vertical padding of 10 gives a gap of 2 here and gaps of 1
    // around the price.
    column->addSpacing(int(vertical / 4));
    column->addWidget(tileLabel(company.symbol, theme.titleSmall, tile));
    column->addSpacing(int(vertical / 8));
    auto *priceLabel = tileLabel(QString(), theme.bodyLarge, tile);
    priceLabel->setObjectName(QStringLiteral("stripPrice"));
    column->addWidget(priceLabel);
    column->addSpacing(int(vertical / 8));
    auto *changeLabel = tileLabel(QString(), theme.bodyMedium, tile);
    changeLabel->setObjectName(QStringLiteral("stripChange"));
    column->addWidget(changeLabel);
    // Comes after both labels are in place and named, since showQuote searches the tile for them.
    showQuote(tile, quote);
    column->addStretch(1);
    // A screen width of 400 gives tiles at least 120 wide, so about three are in view at once.
    tile->setMinimumWidth(int(SizeConfig::screenWidth() * 0.3));
    // A button sizes itself by its own text, not by the column inside it: it fills the strip's
    // height instead.
    tile->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    return tile;
}

} // namespace

MarketHorizontalSession::MarketHorizontalSession(MarketPlaceBloc &bloc, HorizontalSessionType type,
                                                 QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_type(type)
{
    // groupCode reads m_type, which the initializer list has already set.
    setObjectName(QStringLiteral("MarketHorizontalSession_") + groupCode());
    const ThemeData &theme = ThemeModel::current();
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new TapArea([this] { openGroup(); }, this);
    // The row is laid out inside the TapArea, so the whole header line opens the group and not
    // just the see-all part.
    auto *line = new QHBoxLayout(header);
    line->setContentsMargins(side, 0, side, 0);
    line->setSpacing(0);
    auto *title = new QLabel(i18n(type == HorizontalSessionType::covered_warrants
                                      ? QStringLiteral("cw_title")
                                      : QStringLiteral("etf_title")),
                             header);
    title->setFont(theme.titleLarge.withWeight(700).font());
    line->addWidget(title);
    if (type == HorizontalSessionType::covered_warrants) {
        line->addSpacing(8);
        auto *tag =
            new QSvgWidget(assetsDir() + QStringLiteral("/marketplace/images/new_tag.svg"), header);
        tag->setFixedSize(36, 18);
        line->addWidget(tag);
    }
    line->addStretch(1);
    addMarketSeeAll(*line, header);
    column->addWidget(header);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kStripHeight);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    m_strip = new QHBoxLayout(content);
    m_strip->setContentsMargins(side, vertical, side, vertical);
    m_strip->setSpacing(12);
    // The trailing stretch pushes a short row of tiles to the left; setCompanies inserts in front
    // of it.
    m_strip->addStretch(1);
    scroll->setWidget(content);
    // Lets the content widget follow the viewport, so the tiles can expand to the strip's height
    // while a long row keeps its minimum width and overflows sideways.
    scroll->setWidgetResizable(true);
    makeSideways(scroll);
    column->addWidget(scroll);
}

QString MarketHorizontalSession::groupCode() const
{
    // These are the same codes the bloc loads its two strips by, and openGroup passes them on to
    // the navigator, so a change here has to be made there too.
    return m_type == HorizontalSessionType::covered_warrants ? QStringLiteral("covered_warrants")
                                                             : QStringLiteral("etf");
}

void MarketHorizontalSession::openGroup()
{
    m_bloc.navigator().toGroupDetail(groupCode());
}

void MarketHorizontalSession::onState()
{
    const place::State &state = m_bloc.state();
    // get_if yields null unless the state holds that very type, so at most one of these two
    // pointers is set.
    const auto *warrants = std::get_if<place::CoveredWarrantsState>(&state);
    const auto *funds = std::get_if<place::EtfState>(&state);
    // The list must match this strip's own type: a warrant list reaching the ETF strip falls
    // through to refreshQuotes and leaves its tiles in place.
    if (m_type == HorizontalSessionType::covered_warrants && warrants)
        setCompanies(warrants->companies);
    else if (m_type == HorizontalSessionType::etf && funds)
        setCompanies(funds->companies);
    else
        refreshQuotes();
}

void MarketHorizontalSession::refreshQuotes()
{
    // The "symbol" property ties a tile to its quote. A symbol missing from the newest map gives a
    // null quote, and showQuote then puts the tile back to its placeholder.
    for (QWidget *tile : std::as_const(m_tiles))
        showQuote(tile, m_bloc.stockOf(tile->property("symbol").toString()));
}

void MarketHorizontalSession::setCompanies(const QList<CompanySimple> &companies)
{
    // Deleting a tile also takes it out of the layout, so only the stretch is left in the strip
    // and the insert positions below start again from 0.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    for (const CompanySimple &company : companies) {
        QPushButton *tile =
            stripTile(company, m_bloc.stockOf(company.symbol), m_strip->parentWidget());
        tile->setProperty("symbol", company.symbol);
        // The company is captured by value because the list belongs to the bloc's state, which is
        // replaced long before the tile may be clicked.
        connect(tile, &QPushButton::clicked, this, [this, company] {
            m_bloc.navigator().toStockDetail(company.symbol, company.cwDetail);
        });
        // The number of tiles so far is the insert position: the first goes to 0, the second to 1,
        // and the stretch stays last. An empty list leaves the strip with no tiles.
        m_strip->insertWidget(int(m_tiles.size()), tile);
        m_tiles.append(tile);
    }
}

} // namespace tovra::market
