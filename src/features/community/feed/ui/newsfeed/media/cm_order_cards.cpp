/*
 * Builds the cards a post shows for a trade, a price recommendation and a room. A trade or
 * recommendation card first creates its widgets, then subscribes to the symbol's quote through
 * followQuote. A new quote is turned into a look, meaning colours, texts and picture names, and
 * the look is handed to the card's painted parts, which compare it with what they show and repaint
 * just on a difference. Sell trades have a fixed result and do not follow quotes. The subscription
 * must come last in a constructor, because its callback can run at once and touches the widgets.
 */
#include "features/community/feed/ui/newsfeed/media/cm_order_cards.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_create_post_body.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "features/community/feed/ui/newsfeed/media/cm_trade_card_look.h"
#include "features/community/feed/ui/widget/cm_figure_text.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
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

#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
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

// The label belongs to `parent`, but its place comes from the layout the caller adds it to.
QLabel *cardLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

/// An emoji of the result, read and scaled once.
const QPixmap &emojiPixmap(const QString &path)
{
    // The cache is keyed by path and kept for the life of the process, so cards share one copy.
    // The returned reference points into the hash, where a later insertion may move it; use it at
    // once, as showLook does.
    static QHash<QString, QPixmap> scaled;
    auto it = scaled.find(path);
    if (it == scaled.end())
        it = scaled.insert(path, QPixmap(path).scaledToHeight(40, Qt::SmoothTransformation));
    return it.value();
}

QString sideText(bool sell, const QString &symbol, const QColor &accent)
{
    // The result is markup, so the symbol is escaped before it goes in. Passing the three values
    // in one arg() call fills the placeholders in a single pass, so a percent sign inside one
    // value is not taken for another placeholder.
    return QStringLiteral("<span style=\"color:%1\">%2</span> %3")
        .arg(accent.name(),
             i18n(sell ? QStringLiteral("cm_trade_sell") : QStringLiteral("cm_trade_buy")),
             symbol.toHtmlEscaped());
}

/// A row of a muted caption and a price on the right; the price is a figure when it moves.
QHBoxLayout *priceRow(const QString &label, QWidget *price, QWidget *parent)
{
    // The row is returned without a parent and has to be added to a layout or set on a widget,
    // which then owns it. The stretch pushes the price to the right edge.
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cardLabel(label, TextStyle{13, 400, 18, QColor(colors::kMuted)}, parent));
    row->addStretch(1);
    row->addWidget(price);
    return row;
}

QHBoxLayout *priceRow(const QString &label, qint64 price, QWidget *parent)
{
    // For a price that stays as it is: the text is formatted once into a plain label.
    return priceRow(label,
                    cardLabel(text_helper::formatDong(price),
                              TextStyle{13, 600, 18, QColor(colors::kInk)}, parent),
                    parent);
}

/// Follows `symbol` over the whole of `owner` without taking part in its layout: a price that
/// moves while the owner cannot be seen is shown when the owner is next painted.
QWidget *followQuote(QWidget *owner, const QString &symbol,
                     std::function<void(const market::Stock *)> show)
{
    // Without a live price source `show` runs once, right here, with null. The caller's widgets
    // must exist by then, and the caller gets null instead of a follower.
    const auto &livePrices = communityFeedHooks().livePrices;
    if (!livePrices) {
        show(nullptr);
        return nullptr;
    }
    // The builder returns null, so the follower gets no content of its own and serves just to pass
    // quotes to `show`. `show` is kept inside the follower, whose parent is `owner`, so it may
    // capture the owner's pointer.
    auto *follower = new live_stock::LiveStockAware(
        livePrices(), symbol,
        [show = std::move(show)](QWidget *, const market::Stock *quote) -> QWidget * {
            show(quote);
            return nullptr;
        },
        owner);
    // The follower lies on top of the card and would otherwise take the clicks meant for the
    // buttons below it.
    follower->setAttribute(Qt::WA_TransparentForMouseEvents);
    return follower;
}

void coverOwner(QWidget *follower, const QWidget *owner)
{
    // Null when there is no live price source, and for a sell trade, which follows nothing. No
    // layout holds the follower, so the owner has to fit it again on every resize.
    if (!follower)
        return;
    follower->setGeometry(owner->rect());
    follower->raise();
}

} // namespace

