#include "features/watch_list_v2/ui/watch_list_v2_screen.h"

#include "core/i18n.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/watch_list/kit/watch_list_card_quote.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_layout.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

namespace {

constexpr auto kSymbolProperty = "watchListSymbol";

QString chipStyle(bool current)
{
    const ThemeData &theme = ThemeModel::current();
    return current ? QStringLiteral("QPushButton { background: %1; color: white; font-weight: 700;"
                                    " border-radius: 14px; padding: 4px 12px; }")
                         .arg(theme.primaryColor.name())
                   : QStringLiteral("QPushButton { background: %1; color: black;"
                                    " border-radius: 14px; padding: 4px 12px; }")
                         .arg(theme.selectedRowColor.name());
}

} // namespace

WatchListV2Screen::WatchListV2Screen(WatchListBloc &bloc, live_stock::LiveStockBloc &prices,
                                     Args args, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_prices(prices), m_args(std::move(args))
{
    setObjectName(QStringLiteral("WatchListV2Screen"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(i18n(QStringLiteral("watch_list_title")));
    title->setFont(theme.titleMedium.font());
    auto *seeAll = new QPushButton(i18n(QStringLiteral("watch_list_see_all")));
    seeAll->setObjectName(QStringLiteral("watchListSeeAll"));
    seeAll->setFlat(true);
    seeAll->setStyleSheet(QStringLiteral("color: %1;").arg(theme.primaryColor.name()));
    connect(seeAll, &QPushButton::clicked, this, [this] {
        if (m_args.showAll)
            m_args.showAll();
    });
    header->addWidget(title, 1);
    header->addWidget(seeAll);
    column->addLayout(header);

    auto *chipsArea = new QScrollArea;
    chipsArea->setFrameShape(QFrame::NoFrame);
    chipsArea->setWidgetResizable(true);
    chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setFixedHeight(40);
    auto *chipsRow = new QWidget;
    m_chips = new QHBoxLayout(chipsRow);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(8);
    chipsArea->setWidget(chipsRow);
    column->addWidget(chipsArea);

    m_cards = new QVBoxLayout;
    m_cards->setSpacing(0);
    column->addLayout(m_cards);

    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(m_bloc.state()); });
    connect(&m_prices, &CoreBlocBase::stateChanged, this, [this] { renderPrices(); });
    render(m_bloc.state());
}

WatchListV2Screen::~WatchListV2Screen()
{
    // The next block starts from no lists and chooses again; this one, half destroyed, must not
    // draw that state.
    disconnect(&m_bloc, nullptr, this, nullptr);
    m_bloc.add(RefreshState{});
}

void WatchListV2Screen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_bloc.add(GetPortfolio{});
}

void WatchListV2Screen::render(const WatchListState &state)
{
    renderChips(state);
    if (state.companies.size() != m_cardCompanies || state.currentWatchListId != m_cardListId)
        renderCards(state);
}

void WatchListV2Screen::renderChips(const WatchListState &state)
{
    clearWatchListLayout(m_chips);
    auto *plus = new QPushButton(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("watchListPlus"));
    plus->setStyleSheet(chipStyle(false));
    connect(plus, &QPushButton::clicked, this, &WatchListV2Screen::openAddPopup);
    m_plus = plus;
    m_chips->addWidget(plus);
    for (const watch_list::WatchList &list : state.data) {
        auto *chip = new QPushButton;
        chip->setObjectName(QStringLiteral("watchListChip"));
        chip->setProperty("watchListId", list.id);
        chip->setStyleSheet(chipStyle(list.id == state.currentWatchListId));
        const int widest = qMax(80, window()->width() / 2);
        chip->setMaximumWidth(widest);
        chip->setText(chip->fontMetrics().elidedText(list.name, Qt::ElideRight, widest - 28));
        const QString id = list.id;
        connect(chip, &QPushButton::clicked, this,
                [this, id] { m_bloc.add(WatchListChangeTab{id}); });
        m_chips->addWidget(chip);
    }
    m_chips->addStretch(1);
}

void WatchListV2Screen::renderCards(const WatchListState &state)
{
    m_cardCompanies = state.companies.size();
    m_cardListId = state.currentWatchListId;
    clearWatchListLayout(m_cards);
    const ThemeData &theme = ThemeModel::current();
    if (state.data.isEmpty()) {
        auto *banner = new QPushButton(i18n(QStringLiteral("quiz_banner")));
        banner->setObjectName(QStringLiteral("watchListQuizBanner"));
        banner->setFlat(true);
        connect(banner, &QPushButton::clicked, this, [this] {
            if (m_args.openQuiz)
                m_args.openQuiz();
        });
        m_cards->addWidget(banner);
        return;
    }
    if (state.companies.isEmpty()) {
        auto *loading = new QLabel(i18n(QStringLiteral("watch_list_loading")));
        loading->setObjectName(QStringLiteral("watchListLoading"));
        loading->setStyleSheet(QStringLiteral("color: %1;").arg(theme.disabledColor.name()));
        m_cards->addWidget(loading);
        return;
    }
    const auto current =
        std::find_if(state.data.cbegin(), state.data.cend(),
                     [&state](const auto &list) { return list.id == state.currentWatchListId; });
    if (current == state.data.cend())
        return;
    for (const QString &symbol : current->stocks) {
        const auto company = state.companies.constFind(symbol);
        if (company == state.companies.cend())
            continue; // a symbol the look-up did not return shows nothing
        auto *card = new market::LiveStockCard;
        card->setProperty(kSymbolProperty, symbol);
        card->setCallbacks({.onTap = [this, symbol](const std::optional<market::Stock> &) {
            if (m_args.openStock)
                m_args.openStock(symbol);
        }});
        m_cards->addWidget(card);
    }
    renderPrices();
}

void WatchListV2Screen::renderPrices()
{
    const market::LivePrices &map = m_prices.state();
    const WatchListState &state = m_bloc.state();
    for (int i = 0; i < m_cards->count(); ++i) {
        auto *card = qobject_cast<market::LiveStockCard *>(m_cards->itemAt(i)->widget());
        if (!card)
            continue;
        const QString symbol = card->property(kSymbolProperty).toString();
        const auto company = state.companies.constFind(symbol);
        if (company == state.companies.cend())
            continue;
        watch_list::showLiveQuote(*card, *company, map ? map->find(symbol) : nullptr,
                                  market::StockCardStatus::none, false, m_previousQuotes);
    }
}

void WatchListV2Screen::openAddPopup()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(i18n(QStringLiteral("add_stock_list")), this, [this] {
        if (m_args.createWatchList)
            m_args.createWatchList();
    });
    menu->addAction(i18n(QStringLiteral("tovra_suggestion")), this, [this] {
        if (m_args.openQuiz)
            m_args.openQuiz();
    });
    menu->popup(m_plus ? m_plus->mapToGlobal(QPoint(0, m_plus->height())) : QCursor::pos());
}

} // namespace tovra::watch_list_v2
