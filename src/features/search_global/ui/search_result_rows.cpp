/*
 * Builds three kinds of search hit: a stock with its live price, a news article with ticker pills,
 * and a lesson. Quotes arrive through LiveStockAware, whose builder lambda makes a widget for a
 * quote and returns null without one. The stock tile keeps its last quote and its current card
 * between builds, so a new card can start from the old price and a watch list notice can change
 * the card in place. Clicks leave through the market navigators, the watch list hooks or the
 * application's navigation service.
 */
#include "features/search_global/ui/search_result_rows.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/live_stock/kit/live_stock_aware.h"
#include "features/magazine/magazine_routes.h"
#include "features/market/domain/market_tracking.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

#include <array>

namespace tovra::search_global {

namespace {

const QColor kRowsRowGrey = QColor(palette::kTextMuted);
constexpr int kRowsArticlePicture = 80;
/// The source and age under a news title: small and muted, as the market's news card has them.
const TextStyle kRowsArticleSource{11, 500, 16, kRowsRowGrey};

// With more than one line the text wraps and its height is capped: a line height of 20 and two
// lines give 20 * 2 + 2 = 42 pixels. The label is transparent to the mouse, so a press on the text
// goes to the button beneath it.
QLabel *searchRowLabel(const QString &text, const TextStyle &style, QWidget *parent, int lines = 1)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    label->setWordWrap(lines > 1);
    if (lines > 1)
        label->setMaximumHeight(style.lineHeight * lines + 2);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

/// The ticker pill of a news card: symbol and change in the news colour.
QWidget *searchStockChip(live_stock::LiveStockBloc &liveStocks, const QString &symbol,
                         const QString &articleId, QWidget *parent)
{
    return new live_stock::LiveStockAware(
        liveStocks, symbol,
        [symbol, articleId](QWidget *host, const market::Stock *quote) -> QWidget * {
            // Without a quote there is neither a change nor a colour to show, so no pill is made.
            if (!quote)
                return nullptr;
            auto *chip = new QPushButton(host);
            chip->setObjectName(QStringLiteral("searchStockChip_") + symbol);
            chip->setCursor(Qt::PointingHandCursor);
            const QColor colour = quote->colorChangeNews();
            QColor tint = colour;
            tint.setAlphaF(0.1);
            chip->setText(symbol + QStringLiteral("  ") + quote->textPriceChangePercent() +
                          QStringLiteral("%"));
            // The height is twice the 10px corner radius, which makes the ends of the pill half
            // circles.
            chip->setFixedHeight(20);
            // The tint is written as HexArgb because plain name() drops the alpha, which would
            // paint the background as solid as the text. The text colour is opaque and needs no
            // alpha.
            chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2;"
                                               " border: none; border-radius: 10px;"
                                               " padding: 0 8px; font-size: 11px; }")
                                    .arg(tint.name(QColor::HexArgb), colour.name()));
            // The pill takes its own clicks, so pressing it opens the stock and not the article of
            // the card around it. Symbol and article id are captured by value because the
            // builder's arguments are gone by the time of the click.
            QObject::connect(chip, &QPushButton::clicked, chip, [symbol, articleId] {
                market::MarketTracking::trackPostTickerClick(articleId, symbol);
                market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(symbol);
            });
            return chip;
        },
        parent);
}

} // namespace

SearchStockResultTile::SearchStockResultTile(live_stock::LiveStockBloc &liveStocks,
                                             market::CompanySimple company, QWidget *parent)
    : QWidget(parent), m_company(std::move(company))
{
    // From here on the company is read from the member, since the parameter has been moved from.
    setObjectName(QStringLiteral("SearchStockResultTile_") + m_company.symbol);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new live_stock::LiveStockAware(
        liveStocks, m_company.symbol,
        [this](QWidget *host, const market::Stock *quote) { return build(host, quote); }, this));
    // A list changed (the add sheet among others): the control shows the new membership.
    NotificationCenter::subscribe(QStringLiteral("didUpdateWatchList"), this,
                                  [self = QPointer<SearchStockResultTile>(this)](const QVariant &) {
                                      // The card is null until a first quote has arrived and again
                                      // once a card was deleted, so a notice can come with nothing
                                      // to update. The next build asks isWatched() itself and
                                      // misses nothing.
                                      if (self && self->m_card)
                                          self->showWatched(*self->m_card);
                                  });
}

