/*
 * Builds the cards that posts carry for an order, a price alert and a room. Order and alert cards
 * are made by a build function that takes an optional market quote: with a live price source,
 * LiveStockAware is handed that function and supplies the quote, otherwise the card is built once
 * without one. Sell cards show the order's own prices and skip the live source. An order card from
 * the feed also gets a copy-trading bar that follows the shared reaction bloc, and the room card
 * in the feed adds a tap to the plain one used while composing.
 */
#include "features/community/ui/newsfeed/media/cm_order_cards.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/cm_providers.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/community_navigator.h"
#include "features/community/data/cm_create_post_body.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/ui/bloc/post_reaction_bloc.h"
#include "features/community/ui/newsfeed/cm_post_helpers.h"
#include "features/community/ui/newsfeed/media/cm_media_views.h"
#include "features/community/ui/newsfeed/media/cm_trade_card_look.h"
#include "features/community/ui/widget/cm_shared_controls.h"
#include "features/live_stock/kit/live_stock_aware.h"
#include "features/market/domain/model/stock.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/images/image_fit.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

QLabel *cardLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

/// The card's frame: border in the accent colour, the sell view's tint and the watermark.
class TradeCardFrame final : public QWidget
{
public:
    TradeCardFrame(TradeCardLook look, QWidget *parent)
        : QWidget(parent)
        , m_look(std::move(look))
        // Read once: a buy card is built again at every move of its stock's price.
        , m_watermark(assetImage(QStringLiteral("community/trade_card/logo_watermark_grey.png")))
    {}

protected:
    // Paints from back to front: white base, watermark, tint, border. The tint lies over the
    // watermark, so the two blend on a sell card.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 8, 8);
        painter.fillPath(shape, Qt::white);
        painter.setClipPath(shape);
        if (!m_watermark.isNull()) {
            // Fits the watermark into the card's width and 90 pixels of height without distorting
            // it. A 200 by 100 image on a card 300 wide becomes 180 by 90.
            const QSizeF size =
                QSizeF(m_watermark.size()).scaled(QSizeF(box.width(), 90), Qt::KeepAspectRatio);
            painter.setOpacity(0.35);
            // Centres the image across the card and lifts it 20 pixels above the middle. For 180
            // by 90 the top left corner is the centre minus (90, 65).
            painter.drawImage(
                QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2 + 20), size),
                m_watermark);
            // Without this reset the tint and the border would also be drawn at 35 percent.
            painter.setOpacity(1);
        }
        // An invalid colour stands for no tint.
        if (m_look.bodyTint.isValid())
            painter.fillRect(box, m_look.bodyTint);
        // The border is drawn unclipped, as the clip would shave the outer half of its stroke.
        painter.setClipping(false);
        painter.setPen(QPen(m_look.accent, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

private:
    TradeCardLook m_look;
    QImage m_watermark;
};

/// The result chip on its gradient.
class GainLossChip final : public QLabel
{
public:
    // Takes the text and both gradient colours from the look and keeps no reference to it.
    GainLossChip(const TradeCardLook &look, QWidget *parent)
        : QLabel(look.chipText, parent), m_start(look.chipStart), m_end(look.chipEnd)
    {
        setObjectName(QStringLiteral("CmTradeChip"));
        setStyleSheet(TextStyle{12, 700, 16, Qt::white}.styleSheet());
        setContentsMargins(10, 3, 10, 3);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        // A radius of half the height makes the ends semicircles: at 22 pixels high the radius is
        // 11.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // The label's own painting opens a second painter on this widget, and Qt allows one at a
        // time, so this one has to end first. The text then lands on top of the gradient.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_start;
    QColor m_end;
};

/// The copy-trading bar along the card's bottom.
class CopyTradingBar final : public QWidget
{
public:
    // The trade button is fixed once built, while the text beside it is redrawn when the reaction
    // bloc reports a change to this post. The bar lives no longer than its card, and a buy card is
    // replaced as quotes come in.
    CopyTradingBar(const CmPost &post, TradeCardLook look, std::function<void()> onTrade,
                   QWidget *parent)
        : QWidget(parent), m_post(post), m_look(std::move(look))
    {
        setFixedHeight(50);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        // A holder of its own for the copy count, so that renderLine can empty it without touching
        // the button.
        m_line = new QWidget(this);
        new QHBoxLayout(m_line);
        m_line->layout()->setContentsMargins(0, 0, 0, 0);
        m_line->layout()->setSpacing(4);
        row->addWidget(m_line, 1);
        auto *button = new TapArea(std::move(onTrade), this);
        button->setObjectName(QStringLiteral("CmTradeButton"));
        button->setFixedHeight(34);
        button->setStyleSheet(QStringLiteral("background: white; border-radius: 17px;"));
        button->setAttribute(Qt::WA_StyledBackground);
        auto *label = cardLabel(i18n(QStringLiteral("cm_trade_button")),
                                TextStyle{12, 700, 16, m_look.buttonText}, button);
        auto *buttonRow = new QHBoxLayout(button);
        buttonRow->setContentsMargins(16, 0, 16, 0);
        buttonRow->addWidget(label);
        row->addWidget(button);
        PostReactionBloc &bloc = cmProviders().postReactionBloc();
        // The bloc is shared and holds one post at a time, so changes to other posts are filtered
        // out by id. Using the bar as context ends the connection when the card is rebuilt;
        // otherwise the handler would run on a deleted bar.
        connect(&bloc, &CoreBlocBase::stateChanged, this, [this, &bloc] {
            const auto &held = bloc.state().post;
            if (!held || held->id != m_post.id)
                return;
            if (held->data && held->data->transaction && m_post.data && m_post.data->transaction)
                // Kept in this post's own record, so a later card shows the newer count.
                m_post.data->transaction->copyTradingCount =
                    held->data->transaction->copyTradingCount;
            // Runs for any change to this post, even when no count could be taken over, and then
            // shows the same line again.
            renderLine();
        });
        renderLine();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Stays one pixel off the left, right and bottom edges, which leaves the border of the
        // card behind it visible.
        const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -1);
        shape.addRoundedRect(box, 7, 7);
        shape.addRect(box.adjusted(0, 0, 0, -8));
        // A valid solid colour takes precedence; otherwise the look's stops form a diagonal
        // gradient.
        if (m_look.barColor.isValid()) {
            painter.fillPath(shape.simplified(), m_look.barColor);
        } else {
            QLinearGradient gradient(box.topLeft(), box.bottomRight());
            for (const auto &[stop, color] : m_look.barStops)
                gradient.setColorAt(stop, color);
            painter.fillPath(shape.simplified(), gradient);
        }
    }

private:
    void renderLine()
    {
        // takeAt only detaches an item from the layout, so the widget and the item are deleted
        // separately. The trailing stretch has no widget, and deleting null does nothing.
        while (QLayoutItem *item = m_line->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // A post without transaction data counts as 0 copies and gets the invitation to be the
        // first, as does a real count of 0.
        const int count = m_post.data && m_post.data->transaction
                              ? m_post.data->transaction->copyTradingCount
                              : 0;
        // The constructor gave m_line a QHBoxLayout, and this cast depends on that.
        auto *line = static_cast<QHBoxLayout *>(m_line->layout());
        if (count < 1) {
            auto *first = cardLabel(i18n(QStringLiteral("cm_trade_first_copy")),
                                    TextStyle{12, 600, 16, QColor(colors::kInk)}, m_line);
            first->setObjectName(QStringLiteral("CmCopyLine"));
            line->addWidget(first);
        } else {
            line->addWidget(cmSvg(QStringLiteral("copy_trading.svg"), QSize(18, 18), m_line));
            auto *copies =
                cardLabel(QString::number(count) + i18n(QStringLiteral("cm_trade_copies")),
                          TextStyle{12, 600, 16, QColor(colors::kInk)}, m_line);
            copies->setObjectName(QStringLiteral("CmCopyLine"));
            line->addWidget(copies);
        }
        line->addStretch(1);
    }

    CmPost m_post;
    TradeCardLook m_look;
    QWidget *m_line;
};

// Returns a layout with no owner yet, which the caller has to add to another one. The labels in it
// already belong to parent.
QHBoxLayout *priceRow(const QString &label, qint64 price, QWidget *parent)
{
    auto *row = new QHBoxLayout();
    row->addWidget(cardLabel(label, TextStyle{13, 400, 18, QColor(colors::kMuted)}, parent));
    row->addStretch(1);
    row->addWidget(cardLabel(text_helper::formatDong(price),
                             TextStyle{13, 600, 18, QColor(colors::kInk)}, parent));
    return row;
}

} // namespace

// The post must carry transaction data, as it is dereferenced without a check. Passing the post
// along is what gives this card its copy-trading bar.
CmTransactionOverview *CmTransactionOverview::feed(const CmPost &post,
                                                   std::function<void()> onTrade, QWidget *parent)
{
    const TransactionPostData &order = *post.data->transaction;
    Trade trade{.side = order.orderSide,
                .symbol = order.stockSymbol,
                .buyPrice = order.buyPrice,
                .sellPrice = order.sellPrice,
                .share = portfolioShare(order.portfolioPercentage),
                .orderTime = order.orderCreatedAt};
    return new CmTransactionOverview(std::move(trade), post, std::move(onTrade), parent);
}

// Shows the same card for an order that isn't a post yet. There is no post and no trade callback,
// so build leaves the copy-trading bar out.
CmTransactionOverview *CmTransactionOverview::createPost(const buysell::Order &order,
                                                         QWidget *parent)
{
    // The order and the card use separate enums of the same name. Every side but Sell becomes Buy.
    Trade trade{.side = order.orderBuySell == buysell::OrderBuySell::Sell ? OrderBuySell::Sell
                                                                          : OrderBuySell::Buy,
                .symbol = order.stockSymbol,
                .buyPrice = cmOrderBuyPrice(order),
                .sellPrice = cmOrderSellPrice(order),
                .share = cmOrderPortfolioPercent(order),
                .orderTime = order.createdAt};
    return new CmTransactionOverview(std::move(trade), std::nullopt, {}, parent);
}

// A buy is measured against the market, so its card follows the live price when a source is set. A
// sell is settled by its own two prices and is built once.
CmTransactionOverview::CmTransactionOverview(Trade trade, std::optional<CmPost> post,
                                             std::function<void()> onTrade, QWidget *parent)
    : QWidget(parent)
    , m_trade(std::move(trade))
    , m_post(std::move(post))
    , m_onTrade(std::move(onTrade))
{
    setObjectName(QStringLiteral("CmTransactionOverview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto &livePrices = communityFeedHooks().livePrices;
    if (m_trade.side == OrderBuySell::Buy && livePrices) {
        column->addWidget(new live_stock::LiveStockAware(
            livePrices(), m_trade.symbol,
            [this](QWidget *, const market::Stock *quote) { return build(quote); }, this));
    } else {
        column->addWidget(build(nullptr));
    }
}

// Builds a complete card from m_trade and the quote, changing no member, so it can run again for
// each new quote. The card comes back without a parent and the caller has to place it. A null
// quote is valid and means that no market price is known.
QWidget *CmTransactionOverview::build(const market::Stock *quote)
{
    const Trade &order = m_trade;
    const bool sell = order.side == OrderBuySell::Sell;
    const std::optional<qint64> live =
        quote ? std::optional<qint64>(quote->matchedPrice) : std::nullopt;
    // A missing buy price becomes 0 here, and the sell card below leaves its buy row out for 0.
    const qint64 buyPrice = order.buyPrice.value_or(0);
    // A sell compares the order's buy and sell prices; a buy compares its price with the live one,
    // which may be absent. Frame, title, chip and bar all take their colours from this one look,
    // so they agree.
    const TradeCardLook look = sell ? sellLook(sellResult(buyPrice, order.sellPrice.value_or(0)))
                                    : buyLook(buyChange(buyPrice, live));
    auto *card = new TradeCardFrame(look, nullptr);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *content = new QHBoxLayout();
    content->setContentsMargins(12, 12, 12, 12);

    auto *info = new QVBoxLayout();
    info->setSpacing(6);
    auto *head = new QHBoxLayout();
    head->setSpacing(8);
    head->addWidget(new ImageCircleCompany(order.symbol, 40, card));
    auto *titles = new QVBoxLayout();
    titles->setSpacing(2);
    // The label holds HTML to colour the side apart from the symbol, hence the escaping of the
    // symbol. The arg call with three strings fills all places in one pass, so a percent sign in
    // one value isn't taken for a placeholder.
    auto *side = cardLabel(
        QStringLiteral("<span style=\"color:%1\">%2</span> %3")
            .arg(look.accent.name(),
                 i18n(sell ? QStringLiteral("cm_trade_sell") : QStringLiteral("cm_trade_buy")),
                 order.symbol.toHtmlEscaped()),
        TextStyle{20, 700, 26, QColor(colors::kInk)}, card);
    side->setObjectName(QStringLiteral("CmTradeSide"));
    titles->addWidget(side);
    titles->addWidget(cardLabel(
        i18n(sell ? QStringLiteral("cm_trade_sell_date") : QStringLiteral("cm_trade_buy_date")) +
            datetime_helper::formatDateTime(order.orderTime.toLocalTime(),
                                            QStringLiteral("dd/MM/yyyy")),
        TextStyle{12, 400, 16, QColor(colors::kMuted)}, card));
    head->addLayout(titles, 1);
    info->addLayout(head);
    if (sell) {
        // A sell without a known buy price shows the sell row alone.
        if (buyPrice > 0)
            info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_buy_price")), buyPrice, card));
        info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_sell_price")),
                                 order.sellPrice.value_or(0), card));
    } else {
        info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_buy_price")), buyPrice, card));
        // The market price row exists only while there is a quote; its absence doesn't change the
        // row above.
        if (live)
            info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_market_price")), *live, card));
    }
    // Tests whether a share is present, not its size, so a share of 0 is still shown.
    if (const auto &share = order.share)
        info->addWidget(cardLabel(pricing_helper::formatPercent(*share) +
                                      i18n(QStringLiteral("cm_trade_of_portfolio")),
                                  TextStyle{12, 400, 16, QColor(colors::kMuted)}, card));
    content->addLayout(info, 1);
    // An empty chip text means there is no result to show, and then the emoji is left out as well.
    if (!look.chipText.isEmpty()) {
        auto *result = new QVBoxLayout();
        result->setSpacing(6);
        result->addWidget(new GainLossChip(look, card), 0, Qt::AlignHCenter);
        auto *emoji = new QLabel(card);
        emoji->setPixmap(QPixmap(look.emoji).scaledToHeight(40, Qt::SmoothTransformation));
        result->addWidget(emoji, 0, Qt::AlignHCenter);
        result->addStretch(1);
        content->addLayout(result);
    }
    column->addLayout(content);
    // The callback is copied and not moved, because the next build needs it again.
    if (m_post)
        column->addWidget(new CopyTradingBar(*m_post, look, m_onTrade, card));
    return card;
}

// Picks the card's background and colours from the quote. Ceiling and floor are tested before the
// direction, because a price at the ceiling has usually risen too: matched 53500, ceiling 53500
// and change 3500 give the ceiling look, not the one for up. No quote, or a change of 0 away from
// both limits, gives the neutral look.
CmAlertLook cmAlertLook(const market::Stock *quote)
{
    // A limit of 0 is treated as not set; without that test a matched price of 0 would equal it
    // and colour the card.
    if (quote && quote->ceiling > 0 && quote->matchedPrice == quote->ceiling)
        return {QStringLiteral("bg_alert_card_ceil.png"), QColor(colors::kAlertCeil),
                QColor(colors::kAlertCeilDivider)};
    if (quote && quote->floor > 0 && quote->matchedPrice == quote->floor)
        return {QStringLiteral("bg_alert_card_floor.png"), QColor(colors::kAlertFloor),
                QColor(colors::kAlertFloorDivider)};
    if (quote && quote->priceChange < 0)
        return {QStringLiteral("bg_alert_card_down.png"), QColor(colors::kAlertDown),
                QColor(colors::kAlertDownDivider)};
    if (quote && quote->priceChange > 0)
        return {QStringLiteral("bg_alert_card_up.png"), QColor(colors::kAlertUp),
                QColor(colors::kAlertUpDivider)};
    return {QStringLiteral("bg_alert_card_none.png"), QColor(colors::kAlertNone),
            QColor(colors::kAlertNoneDivider)};
}

// The card needs its object name before this call, since the sheet selects by it. That selector
// also keeps the image off the widgets inside the card.
void cmApplyAlertBackground(QWidget *card, const CmAlertLook &look)
{
    card->setAttribute(Qt::WA_StyledBackground);
    // Slices of 0 on all sides make the picture stretch as a whole over the card, with no fixed
    // borders.
    card->setStyleSheet(QStringLiteral("#%1 { border-radius: 8px; border-image: "
                                       "url(%2) 0 0 0 0 stretch stretch; }")
                            .arg(card->objectName(), cmAsset(look.background)));
}

// The head row of an alert card: company and symbol on the left, market price on the right. look
// should come from the same quote, so that the price colour matches the background.
QWidget *cmAlertHead(const QString &symbol, const market::Stock *quote, const CmAlertLook &look,
                     QWidget *parent)
{
    auto *head = new QWidget(parent);
    auto *top = new QHBoxLayout(head);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addWidget(new ImageCircleCompany(symbol, 40, head));
    auto *titles = new QVBoxLayout();
    titles->setSpacing(0);
    titles->addWidget(cardLabel(i18n(QStringLiteral("cm_alert_title")),
                                TextStyle{12, 400, 16, QColor(colors::kMuted)}, head));
    titles->addWidget(cardLabel(symbol, TextStyle{18, 700, 24, QColor(colors::kInk)}, head));
    top->addLayout(titles, 1);
    auto *market = new QVBoxLayout();
    market->setSpacing(2);
    market->addWidget(cardLabel(i18n(QStringLiteral("cm_alert_market")),
                                TextStyle{12, 400, 16, QColor(colors::kMuted)}, head),
                      0, Qt::AlignRight);
    auto *price =
        cardLabel(quote ? text_helper::decimalValue(quote->matchedPrice) + QStringLiteral("đ")
                        : QStringLiteral("--"),
                  TextStyle{16, 700, 22, look.price}, head);
    price->setObjectName(QStringLiteral("CmAlertMarketPrice"));
    market->addWidget(price, 0, Qt::AlignRight);
    top->addLayout(market);
    return head;
}

// Wraps one build function either in the live price source or in a single call with no quote, so
// the card looks the same in both cases apart from price and colours.
CmAlertOverviewFeed::CmAlertOverviewFeed(AlertPostData data, QString postId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CmAlertOverviewFeed"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Captures the data and the post id by value, since the live wrapper can call it long after
    // the constructor's arguments are gone. The return type is spelled out because the card is a
    // TapArea and the lambda has to yield a QWidget.
    const auto build = [data, postId](QWidget *, const market::Stock *quote) -> QWidget * {
        const CmAlertLook look = cmAlertLook(quote);
        const QString symbol = data.stockSymbol;
        // The tap is tracked whether or not a hook for the stock page is set. The hook is looked
        // up at the tap, so one set after the card was built still works.
        auto *card = new TapArea([symbol, postId] {
            CommunityTracking::trackActionTapAlertCard(postId);
            if (const auto &open = communityNavigatorHooks().openStockDetail)
                open(symbol);
        });
        card->setObjectName(QStringLiteral("CmAlertCard"));
        // Follows setObjectName because the style sheet is built around that name.
        cmApplyAlertBackground(card, look);
        auto *rows = new QVBoxLayout(card);
        rows->setContentsMargins(12, 12, 12, 12);
        rows->setSpacing(10);
        rows->addWidget(cmAlertHead(symbol, quote, look, card));
        rows->addWidget(new CmFullWidthDivider(1, look.divider, card));
        auto *targets = new QHBoxLayout();
        // A negative value stands for a price that wasn't given: -1 shows "--", while 0 shows as a
        // price.
        const auto priceText = [](double value) {
            return value >= 0 ? text_helper::decimalValue(value) + QStringLiteral("đ")
                              : QStringLiteral("--");
        };
        for (const auto &[key, value] : {std::pair{"cm_alert_target", data.targetPrice},
                                         std::pair{"cm_alert_cut_loss", data.cutLossPrice}}) {
            auto *cell = new QVBoxLayout();
            cell->addWidget(cardLabel(i18n(QString::fromLatin1(key)),
                                      TextStyle{12, 400, 16, QColor(colors::kMuted)}, card));
            cell->addWidget(
                cardLabel(priceText(value), TextStyle{14, 700, 20, QColor(colors::kInk)}, card));
            targets->addLayout(cell, 1);
        }
        rows->addLayout(targets);
        return card;
    };
    const auto &livePrices = communityFeedHooks().livePrices;
    // The hook may be empty; calling it without this test would fail.
    if (livePrices)
        column->addWidget(
            new live_stock::LiveStockAware(livePrices(), data.stockSymbol, build, this));
    else
        column->addWidget(build(this, nullptr));
}

// Lays three layers into one grid cell: the banner, a tinted veil that keeps the white text
// readable, and the column with avatar, name and button. Later siblings stack above earlier ones,
// so the order in which they are created matters.
CmRoomOverviewCreate::CmRoomOverviewCreate(const CmRoomBasics &room, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CmRoomOverviewCreate"));
    setFixedHeight(160);
    auto *banner = new CmCachedImage(room.bannerUrl, 8, this);
    banner->setObjectName(QStringLiteral("CmRoomBanner"));
    auto *stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(banner, 0, 0);
    auto *veil = new QWidget(this);
    veil->setAttribute(Qt::WA_StyledBackground);
    // fromRgba keeps the colour's alpha and HexArgb writes it into the sheet; without either the
    // veil would cover the banner completely.
    veil->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                            .arg(QColor::fromRgba(colors::kRoomVeil).name(QColor::HexArgb)));
    stack->addWidget(veil, 0, 0);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);
    column->addStretch(1);
    // The avatar on a white ring.
    auto *ring = new QWidget(this);
    // The radius of 22 turns the 44-pixel square into a circle. The 40-pixel avatar at offset 2
    // leaves a white rim of 2 pixels.
    ring->setFixedSize(44, 44);
    ring->setAttribute(Qt::WA_StyledBackground);
    ring->setStyleSheet(QStringLiteral("background: white; border-radius: 22px;"));
    auto *avatar = new CircleNetworkImage(room.avatarUrl, 40, ring);
    avatar->move(2, 2);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    auto *name = cardLabel(room.name, TextStyle{14, 700, 20, Qt::white}, this);
    name->setObjectName(QStringLiteral("CmRoomName"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name, 0, Qt::AlignHCenter);
    auto *more =
        cardLabel(i18n(QStringLiteral("cm_room_more")), TextStyle{12, 700, 16, Qt::white}, this);
    more->setStyleSheet(more->styleSheet() +
                        QStringLiteral(" background: %1; border-radius: 12px; padding: 4px 12px;")
                            .arg(QColor(colors::kLink).name()));
    // Holds the label at its own size, so the coloured pill hugs its text.
    more->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addWidget(more, 0, Qt::AlignHCenter);
    // Together with the stretch at the top, this centres the column in the 160 pixels.
    column->addStretch(1);
    stack->addLayout(column, 0, 0);
}

