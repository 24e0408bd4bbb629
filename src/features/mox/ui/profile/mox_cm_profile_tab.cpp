/*
 * Draws the contest tab of a profile from the bloc's state and turns taps and scrolling into
 * events. Each state change runs render(), which rebuilds the contestant block and the list of
 * holdings or orders, then decides whether pull-up is allowed. Pull-up hangs on the scroll area
 * around the tab, so it is attached on the first show and switched off while the tab is hidden or
 * has nothing more to load. Prices, cards and navigation come through moxUiHooks(), whose entries
 * are tested before use because they may be unset.
 */
#include "features/mox/ui/profile/mox_cm_profile_tab.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/live_stock/kit/live_stock_aware.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_text.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/ui/contestant/mox_contestant_portfolio_tab.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/controls/mox_white_card.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/profile/mox_cm_profile_bloc.h"
#include "widgets/controls/control_style.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// Day first with leading zeros: 5 March 2024 becomes "05/03/2024". The time is not converted to
// another zone.
QString dayText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd/MM/yyyy"));
}

// Looks the symbol up in the live prices as they stand at the call and returns a copy. The result
// is empty when the hook is unset, no prices have arrived or the symbol is not among them.
std::optional<market::Stock> liveQuote(const QString &symbol)
{
    const auto &live = moxUiHooks().market.livePrices;
    if (!live)
        return std::nullopt;
    const market::LivePrices &prices = live().state();
    if (!prices)
        return std::nullopt;
    if (const market::Stock *stock = prices->find(symbol))
        return *stock;
    return std::nullopt;
}

// The copy trade: order entry to buy the same stock, on the contest wallet while the contest
// runs for a registered user.
void toTradingScreen(const QString &uid, std::optional<market::Stock> quote, const QString &symbol)
{
    MoxTradingRequest request;
    request.contestWallet = moxInjector().get<MoxConfig>().inEvent() && moxUser().hasRegistered();
    // A card built without a quote gets its price here, at the moment of the tap. If the live map
    // has none either, the request goes out with an empty quote.
    if (!quote)
        quote = liveQuote(symbol);
    request.quote = quote;
    // The quote's own symbol wins; the card's symbol stands in only when there is no quote.
    request.trackingParams = {{QStringLiteral("uid"), uid},
                              {QStringLiteral("stock_symbol"), quote ? quote->symbol : symbol}};
    QVariantMap parameters;
    for (auto it = request.trackingParams.constBegin(); it != request.trackingParams.constEnd();
         ++it)
        parameters.insert(it.key(), it.value());
    // The tap is tracked even when no trading screen is hooked up.
    MoxTracking::actionTapTradeButtonInCmProfileTab(parameters);
    if (moxUiHooks().navigation.openTrading)
        moxUiHooks().navigation.openTrading(std::move(request));
}

// One half of the number card: icon and caption centred on the first line, the value below. `key`
// is a translation key, while `value` is shown as given.
QWidget *half(const QString &icon, const QString &key, const QString &value, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 12, 8, 12);
    auto *head = new QHBoxLayout();
    head->addStretch(1);
    head->addWidget(moxIcon(icon, 16, box));
    head->addWidget(moxLabel(i18n(key), 12, 600, QColor::fromRgba(palette::kTextGrey), box));
    head->addStretch(1);
    column->addLayout(head);
    auto *number = moxLabel(value, 20, 800, QColor::fromRgba(c::kDarkBlue), box);
    number->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    return box;
}

} // namespace

// Someone still playing needs only a registration date, and the text then has no end. Someone who
// stopped needs both dates, so a registration without a cancel date gives an empty string and the
// constructor adds no line.
QString moxTimeViewText(const community::MoxStatus &status)
{
    if (status.isPlaying == true) {
        if (!status.registrationDate)
            return {};
        return i18n(QStringLiteral("mox_profile_playing"),
                    {{QStringLiteral("from"), dayText(*status.registrationDate)}});
    }
    if (!status.registrationDate || !status.cancel)
        return {};
    return i18n(QStringLiteral("mox_profile_stopped"),
                {{QStringLiteral("from"), dayText(*status.registrationDate)},
                 {QStringLiteral("to"), dayText(*status.cancel)}});
}