SearchStockResultTile::~SearchStockResultTile()
{
    // Uses the same name and owner as the subscription in the constructor; the two must change
    // together.
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateWatchList"), this);
}

bool SearchStockResultTile::isWatched() const
{
    // The hook is a function the application may not have installed; until then every symbol
    // counts as not watched.
    const auto &watched = market::stockListWatchHooks().watchedSymbols;
    return watched && watched().contains(m_company.symbol);
}

// Changes the watch control of a card already on screen without a rebuild. It edits a copy of the
// card's data and hands it back, and returns early when the membership is unchanged, so a notice
// about another symbol leaves this card alone.
void SearchStockResultTile::showWatched(market::LiveStockCard &card) const
{
    market::LiveStockCard::Data data = card.data();
    if (data.watched == isWatched())
        return;
    // The two values differ at this point, so flipping gives exactly what isWatched() returned.
    data.watched = !data.watched;
    // The price stays put: only the control changes.
    if (data.stock)
        data.previousValue =
            market::StockPreviousValue{data.stock->priceChangePercent, data.stock->matchedPrice};
    card.setData(std::move(data));
}

// The builder behind LiveStockAware: makes a new card for each quote it is called with. It hides
// or shows the whole tile as well, since a hidden widget takes no room in its parent's layout.
QWidget *SearchStockResultTile::build(QWidget *parent, const market::Stock *quote)
{
    if (!quote) {
        hide();
        return nullptr;
    }
    show();
    // The first card has no earlier quote and starts from its own values, so nothing appears to
    // move. Later, if 20.0 was shown and 20.5 comes in, the card gets 20.5 as its stock and 20.0
    // as its previous price. A spell without a quote does not clear m_shown, so the next card
    // still starts from the last price seen.
    const market::Stock previous = m_shown.value_or(*quote);
    auto *card = new market::LiveStockCard(parent);
    card->setData({.stock = *quote,
                   .symbol = quote->symbol,
                   .cwDetail = m_company.cwDetail,
                   .name = m_company.name,
                   .previousValue = market::StockPreviousValue{previous.priceChangePercent,
                                                               previous.matchedPrice},
                   .status = market::StockCardStatus::add,
                   .watched = isWatched()});
    m_card = card;
    const QString symbol = quote->symbol;
    const auto cwDetail = m_company.cwDetail;
    // The callbacks capture copies and not the tile. Tapping the add control merely opens the
    // sheet, if one is installed; the control itself changes when the watch list notice reaches
    // showWatched().
    card->setCallbacks({.onTap =
                            [symbol, cwDetail](const std::optional<market::Stock> &) {
                                market::marketInjector().get<market::StockListNavigator>().toDetail(
                                    symbol, cwDetail);
                            },
                        .onStatusTap = {},
                        .onAddToWatchList =
                            [symbol] {
                                if (const auto &open = market::stockListWatchHooks().openAddSheet)
                                    open(symbol);
                            }});
    // Stored after the card took its previous values from m_shown; done earlier, old and new price
    // would be equal and the change would be lost.
    m_shown = *quote;
    return card;
}