// Translates the room record of a post into the form the create card takes. Fields not named here
// keep their defaults.
CmRoomBasics CmRoomOverviewFeed::uiData(const CmRoomPostData &data)
{
    return CmRoomBasics{.id = data.roomId,
                        .name = data.roomName,
                        .memberCount = data.roomTotalMember,
                        .avatarUrl = data.roomAvatarUrl,
                        .bannerUrl = data.roomBannerUrl};
}

// Reads m_data and not the parameter, which has been moved from by now.
CmRoomOverviewFeed::CmRoomOverviewFeed(QString postId, CmRoomPostData data, QWidget *parent)
    : QWidget(parent), m_postId(std::move(postId)), m_data(std::move(data))
{
    setObjectName(QStringLiteral("CmRoomOverviewFeed"));
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CmRoomOverviewCreate(uiData(m_data), this));
    // Makes the whole inner card transparent to the mouse, so that clicks anywhere on it reach
    // this widget. It has to run after the card is added, as findChildren sees just the widgets
    // that exist at that moment.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CmRoomOverviewFeed::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget that got the press also gets the release, even when the pointer has left it.
    // Letting go outside therefore cancels the tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    CommunityTracking::trackActionTapRoomCard(m_postId);
    communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(m_data.roomId);
}

} // namespace tovra::community