/// The card's frame: border in the accent colour, the sell view's tint and the watermark.
class TradeCardFrame final : public QWidget
{
public:
    TradeCardFrame(TradeCardLook look, QWidget *parent)
        : QWidget(parent)
        , m_look(std::move(look))
        , m_watermark(assetImage(QStringLiteral("community/trade_card/logo_watermark_grey.png")))
    {}

    void setLook(const TradeCardLook &look)
    {
        // Compares just the two fields that paintEvent reads, so a change in the chip or the bar
        // does not repaint the whole card. If painting starts to use another field of the look, it
        // has to be compared here too.
        if (look.accent == m_look.accent && look.bodyTint == m_look.bodyTint)
            return;
        m_look = look;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Insetting by half a pixel centres the 1 wide border on whole pixels, which keeps it
        // sharp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 8, 8);
        painter.fillPath(shape, Qt::white);
        painter.setClipPath(shape);
        if (!m_watermark.isNull()) {
            // The watermark keeps its proportions within the card's width and a height of 90, and
            // sits 20 above the middle. The opacity is put back to 1 afterwards, or the tint and
            // the border would be faint as well.
            const QSizeF size =
                QSizeF(m_watermark.size()).scaled(QSizeF(box.width(), 90), Qt::KeepAspectRatio);
            painter.setOpacity(0.35);
            painter.drawImage(
                QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2 + 20), size),
                m_watermark);
            painter.setOpacity(1);
        }
        // An invalid colour means no tint. When there is one, it goes over the watermark and stays
        // inside the rounded clip.
        if (m_look.bodyTint.isValid())
            painter.fillRect(box, m_look.bodyTint);
        // Half of the border's stroke lies outside the shape, so it is drawn after the clip is
        // lifted.
        painter.setClipping(false);
        painter.setPen(QPen(m_look.accent, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

private:
    TradeCardLook m_look;
    QImage m_watermark;
};

/// The result chip: its text on its gradient, painted, so a new result repaints only the chip.
class GainLossChip final : public QWidget
{
public:
    explicit GainLossChip(QWidget *parent) : QWidget(parent), m_font(kStyle.font())
    {
        setObjectName(QStringLiteral("CmTradeChip"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setLook(const TradeCardLook &look)
    {
        // These three values are what the chip paints, so a look that repeats them costs nothing.
        if (look.chipText == m_text && look.chipStart == m_start && look.chipEnd == m_end)
            return;
        m_text = look.chipText;
        m_start = look.chipStart;
        m_end = look.chipEnd;
        // The width is that of the text plus 10 on each side. It grows but does not shrink: after
        // a longer text the chip keeps the wider size, and a figure that flickers between two
        // lengths does not make the card lay itself out each time.
        const int width = QFontMetrics(m_font).horizontalAdvance(m_text) + 2 * kPadding;
        // Only a wider text asks the layout again.
        if (width > m_width) {
            m_width = width;
            updateGeometry();
        }
        update();
    }
    [[nodiscard]] const QString &text() const { return m_text; }
    // The height is fixed at the line height of 16 plus 6, which is 22. With the Fixed size policy
    // the layout takes this hint as the chip's size.
    [[nodiscard]] QSize sizeHint() const override { return {m_width, kStyle.lineHeight + 6}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        // A radius of half the height rounds the ends fully into a pill.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setFont(m_font);
        painter.setPen(kStyle.color);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    static constexpr int kPadding = 10;
    inline static const TextStyle kStyle{12, 700, 16, Qt::white};

    QFont m_font;
    QString m_text;
    QColor m_start;
    QColor m_end;
    int m_width = 0;
};

/// The copy-trading bar along the card's bottom.
class CopyTradingBar final : public QWidget
{
public:
    CopyTradingBar(const CmPost &post, TradeCardLook look, std::function<void()> onTrade,
                   QWidget *parent)
        : QWidget(parent), m_post(post), m_look(std::move(look))
    {
        setFixedHeight(50);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        m_line = new QWidget(this);
        // The layout installs itself on m_line. renderLine fetches it back through layout() and
        // casts it to QHBoxLayout, so the type here must stay the same.
        new QHBoxLayout(m_line);
        m_line->layout()->setContentsMargins(0, 0, 0, 0);
        m_line->layout()->setSpacing(4);
        row->addWidget(m_line, 1);
        auto *button = new TapArea(std::move(onTrade), this);
        button->setObjectName(QStringLiteral("CmTradeButton"));
        button->setFixedHeight(34);
        button->setStyleSheet(QStringLiteral("background: white; border-radius: 17px;"));
        // A custom QWidget subclass draws its style sheet background with this attribute set;
        // without it the white pill would be missing.
        button->setAttribute(Qt::WA_StyledBackground);
        m_buttonText = cmFigureText(TextStyle{12, 700, 16, m_look.buttonText}, button);
        m_buttonText->setText(i18n(QStringLiteral("cm_trade_button")));
        auto *buttonRow = new QHBoxLayout(button);
        buttonRow->setContentsMargins(16, 0, 16, 0);
        buttonRow->addWidget(m_buttonText);
        row->addWidget(button);
        PostReactionBloc &bloc = cmFeedProviders().postReactionBloc();
        // The bloc reports changes for whichever post it holds, so other ids are filtered out
        // here. Passing `this` as context ends the connection together with the bar, and the
        // lambda does not run on a deleted widget.
        connect(&bloc, &CoreBlocBase::stateChanged, this, [this, &bloc] {
            const auto &held = bloc.state().post;
            if (!held || held->id != m_post.id)
                return;
            if (held->data && held->data->transaction && m_post.data && m_post.data->transaction)
                // Kept in this post's own record, so a later card shows the newer count.
                m_post.data->transaction->copyTradingCount =
                    held->data->transaction->copyTradingCount;
            renderLine();
        });
        renderLine();
    }

    void setLook(const TradeCardLook &look)
    {
        // Only the fields used by the bar count here. The text label keeps its own colour, so it
        // has to be told separately; update() covers just the painted background.
        if (look.barColor == m_look.barColor && look.barStops == m_look.barStops &&
            look.buttonText == m_look.buttonText)
            return;
        m_look = look;
        m_buttonText->setColor(m_look.buttonText);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Leaves 1 free at the sides and the bottom for the frame's border, which the bar would
        // otherwise cover. The radius of 7 follows the frame's 8 from that distance.
        const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -1);
        shape.addRoundedRect(box, 7, 7);
        // The second rectangle squares the upper corners, leaving the lower ones round. It
        // overlaps the first, and the path's default odd-even rule would leave the overlap empty,
        // so simplified() merges the two before filling.
        shape.addRect(box.adjusted(0, 0, 0, -8));
        // A valid barColor gives a plain fill; otherwise the bar is a diagonal gradient built from
        // barStops.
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
        // Empties the line before it is built again. takeAt hands over ownership of the item, and
        // the item does not own its widget, so both are deleted. For the stretch widget() is null,
        // which delete accepts.
        while (QLayoutItem *item = m_line->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // Missing post data counts as no copies. Below 1 the line invites the first copy; from 1
        // on it shows an icon and the number.
        const int count = m_post.data && m_post.data->transaction
                              ? m_post.data->transaction->copyTradingCount
                              : 0;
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
    FigureLabel *m_buttonText;
};

CmTransactionOverview *CmTransactionOverview::feed(const CmPost &post,
                                                   std::function<void()> onTrade, QWidget *parent)
{
    // The post must carry both `data` and a `transaction`; neither is checked here. Passing the
    // post on is what gives the card its copy-trading bar.
    const TransactionPostData &order = *post.data->transaction;
    Trade trade{.side = order.orderSide,
                .symbol = order.stockSymbol,
                .buyPrice = order.buyPrice,
                .sellPrice = order.sellPrice,
                .share = portfolioShare(order.portfolioPercentage),
                .orderTime = order.orderCreatedAt};
    return new CmTransactionOverview(std::move(trade), post, std::move(onTrade), parent);
}

CmTransactionOverview *CmTransactionOverview::createPost(const buysell::Order &order,
                                                         QWidget *parent)
{
    // Translates the order's own side type into the one used by posts, with anything other than
    // Sell taken as Buy. There is no post yet, so nullopt is passed and the card is built without
    // the bar and without a trade callback.
    Trade trade{.side = order.orderBuySell == buysell::OrderBuySell::Sell ? OrderBuySell::Sell
                                                                          : OrderBuySell::Buy,
                .symbol = order.stockSymbol,
                .buyPrice = cmOrderBuyPrice(order),
                .sellPrice = cmOrderSellPrice(order),
                .share = cmOrderPortfolioPercent(order),
                .orderTime = order.createdAt};
    return new CmTransactionOverview(std::move(trade), std::nullopt, {}, parent);
}

CmTransactionOverview::CmTransactionOverview(Trade trade, std::optional<CmPost> post,
                                             std::function<void()> onTrade, QWidget *parent)
    : QWidget(parent)
    , m_trade(std::move(trade))
    , m_post(std::move(post))
    , m_onTrade(std::move(onTrade))
{
    setObjectName(QStringLiteral("CmTransactionOverview"));
    // The order of steps matters. m_look is chosen first because build() reads its colours, and
    // showLook then fills the chip and the emoji, which build() leaves empty. Following the quote
    // comes last, since showQuote may be called straight away and needs the market row. A missing
    // price is passed on as 0.
    const bool sell = m_trade.side == OrderBuySell::Sell;
    const qint64 buyPrice = m_trade.buyPrice.value_or(0);
    m_look = sell ? sellLook(sellResult(buyPrice, m_trade.sellPrice.value_or(0)))
                  : buyLook(buyChange(buyPrice, std::nullopt));
    build();
    showLook(m_look);
    if (!sell)
        m_follower = followQuote(this, m_trade.symbol,
                                 [this](const market::Stock *quote) { showQuote(quote); });
}

void CmTransactionOverview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the follower over the whole card; see followQuote for why it is not in the layout.
    coverOwner(m_follower, this);
}

void CmTransactionOverview::build()
{
    const Trade &order = m_trade;
    const bool sell = order.side == OrderBuySell::Sell;
    const qint64 buyPrice = order.buyPrice.value_or(0);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new TradeCardFrame(m_look, this);
    outer->addWidget(m_frame);
    QWidget *card = m_frame;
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
    m_side = cardLabel(sideText(sell, order.symbol, m_look.accent),
                       TextStyle{20, 700, 26, QColor(colors::kInk)}, card);
    m_side->setObjectName(QStringLiteral("CmTradeSide"));
    titles->addWidget(m_side);
    // The trading day in Vietnam, wherever the computer is.
    auto *date = cardLabel(
        i18n(sell ? QStringLiteral("cm_trade_sell_date") : QStringLiteral("cm_trade_buy_date")) +
            datetime_helper::formatDateTime(
                order.orderTime.toTimeZone(datetime_helper::locationVN()),
                QStringLiteral("dd/MM/yyyy")),
        TextStyle{12, 400, 16, QColor(colors::kMuted)}, card);
    date->setObjectName(QStringLiteral("CmTradeDate"));
    titles->addWidget(date);
    head->addLayout(titles, 1);
    info->addLayout(head);
    // A sell trade shows its buy price only when one above zero is known. A buy trade shows it in
    // any case and adds a market row, which stays hidden and takes no space until showQuote has a
    // live price.
    if (sell) {
        if (buyPrice > 0)
            info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_buy_price")), buyPrice, card));
        info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_sell_price")),
                                 order.sellPrice.value_or(0), card));
    } else {
        info->addLayout(priceRow(i18n(QStringLiteral("cm_trade_buy_price")), buyPrice, card));
        m_marketRow = new QWidget(card);
        m_marketPrice = cmFigureText(TextStyle{13, 600, 18, QColor(colors::kInk)}, m_marketRow);
        m_marketPrice->setObjectName(QStringLiteral("CmTradeMarketPrice"));
        m_marketPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row widget takes over the layout, so hiding m_marketRow hides caption and price
        // together.
        m_marketRow->setLayout(
            priceRow(i18n(QStringLiteral("cm_trade_market_price")), m_marketPrice, m_marketRow));
        m_marketRow->hide();
        info->addWidget(m_marketRow);
    }
    if (const auto &share = order.share)
        info->addWidget(cardLabel(pricing_helper::formatPercent(*share) +
                                      i18n(QStringLiteral("cm_trade_of_portfolio")),
                                  TextStyle{12, 400, 16, QColor(colors::kMuted)}, card));
    content->addLayout(info, 1);
    // Chip and emoji share one widget, so showLook can hide the result as a whole when there is no
    // text for it.
    m_result = new QWidget(card);
    auto *result = new QVBoxLayout(m_result);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(6);
    m_chip = new GainLossChip(m_result);
    result->addWidget(m_chip, 0, Qt::AlignHCenter);
    m_emoji = new QLabel(m_result);
    result->addWidget(m_emoji, 0, Qt::AlignHCenter);
    result->addStretch(1);
    content->addWidget(m_result);
    column->addLayout(content);
    // Only a card made from a post has the bar. For the others m_bar is not created, which is why
    // showLook tests it.
    if (m_post) {
        m_bar = new CopyTradingBar(*m_post, m_look, m_onTrade, card);
        column->addWidget(m_bar);
    }
}

void CmTransactionOverview::showLook(const TradeCardLook &look)
{
    // The differences are taken against the look shown so far, so m_look is replaced at the very
    // end. The constructor passes m_look itself: nothing differs then, and the final assignment is
    // a harmless self-assignment.
    if (look.accent != m_look.accent)
        m_side->setText(sideText(m_trade.side == OrderBuySell::Sell, m_trade.symbol, look.accent));
    m_frame->setLook(look);
    if (m_bar)
        m_bar->setLook(look);
    m_chip->setLook(look);
    m_result->setVisible(!look.chipText.isEmpty());
    // The null test covers that first call, where the emoji equals the stored one but no picture
    // has been set yet.
    if (!look.emoji.isEmpty() && (look.emoji != m_look.emoji || m_emoji->pixmap().isNull()))
        m_emoji->setPixmap(emojiPixmap(look.emoji));
    m_look = look;
}

void CmTransactionOverview::showQuote(const market::Stock *quote)
{
    // With no quote the look is worked out from the buy price alone and the market row is hidden
    // again. The text is set before the row is shown, so an old price does not appear.
    const std::optional<qint64> live =
        quote ? std::optional<qint64>(quote->matchedPrice) : std::nullopt;
    showLook(buyLook(buyChange(m_trade.buyPrice.value_or(0), live)));
    if (live)
        m_marketPrice->setText(text_helper::formatDong(*live));
    m_marketRow->setVisible(live.has_value());
}

CmAlertLook cmAlertLook(const market::Stock *quote)
{
    // The limits are tested before the direction, because a price at its limit has usually changed
    // as well: with a matched price and ceiling of 107 and a change of +7 the card gets the
    // ceiling look, not the "up" one. Requiring a limit above zero keeps an unset limit of 0 from
    // matching a price of 0. No quote, or no change, falls through to the neutral look.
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

void cmApplyAlertBackground(QWidget *card, const CmAlertLook &look)
{
    // The rule selects the card by its object name, so the name must be set before this call. The
    // selector also keeps the picture off the child widgets, which a bare style sheet would reach.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { border-radius: 8px; border-image: "
                                       "url(%2) 0 0 0 0 stretch stretch; }")
                            .arg(card->objectName(), cmAsset(look.background)));
}

QWidget *cmAlertHead(const QString &symbol, const market::Stock *quote, const CmAlertLook &look,
                     QWidget *parent)
{
    // A snapshot: the quote is read while the head is built and not kept, so a later price needs a
    // new head. Without a quote the price reads "--".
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

/// The recommendation's tap area on its background picture, stretched to the card and scaled
/// once per size and picture.
class AlertCard final : public TapArea
{
public:
    using TapArea::TapArea;

    void setLook(const CmAlertLook &look)
    {
        const QString background = QStringLiteral("community/") + look.background;
        // A new picture name drops the scaled copy, and the next paint makes another. The same
        // name leaves the cached picture alone, so a quote that keeps its look repaints no
        // background.
        if (background != m_background) {
            m_background = background;
            m_scaled = QPixmap();
            update();
        }
        if (m_divider)
            m_divider->setColor(look.divider);
    }
    // The card does not own the divider; it only passes on the colour. Until one is set, setLook
    // skips it.
    void setDivider(CmFullWidthDivider *divider) { m_divider = divider; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        // The cached picture is measured in device pixels: a 300 by 120 card at ratio 1.5 needs
        // 450 by 180. A resize or a move to a screen with another ratio makes the sizes differ and
        // builds it anew.
        if (m_scaled.isNull() || m_scaled.size() != size() * ratio) {
            const QImage image = assetImage(m_background);
            QPixmap pixmap(size() * ratio);
            pixmap.fill(Qt::transparent);
            QPainter into(&pixmap);
            into.setRenderHint(QPainter::Antialiasing);
            into.setRenderHint(QPainter::SmoothPixmapTransform);
            QPainterPath shape;
            // Painted in device pixels, so the radius is multiplied by the ratio as well.
            shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size()) * ratio), 8 * ratio,
                                 8 * ratio);
            into.setClipPath(shape);
            if (!image.isNull())
                into.drawImage(QRectF(pixmap.rect()), image);
            // Painting has to end before the pixmap is copied. The ratio is set after that,
            // because earlier it would have scaled the coordinates used above a second time.
            into.end();
            pixmap.setDevicePixelRatio(ratio);
            m_scaled = pixmap;
        }
        QPainter(this).drawPixmap(0, 0, m_scaled);
    }

private:
    QString m_background;
    QPixmap m_scaled;
    CmFullWidthDivider *m_divider = nullptr;
};

