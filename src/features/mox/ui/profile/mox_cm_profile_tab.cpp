#include "features/mox/ui/profile/mox_cm_profile_tab.h"

#include "core/i18n.h"
#include "core/registry/container.h"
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
#include "widgets/controls/tap_area.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

QString dayText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd/MM/yyyy"));
}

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
    if (!quote)
        quote = liveQuote(symbol);
    request.quote = quote;
    request.trackingParams = {{QStringLiteral("uid"), uid},
                              {QStringLiteral("stock_symbol"), quote ? quote->symbol : symbol}};
    QVariantMap parameters;
    for (auto it = request.trackingParams.constBegin(); it != request.trackingParams.constEnd();
         ++it)
        parameters.insert(it.key(), it.value());
    MoxTracking::actionTapTradeButtonInCmProfileTab(parameters);
    if (moxUiHooks().navigation.openTrading)
        moxUiHooks().navigation.openTrading(std::move(request));
}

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
    render();
}

MoxCmProfileTab::~MoxCmProfileTab()
{
    m_bloc->close();
}

void MoxCmProfileTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(c::kNight));
    paintMoxStadium(painter, QRectF(0, 0, width(), qMin<double>(height(), width())));
}

void MoxCmProfileTab::renderContestant()
{
    if (m_contestant)
        retireMoxWidget(m_contestant);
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

QWidget *MoxCmProfileTab::holdingCard(const market::HoldingStock &stored, QWidget *parent)
{
    const auto &cards = moxUiHooks().cards;
    if (!cards.holdingCard)
        return nullptr;
    market::HoldingStock holding = stored;
    std::optional<market::Stock> quote = liveQuote(holding.stockSymbol);
    if (m_isPlaying) {
        if (quote) {
            holding.marketPrice = quote->matchedPrice;
            holding.changePercentText = quote->textPriceChangePercent();
            holding.priceChange = double(quote->priceChange);
        }
    } else {
        if (holding.marketPrice == 0)
            holding.marketPrice = quote ? quote->matchedPrice : 0;
        quote.reset();
    }
    const QString uid = m_profile.id;
    const QString symbol = holding.stockSymbol;
    return cards.holdingCard(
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
}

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
        // The profile scrolls as one page, so further pages come by a tap on its end.
        if (state.historyHasMore && !state.history.isEmpty()) {
            auto *more = new TapArea(
                [this] {
                    if (m_loadingMore)
                        return;
                    m_loadingMore = true;
                    const QPointer<MoxCmProfileTab> self(this);
                    m_bloc->add(MoxGetHistoryEvent{[self](bool) {
                        if (self)
                            self->m_loadingMore = false;
                    }});
                },
                m_list);
            more->setObjectName(QStringLiteral("moxProfileMore"));
            more->setCursor(Qt::PointingHandCursor);
            auto *row = new QHBoxLayout(more);
            row->addWidget(
                moxLabel(i18n(QStringLiteral("mox_footer_more")), 13, 700, Qt::white, more), 0,
                Qt::AlignCenter);
            column->addWidget(more);
        }
    }
    m_listSlot->addWidget(m_list);
}

} // namespace tovra::mox
