/*
 * Shows a strip of list chips over the live cards of the current list. Lists, companies and the
 * current id come from one bloc, prices from another: a list state goes through render() to the
 * chips and, when needed, the cards, while a price state goes to renderPrices(), which updates the
 * cards in place. Taps on chips go back to the list bloc as events, and navigation leaves through
 * the callbacks in the arguments. The portfolio is requested on the first show, and the destructor
 * resets the shared bloc.
 */
#include "features/watch_list_v2/ui/watch_list_v2_screen.h"

#include "core/i18n.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/watch_list/kit/watch_list_card_quote.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_layout.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tovra::watch_list_v2 {

namespace {

// Ties a card to its stock: renderCards() writes the symbol on the card and renderPrices() reads
// it back to find the quote.
constexpr auto kSymbolProperty = "watchListSymbol";

/// A pill: the current list filled blue with white bold text, every other chip light grey.
QString chipStyle(bool current)
{
    const ThemeData &theme = ThemeModel::current();
    return QStringLiteral("QPushButton { background: %1; color: %2; font-weight: %3; border: none;"
                          " border-radius: 14px; padding: 4px 12px; min-height: 20px; }")
        .arg(current ? theme.primaryColor.name() : theme.dividerColor.name(),
             current ? QStringLiteral("white") : QStringLiteral("black"),
             current ? QStringLiteral("700") : QStringLiteral("400"));
}

/// One entry of the "+" popup: its text and, for the suggestion, the "new" badge after it.
QPushButton *popupEntry(const QString &objectName, const QString &text, bool newBadge)
{
    const ThemeData &theme = ThemeModel::current();
    auto *entry = new QPushButton;
    entry->setObjectName(objectName);
    entry->setFlat(true);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(6);
    auto *label = new QLabel(text, entry);
    label->setStyleSheet(theme.titleSmall.styleSheet());
    // Text and badge let the mouse through, so a press on them reaches the entry button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    if (newBadge) {
        auto *badge = new QLabel(entry);
        badge->setObjectName(QStringLiteral("watchListNewBadge"));
        // Rendered at the widget's pixel ratio, so the badge stays sharp on a dense display.
        badge->setPixmap(watch_list::watchListIcon(QStringLiteral("icons/stock/ic_new.svg"))
                             .pixmap(QSize(22, 12), entry->devicePixelRatioF()));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(badge);
    }
    row->addStretch(1);
    // A QPushButton sizes itself by its own text, which is empty here, and not by a layout inside
    // it; without these minimums the entry would be too small for its labels.
    entry->setMinimumHeight(row->sizeHint().height());
    entry->setMinimumWidth(row->sizeHint().width());
    return entry;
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
    m_chipsArea = chipsArea;
    chipsArea->setFrameShape(QFrame::NoFrame);
    chipsArea->setWidgetResizable(true);
    chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setFixedHeight(40);
    auto *chipsRow = new QWidget;
    auto *chipsLine = new QHBoxLayout(chipsRow);
    chipsLine->setContentsMargins(0, 0, 0, 0);
    chipsLine->setSpacing(8);
    // The "+" sits beside m_chips, not inside it, so clearing the chips leaves it in place while
    // it still scrolls with them.
    chipsLine->addWidget(buildAddPopup());
    m_chips = new QHBoxLayout;
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(8);
    chipsLine->addLayout(m_chips, 1);
    chipsArea->setWidget(chipsRow);
    makeSideways(chipsArea);
    column->addWidget(chipsArea);

    m_cards = new QVBoxLayout;
    m_cards->setSpacing(0);
    column->addLayout(m_cards);

    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(m_bloc.state()); });
    connect(&m_prices, &CoreBlocBase::stateChanged, this, [this] {
        // Under another page the rows follow no price; they catch up when shown.
        if (isVisible())
            renderPrices();
        else
            m_pricesBehind = true;
    });
    // The bloc may already hold lists from before this screen, and it signals changes alone, so
    // the present state is drawn now.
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
    // Reads the mark and resets it in one step, so a later show without new prices skips the
    // catch-up.
    if (std::exchange(m_pricesBehind, false)) {
        // What moved unseen shows at once, as on a row nobody could see.
        m_previousQuotes.clear();
        renderPrices();
    }
    // Showing happens again whenever the user returns from another page; the portfolio is
    // requested the first time and not on those returns.
    if (m_started)
        return;
    m_started = true;
    m_bloc.add(GetPortfolio{});
}