// `profile` is moved into m_profile first, so m_isPlaying reads the member and not the emptied
// parameter. This relies on m_profile being declared before m_isPlaying. The two slots are empty
// layouts that keep the place of the contestant block and the list while their widgets are
// replaced.
MoxCmProfileTab::MoxCmProfileTab(community::CmProfile profile,
                                 std::unique_ptr<MoxCmProfileBloc> bloc, QWidget *parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_bloc(std::move(bloc))
    , m_isPlaying(m_profile.contestStatus.isPlaying == true)
{
    setObjectName(QStringLiteral("MoxCmProfileTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 24);
    column->setSpacing(12);
    m_contestantSlot = new QVBoxLayout();
    column->addLayout(m_contestantSlot);
    const QString time = moxTimeViewText(m_profile.contestStatus);
    if (!time.isEmpty()) {
        auto *line = moxLabel(time, 13, 500, Qt::white, this);
        line->setObjectName(QStringLiteral("moxTimeView"));
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    auto *tabs = new TovraTabBar(
        {i18n(QStringLiteral("mox_tab_portfolio")), i18n(QStringLiteral("mox_tab_history"))}, false,
        this);
    tabs->setFixedHeight(44);
    // The indexes follow the order of the titles above: 0 is the portfolio, 1 the history. The tab
    // itself changes nothing here; the list follows when the bloc emits its new state.
    connect(tabs, &TovraTabBar::currentChanged, this, [this](int index) {
        m_bloc->add(
            MoxChangeTabEvent{index == 1 ? MoxProfileTab::history : MoxProfileTab::portfolio});
    });
    m_tabBar = tabs;
    column->addWidget(tabs);
    m_listSlot = new QVBoxLayout();
    column->addLayout(m_listSlot);
    column->addStretch(1);
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, [this] { render(); });
    connect(&m_refresh, &RefreshController::loadRequested, this, [this] { loadMore(); });
    // Draws the state the bloc already holds, since the connection above reports only later
    // changes.
    render();
}

MoxCmProfileTab::~MoxCmProfileTab()
{
    // It answers through the controller, which goes with the tab.
    delete m_refresher;
    // Closed while the tab's members still exist; the bloc itself is destroyed after this body,
    // along with them.
    m_bloc->close();
}

void MoxCmProfileTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(c::kNight));
    // The picture area is as wide as the tab and never taller than wide: a 360 × 900 tab gives it
    // 360 × 360 at the top, and a 360 × 200 tab gives it 360 × 200. The night colour fills the
    // rest.
    paintMoxStadium(painter, QRectF(0, 0, width(), qMin<double>(height(), width())));
}

// Shows a spinner while loading and the number card after success. Before the first load and after
// a failure the slot stays empty, with no message.
void MoxCmProfileTab::renderContestant()
{
    if (m_contestant)
        retireMoxWidget(m_contestant);
    // Cleared at once because a return below can leave the slot without a new widget; the next
    // render would otherwise retire the same widget a second time.
    m_contestant = nullptr;
    const MoxCmProfileState &state = m_bloc->state();
    if (state.contestantState == MoxContestantState::loading) {
        m_contestant = new PlatformLoadingIndicator(20, QColor(Qt::white), this);
        m_contestantSlot->addWidget(m_contestant, 0, Qt::AlignHCenter);
        return;
    }
    if (state.contestantState != MoxContestantState::success || !state.contestant)
        return;
    m_contestant = new QWidget(this);
    auto *column = new QVBoxLayout(m_contestant);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *card = new MoxWhiteCard(m_contestant, 10);
    card->setObjectName(QStringLiteral("moxProfileNumberCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(half(QStringLiteral("ic_pnl.svg"), QStringLiteral("mox_total_pnl"),
                        getPnlString(state.contestant->pnl), card),
                   1);
    row->addWidget(half(QStringLiteral("ic_rank.svg"), QStringLiteral("mox_rank"),
                        getRankString(state.contestant->rank), card),
                   1);
    column->addWidget(card);
    const qint64 fans = m_profile.contestPortfolioViewCount;
    // The fan strip sits directly under the card, as the column has no spacing, so the card is
    // flat at the bottom just when the strip follows. With a count of 0 there is no strip.
    card->setFlatBottom(fans > 0);
    if (fans > 0) {
        auto *strip = new QLabel(m_contestant);
        strip->setObjectName(QStringLiteral("moxFanStrip"));
        strip->setTextFormat(Qt::RichText);
        strip->setAlignment(Qt::AlignCenter);
        strip->setFont(ctl::font(12, 500));
        strip->setAutoFillBackground(true);
        strip->setStyleSheet(QStringLiteral("QLabel{background:%1;color:white;padding:6px;}")
                                 .arg(palette::css(c::kNavy)));
        // The label takes rich text, so each translated part is escaped on its own and only the
        // bold tag written here acts as markup. The middle part, with the count, is the yellow
        // one.
        strip->setText(i18n(QStringLiteral("mox_profile_fans_a")).toHtmlEscaped() +
                       QStringLiteral("<b style=\"color:%1\">").arg(palette::css(c::kPnlYellow)) +
                       i18n(QStringLiteral("mox_profile_fans_b"),
                            {{QStringLiteral("count"), QString::number(fans)}})
                           .toHtmlEscaped() +
                       QStringLiteral("</b>") +
                       i18n(QStringLiteral("mox_profile_fans_c")).toHtmlEscaped());
        column->addWidget(strip);
    }
    m_contestantSlot->addWidget(m_contestant);
}

// Builds the card for one holding, or returns null when no card hook is set, which render() skips.
// Live and stored holdings share the `build` lambda and differ only in the prices and the quote
// they hand to it.
QWidget *MoxCmProfileTab::holdingCard(const market::HoldingStock &stored, QWidget *parent)
{
    const auto &cards = moxUiHooks().cards;
    if (!cards.holdingCard)
        return nullptr;
    const QString uid = m_profile.id;
    const QString symbol = stored.stockSymbol;
    // Captures the id and the symbol by value, because the live wrapper keeps this lambda and the
    // card's taps run long after this method has returned.
    const auto build = [uid, symbol](market::HoldingStock holding,
                                     std::optional<market::Stock> quote, QWidget *parent) {
        return moxUiHooks().cards.holdingCard(
            holding,
            {.toDetail =
                 [symbol] {
                     if (moxUiHooks().navigation.openStockDetail)
                         moxUiHooks().navigation.openStockDetail(symbol);
                 },
             .toTrading = [uid, quote, symbol] { toTradingScreen(uid, quote, symbol); },
             .toIndicator =
                 [] {
                     if (moxUiHooks().navigation.openIndicator)
                         moxUiHooks().navigation.openIndicator(3);
                 }},
            parent);
    };
    const auto &live = moxUiHooks().market.livePrices;
    // A contestant still playing is valued at live prices, card by card as each price moves.
    if (m_isPlaying && live)
        return new live_stock::LiveStockAware(
            live(), symbol,
            [stored, build](QWidget *parent, const market::Stock *quote) {
                // Each update starts from a fresh copy of the stored holding, so without a quote
                // the card shows the stored values. With one, price, percentage text and change
                // are replaced together and stay consistent.
                market::HoldingStock holding = stored;
                if (quote) {
                    holding.marketPrice = quote->matchedPrice;
                    holding.changePercentText = quote->textPriceChangePercent();
                    holding.priceChange = double(quote->priceChange);
                }
                return build(holding, quote ? std::optional<market::Stock>(*quote) : std::nullopt,
                             parent);
            },
            parent);
    // One who stopped keeps the stored prices; only a missing one is taken from the map once.
    market::HoldingStock holding = stored;
    // Zero stands for a missing price. Only the price is filled in, not the change or its
    // percentage, and it stays 0 if the live map lacks the symbol.
    if (holding.marketPrice == 0) {
        const std::optional<market::Stock> quote = liveQuote(symbol);
        holding.marketPrice = quote ? quote->matchedPrice : 0;
    }
    // No quote is passed on, so a tap on trade looks up the price of that moment instead of using
    // the one shown.
    return build(holding, std::nullopt, parent);
}

// Rebuilds both parts from the whole state, whichever field changed. Pull-up is settled last,
// since the tab or historyHasMore may be what has changed.
void MoxCmProfileTab::render()
{
    renderContestant();
    if (m_list)
        retireMoxWidget(m_list);
    const MoxCmProfileState &state = m_bloc->state();
    m_list = new QWidget(this);
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (state.tab == MoxProfileTab::portfolio) {
        // The column header appears only above actual rows, so an empty portfolio leaves the list
        // blank.
        if (!state.portfolio.isEmpty())
            column->addWidget(new MoxPortfolioListHeader(m_list));
        for (const market::HoldingStock &holding : state.portfolio)
            if (QWidget *card = holdingCard(holding, m_list))
                column->addWidget(card);
    } else {
        const auto &orderCard = moxUiHooks().cards.orderCard;
        for (const buysell::Order &order : state.history)
            if (orderCard)
                column->addWidget(orderCard(order, {}, m_list));
    }
    m_listSlot->addWidget(m_list);
    followPullUp();
}

void MoxCmProfileTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The profile scrolls as one page: the tab loads more at the end of the profile's scroll.
    if (!m_refresher)
        for (QWidget *up = parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
                // Both pulls start disabled; followPullUp() below turns pull-up on if the state
                // allows it.
                m_refresher = new SmartRefresher(area, m_refresh,
                                                 {.enablePullDown = false, .enablePullUp = false});
                // Stops at the nearest scroll area, so an outer one never gets a second refresher.
                break;
            }
    followPullUp();
}