CmAlertOverviewFeed::CmAlertOverviewFeed(AlertPostData data, QString postId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CmAlertOverviewFeed"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString symbol = data.stockSymbol;
    // The callback holds copies of the symbol and post id, as both outlive the constructor's
    // parameters there. The tap is tracked even when no hook for the stock screen is set.
    m_card = new AlertCard(
        [symbol, postId] {
            CommunityTracking::trackActionTapAlertCard(postId);
            if (const auto &open = communityNavigatorHooks().openStockDetail)
                open(symbol);
        },
        this);
    m_card->setObjectName(QStringLiteral("CmAlertCard"));
    column->addWidget(m_card);
    auto *rows = new QVBoxLayout(m_card);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(10);
    auto *top = new QHBoxLayout();
    top->addWidget(new ImageCircleCompany(symbol, 40, m_card));
    auto *titles = new QVBoxLayout();
    titles->addWidget(cardLabel(i18n(QStringLiteral("cm_alert_title")),
                                TextStyle{12, 400, 16, QColor(colors::kMuted)}, m_card));
    titles->addWidget(cardLabel(symbol, TextStyle{18, 700, 24, QColor(colors::kInk)}, m_card));
    top->addLayout(titles, 1);
    auto *market = new QVBoxLayout();
    market->addWidget(cardLabel(i18n(QStringLiteral("cm_alert_market")),
                                TextStyle{12, 400, 16, QColor(colors::kMuted)}, m_card),
                      0, Qt::AlignRight);
    m_price = cmFigureText(TextStyle{16, 700, 22, QColor(colors::kAlertNone)}, m_card);
    m_price->setObjectName(QStringLiteral("CmAlertMarketPrice"));
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    market->addWidget(m_price, 0, Qt::AlignRight);
    top->addLayout(market);
    rows->addLayout(top);
    auto *divider = new CmFullWidthDivider(1, QColor(colors::kAlertNoneDivider), m_card);
    // The divider's colour follows the quote through the card, so it has to be registered before
    // followQuote below can deliver one.
    m_card->setDivider(divider);
    rows->addWidget(divider);
    auto *targets = new QHBoxLayout();
    const auto priceText = [](double value) {
        // A negative value stands for no price and shows "--"; zero is still formatted as a price.
        return value >= 0 ? text_helper::decimalValue(value) + QStringLiteral("đ")
                          : QStringLiteral("--");
    };
    for (const auto &[key, value] : {std::pair{"cm_alert_target", data.targetPrice},
                                     std::pair{"cm_alert_cut_loss", data.cutLossPrice}}) {
        auto *cell = new QVBoxLayout();
        cell->addWidget(cardLabel(i18n(QString::fromLatin1(key)),
                                  TextStyle{12, 400, 16, QColor(colors::kMuted)}, m_card));
        cell->addWidget(
            cardLabel(priceText(value), TextStyle{14, 700, 20, QColor(colors::kInk)}, m_card));
        targets->addLayout(cell, 1);
    }
    rows->addLayout(targets);
    // Comes last, because showQuote uses the card, its divider and the price label. With no live
    // prices it runs once with null, which gives the neutral look and "--".
    m_follower =
        followQuote(this, symbol, [this](const market::Stock *quote) { showQuote(quote); });
}