// The chips are remade for each state. The cards are rebuilt when the number of companies or the
// current list differs from what they were last built for; otherwise they stay and take new prices
// through renderPrices().
void WatchListV2Screen::render(const WatchListState &state)
{
    renderChips(state);
    if (state.companies.size() != m_cardCompanies || state.currentWatchListId != m_cardListId)
        renderCards(state);
}

void WatchListV2Screen::renderChips(const WatchListState &state)
{
    // The chips are made anew: the strip stays where the person scrolled it, and the current
    // chip, just tapped, is kept in view.
    const int scrolled = m_chipsArea->horizontalScrollBar()->value();
    QPushButton *current = nullptr;
    clearWatchListLayout(m_chips);
    for (const watch_list::WatchList &list : state.data) {
        auto *chip = new QPushButton;
        chip->setObjectName(QStringLiteral("watchListChip"));
        chip->setProperty("watchListId", list.id);
        chip->setStyleSheet(chipStyle(list.id == state.currentWatchListId));
        // A chip may take half the window but at least 80 px: a 600 px window gives 300, a 120 px
        // one gives 80.
        const int widest = qMax(80, window()->width() / 2);
        chip->setMaximumWidth(widest);
        // The 28 px leave room for the 12 px padding on both sides in chipStyle(), with 4 to
        // spare: a 300 px chip elides its name at 272.
        chip->setText(chip->fontMetrics().elidedText(list.name, Qt::ElideRight, widest - 28));
        // The id is copied for the click handler, because the list it comes from belongs to a
        // state that may be replaced before the tap.
        const QString id = list.id;
        connect(chip, &QPushButton::clicked, this,
                [this, id] { m_bloc.add(WatchListChangeTab{id}); });
        m_chips->addWidget(chip);
        if (list.id == state.currentWatchListId)
            current = chip;
    }
    // Clearing the layout removed the old stretch as well, so each rebuild adds one to keep the
    // chips packed to the left.
    m_chips->addStretch(1);
    // Once the strip has laid the new chips out and taken their width.
    QTimer::singleShot(0, m_chipsArea, [area = m_chipsArea, scrolled, chip = QPointer(current)] {
        area->horizontalScrollBar()->setValue(scrolled);
        if (chip)
            area->ensureWidgetVisible(chip, 16, 0);
    });
}

void WatchListV2Screen::renderCards(const WatchListState &state)
{
    // Recorded before the early returns below, so the banner, the skeleton and an empty area also
    // count as built and are not remade by the next state that matches.
    m_cardCompanies = state.companies.size();
    m_cardListId = state.currentWatchListId;
    clearWatchListLayout(m_cards);
    if (state.data.isEmpty()) {
        // Without lists the banner fills the place of the cards. Both the factory and its result
        // may be null, and the area then stays empty.
        if (QWidget *banner = m_args.quizBanner ? m_args.quizBanner() : nullptr) {
            banner->setObjectName(QStringLiteral("watchListQuizBanner"));
            m_cards->addWidget(banner);
        }
        return;
    }
    // Lists without companies mean there is nothing to fill cards with yet, so a placeholder
    // stands in until a state with companies changes the count and triggers a rebuild.
    if (state.companies.isEmpty()) {
        auto *loading = new market::StockListSkeleton;
        loading->setObjectName(QStringLiteral("watchListLoading"));
        m_cards->addWidget(loading);
        return;
    }
    const auto current =
        std::find_if(state.data.cbegin(), state.data.cend(),
                     [&state](const auto &list) { return list.id == state.currentWatchListId; });
    // A current id that matches no list leaves the area empty.
    if (current == state.data.cend())
        return;
    // The quiz list gets its result button above the cards, provided some list carries a result.
    if (current->id == QLatin1String(watch_list::WatchList::kQuizId))
        if (QWidget *again = quizResultButton(state))
            m_cards->addWidget(again);
    // The cards follow the order of the symbols in the list; the companies are just looked up by
    // symbol.
    for (const QString &symbol : current->stocks) {
        const auto company = state.companies.constFind(symbol);
        if (company == state.companies.cend())
            continue; // a symbol the look-up did not return shows nothing
        auto *card = new market::LiveStockCard;
        card->setProperty(kSymbolProperty, symbol);
        // Copied out of the company, so the tap handler does not depend on the state that was
        // current when the card was made.
        const std::optional<market::CWDetail> cwDetail = company->cwDetail;
        card->setCallbacks(
            {.onTap = [this, symbol, cwDetail](const std::optional<market::Stock> &) {
                if (m_args.openStock)
                    m_args.openStock(symbol, cwDetail);
            }});
        m_cards->addWidget(card);
    }
    // New cards have no quote yet; filling them here saves them from waiting for the next price
    // state.
    renderPrices();
}