// The whole card is one button, with the picture on the left and the text column on the right. Its
// content is fixed at construction, apart from the pills, which follow their quotes.
SearchArticleCard::SearchArticleCard(live_stock::LiveStockBloc &liveStocks,
                                     magazine::Article article, QWidget *parent)
    : QAbstractButton(parent), m_article(std::move(article))
{
    setObjectName(QStringLiteral("SearchArticleCard_") + m_article.id);
    setCursor(Qt::PointingHandCursor);
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    // An empty address is passed as no picture at all, so the image widget isn't given an empty
    // string to load.
    auto *picture = new NetworkImageWithTovraHolder(
        m_article.imageUrl.isEmpty() ? std::nullopt : std::optional(m_article.imageUrl),
        ImageFit::cover, 8, this);
    picture->setFixedSize(kRowsArticlePicture, kRowsArticlePicture);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout();
    column->setSpacing(4);
    // The row is left out for an article without stocks, as an empty layout would still belong to
    // the column above the title.
    if (!m_article.stocks.isEmpty()) {
        auto *chips = new QHBoxLayout();
        chips->setSpacing(8);
        for (const auto &stock : m_article.stocks)
            chips->addWidget(searchStockChip(liveStocks, stock.symbol, m_article.id, this));
        chips->addStretch(1);
        column->addLayout(chips);
    }
    column->addWidget(searchRowLabel(m_article.title, theme.titleSmall.withWeight(700), this, 2));
    auto *source = new QHBoxLayout();
    source->setSpacing(4);
    source->addWidget(searchRowLabel(m_article.source.host(), kRowsArticleSource, this));
    auto *clock =
        new QSvgWidget(assetsDir() + QStringLiteral("/marketplace/images/clock.svg"), this);
    clock->setFixedSize(12, 12);
    source->addWidget(clock);
    // The age is worked out once, here; it moves on when the card is built again.
    source->addWidget(searchRowLabel(datetime_helper::formatDateDifferenceNow(m_article.timestamp),
                                     kRowsArticleSource, this));
    source->addStretch(1);
    column->addLayout(source);
    row->addLayout(column, 1);
    connect(this, &QAbstractButton::clicked, this, [this] {
        market::marketInjector().get<market::MarketPlaceNavigator>().toWebsite(
            m_article.source.toString(), m_article.title);
    });
}

// Fills the background while the button is held down and otherwise draws nothing, leaving the look
// to the child widgets. QAbstractButton has no painting of its own, so an override is required.
void SearchArticleCard::paintEvent(QPaintEvent *)
{
    if (!isDown())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ThemeModel::current().highlightColor);
}

SearchResultEduItem::SearchResultEduItem(EduItem item, QWidget *parent)
    : QAbstractButton(parent), m_item(std::move(item))
{
    static constexpr std::array kPastels{0xFFFDE8D7u, 0xFFE3F2FDu, 0xFFE8F5E9u,
                                         0xFFFFF3E0u, 0xFFF3E5F5u, 0xFFE0F7FAu};
    // The bound equals the number of pastels, giving indexes 0 to 5; change both together, since
    // at() throws past the end. The colour is drawn for each new item, so a rebuilt list may show
    // the same lesson on another one.
    m_backdrop = QColor::fromRgba(kPastels.at(QRandomGenerator::global()->bounded(6)));
    setObjectName(QStringLiteral("SearchResultEduItem_") + m_item.id);
    setCursor(Qt::PointingHandCursor);
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto *column = new QVBoxLayout();
    column->setSpacing(6);
    column->addWidget(searchRowLabel(
        m_item.chapterTitle, theme.bodySmall.withWeight(700).withColor(kRowsRowGrey), this));
    column->addWidget(
        searchRowLabel(m_item.sectionTitle, theme.titleSmall.withWeight(700), this, 2));
    column->addStretch(1);
    row->addLayout(column, 1);
    auto *picture = new QLabel(this);
    // The label is 108 by 78, which leaves 8 pixels of backdrop on each side of a picture that
    // fills 92 by 62. One with other proportions is scaled to fit inside and centred.
    picture->setFixedSize(92 + 16, 62 + 16);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(assetsDir() + QStringLiteral("/edu/edu_chapter.png"))
                           .scaled(92, 62, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(m_backdrop.name()));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    // The route carries no lesson id, so each item opens the same course page.
    connect(this, &QAbstractButton::clicked, this, [] {
        launch(nullptr, locator().get<NavigationServiceType>().push(magazine::kEducationRoute));
    });
}

void SearchResultEduItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painting is clipped to the widget, so the card is drawn smaller to leave room for its
    // shadow, with one pixel more below. A widget of 300 by 110 gets a card of 296 by 105 at (2,
    // 2).
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -3);
    // The shadow goes first, so that the card's fill covers the part of it that lies under the
    // card.
    paintBoxShadows(painter, card, 8, decoration_default::boxShadowDefault());
    QPainterPath shape;
    shape.addRoundedRect(card, 8, 8);
    painter.fillPath(shape, isDown() ? ThemeModel::current().highlightColor : QColor(Qt::white));
}

} // namespace tovra::search_global