void CmAlertOverviewFeed::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    coverOwner(m_follower, this);
}

void CmAlertOverviewFeed::showQuote(const market::Stock *quote)
{
    // The card's background and divider and the price's colour come from one look, so they change
    // together.
    const CmAlertLook look = cmAlertLook(quote);
    m_card->setLook(look);
    m_price->setColor(look.price);
    m_price->setText(quote ? text_helper::decimalValue(quote->matchedPrice) + QStringLiteral("đ")
                           : QStringLiteral("--"));
}

CmRoomOverviewCreate::CmRoomOverviewCreate(const CmRoomBasics &room, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CmRoomOverviewCreate"));
    setFixedHeight(160);
    auto *banner = new CmCachedImage(room.bannerUrl, 8, this);
    banner->setObjectName(QStringLiteral("CmRoomBanner"));
    // Banner, veil and text column share one grid cell and so lie on top of each other. Siblings
    // created later are drawn above earlier ones, so the order of creation puts the veil over the
    // banner and the texts over the veil.
    auto *stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(banner, 0, 0);
    auto *veil = new QWidget(this);
    veil->setAttribute(Qt::WA_StyledBackground);
    // HexArgb keeps the veil's alpha in the colour name; the default form drops it, and the banner
    // would be hidden behind a solid colour.
    veil->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                            .arg(QColor::fromRgba(colors::kRoomVeil).name(QColor::HexArgb)));
    stack->addWidget(veil, 0, 0);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);
    column->addStretch(1);
    // The avatar on a white ring.
    auto *ring = new QWidget(this);
    ring->setFixedSize(44, 44);
    ring->setAttribute(Qt::WA_StyledBackground);
    ring->setStyleSheet(QStringLiteral("background: white; border-radius: 22px;"));
    auto *avatar = new CircleNetworkImage(room.avatarUrl, 40, ring);
    // An avatar of 40 in a ring of 44 leaves an even edge of 2.
    avatar->move(2, 2);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    auto *name = cardLabel(room.name, TextStyle{14, 700, 20, Qt::white}, this);
    name->setObjectName(QStringLiteral("CmRoomName"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name, 0, Qt::AlignHCenter);
    auto *more =
        cardLabel(i18n(QStringLiteral("cm_room_more")), TextStyle{12, 700, 16, Qt::white}, this);
    // setStyleSheet replaces what is there, so the label's text style is joined with the pill's
    // background. The Fixed policy below keeps the pill as small as its text.
    more->setStyleSheet(more->styleSheet() +
                        QStringLiteral(" background: %1; border-radius: 12px; padding: 4px 12px;")
                            .arg(QColor(colors::kLink).name()));
    more->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addWidget(more, 0, Qt::AlignHCenter);
    column->addStretch(1);
    stack->addLayout(column, 0, 0);
}

CmRoomBasics CmRoomOverviewFeed::uiData(const CmRoomPostData &data)
{
    return CmRoomBasics{.id = data.roomId,
                        .name = data.roomName,
                        .memberCount = data.roomTotalMember,
                        .avatarUrl = data.roomAvatarUrl,
                        .bannerUrl = data.roomBannerUrl};
}

// The tap callback reads m_postId and m_data when it runs, by which time both are initialised. The
// arguments are moved into the members, so the body uses m_data and not `data`.
CmRoomOverviewFeed::CmRoomOverviewFeed(QString postId, CmRoomPostData data, QWidget *parent)
    : TapArea(
          [this] {
              CommunityTracking::trackActionTapRoomCard(m_postId);
              communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(m_data.roomId);
          },
          parent)
    , m_postId(std::move(postId))
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("CmRoomOverviewFeed"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CmRoomOverviewCreate(uiData(m_data), this));
    // Makes clicks pass through the whole card to this tap area. findChildren goes through all
    // levels but sees just the widgets that exist now, so a child added later would need the
    // attribute set separately.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace tovra::community