// Returns null when no list has a result. The search runs over all lists and takes the first one
// with a result, which need not be the current one.
QWidget *WatchListV2Screen::quizResultButton(const WatchListState &state)
{
    const auto stored =
        std::find_if(state.data.cbegin(), state.data.cend(),
                     [](const watch_list::WatchList &list) { return list.quizResult.has_value(); });
    if (stored == state.data.cend())
        return nullptr;
    // A copy for the press handler, which may run after the state has been replaced.
    const watch_list::QuizResult result = *stored->quizResult;
    auto *button = new RoundedTovraButton({.title = i18n(QStringLiteral("see_quiz_result_again")),
                                           .onPressed =
                                               [this, result] {
                                                   if (m_args.openQuizResult)
                                                       m_args.openQuizResult(result);
                                               },
                                           .fillColor = QColor(palette::kPrimary),
                                           .textStyle = TextStyle{14, 600, 20, Qt::white}.font(),
                                           .textColor = QColor(Qt::white)});
    button->setObjectName(QStringLiteral("watchListQuizResultAgain"));
    button->setMinimumHeight(40);
    return button;
}

// Walks the widgets in m_cards and gives each card its quote. The company is looked up again in
// the present list state, so a card whose symbol is no longer there keeps what it last showed.
void WatchListV2Screen::renderPrices()
{
    const market::LivePrices &map = m_prices.state();
    const WatchListState &state = m_bloc.state();
    for (int i = 0; i < m_cards->count(); ++i) {
        auto *card = qobject_cast<market::LiveStockCard *>(m_cards->itemAt(i)->widget());
        // The layout can also hold the quiz button, the banner or the skeleton; the cast gives
        // null for those and they are passed over.
        if (!card)
            continue;
        const QString symbol = card->property(kSymbolProperty).toString();
        const auto company = state.companies.constFind(symbol);
        if (company == state.companies.cend())
            continue;
        // The price map may not be there yet; the card is then drawn from the company with a null
        // live quote. m_previousQuotes belongs to the screen, not to the cards, so it survives a
        // rebuild of the cards.
        watch_list::showLiveQuote(*card, *company, map ? map->find(symbol) : nullptr,
                                  market::StockCardStatus::none, false, m_previousQuotes);
    }
}

// Builds the "+" at the start of the strip together with its menu. The anchor builder makes the
// button that opens the menu, the menu builder makes the two entries.
QWidget *WatchListV2Screen::buildAddPopup()
{
    PopupMenuBuilder::Args args;
    args.screenPadding = QMarginsF(16, 16, 16, 16);
    args.gap = 4;
    args.anchorBuilder = [](const QVariant &, std::function<void()> open, QWidget *parent) {
        auto *plus = new QPushButton(parent);
        plus->setObjectName(QStringLiteral("watchListPlus"));
        plus->setCursor(Qt::PointingHandCursor);
        plus->setIcon(watch_list::watchListIcon(QStringLiteral("icons/watch_list/plus.svg")));
        plus->setIconSize(QSize(16, 16));
        // Styled as a chip that is not current, so the "+" matches the chips next to it.
        plus->setStyleSheet(chipStyle(false));
        QObject::connect(plus, &QPushButton::clicked, plus, [open = std::move(open)] { open(); });
        return plus;
    };
    args.menuBuilder = [this](const QVariant &, std::function<void(const QVariant &)> select,
                              QWidget *) {
        auto *create = popupEntry(QStringLiteral("watchListAddEntry"),
                                  i18n(QStringLiteral("add_stock_list")), false);
        auto *suggest = popupEntry(QStringLiteral("watchListSuggestEntry"),
                                   i18n(QStringLiteral("tovra_suggestion")), true);
        connect(create, &QPushButton::clicked, this, [this, select] {
            // An empty value is enough for select(), as the choice is carried by the callback
            // called after it and not by the menu's result.
            select({});
            if (m_args.createWatchList)
                m_args.createWatchList();
        });
        connect(suggest, &QPushButton::clicked, this, [this, select] {
            select({});
            if (m_args.openQuiz)
                m_args.openQuiz();
        });
        return new DefaultPopupMenu({create, suggest}, ThemeModel::current().dividerColor);
    };
    return new PopupMenuBuilder(std::move(args));
}

} // namespace tovra::watch_list_v2