void MoxCmProfileTab::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // When the tab is hidden by a switch, isVisible() is already false here, so this turns pull-up
    // off. Otherwise scrolling to the end of the shared page would go on loading orders for a tab
    // out of sight.
    followPullUp();
}

void MoxCmProfileTab::followPullUp()
{
    // The constructor's render() gets here before any refresher exists; showEvent() makes up for
    // it.
    if (!m_refresher)
        return;
    const MoxCmProfileState &state = m_bloc->state();
    m_refresher->setEnablePullUp(isVisible() && state.tab == MoxProfileTab::history &&
                                 state.historyHasMore);
}

// Asks the bloc for the next page and passes the outcome to the refresh controller, which waits
// for one of three answers: failed, complete with more to come, or no more data. The guarded
// pointer covers a page that arrives after the tab is gone.
void MoxCmProfileTab::loadMore()
{
    const QPointer<MoxCmProfileTab> self(this);
    m_bloc->add(MoxGetHistoryEvent{[self](bool loaded) {
        if (!self)
            return;
        if (!loaded)
            self->m_refresh.loadFailed();
        else if (self->m_bloc->state().historyHasMore)
            self->m_refresh.loadComplete();
        else
            self->m_refresh.loadNoData();
    }});
}

} // namespace tovra::mox
