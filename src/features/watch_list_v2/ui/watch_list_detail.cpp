/*
 * Shows one watch list as a screen of live stock cards and lets the user rename it, add stocks or
 * remove ticked ones. Three sources drive it: the detail bloc brings the company rows that decide
 * which cards exist, the price bloc fills those cards, and the shared bloc brings the stored list.
 * renderCards() builds the cards anew and then calls renderPrices(), which updates them in place,
 * so a price change costs no rebuild. A rename or removal changes the local copy of the list
 * first, then goes to the shared bloc as a whole list.
 */
#include "features/watch_list_v2/ui/watch_list_detail.h"

#include "core/i18n.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/stock.h"
#include "features/watch_list/kit/watch_list_card_quote.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/bloc/watch_list_detail_bloc.h"
#include "features/watch_list_v2/ui/watch_list_layout.h"
#include "widgets/controls/create_list_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::watch_list_v2 {

namespace {

// The dynamic property that ties a card to its symbol, so renderPrices() needs no matching list
// positions.
constexpr auto kDetailSymbol = "watchListDetailSymbol";

}

WatchListDetail::WatchListDetail(watch_list::WatchList list, WatchListBloc &bloc,
                                 live_stock::LiveStockBloc &prices, Args args, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_prices(prices)
    , m_args(std::move(args))
    , m_watchList(std::move(list))
    , m_detailBloc(std::make_unique<WatchListDetailBloc>(m_args.companiesBySymbols))
{
    setObjectName(QStringLiteral("WatchListDetail"));
    setAutoFillBackground(true);
    // appBar() must come first: it creates the layout that body() appends to. Both must be done
    // before renderCards(), which uses their widgets.
    appBar();
    body();
    connect(m_detailBloc.get(), &CoreBlocBase::stateChanged, this, [this] { renderCards(); });
    connect(&m_prices, &CoreBlocBase::stateChanged, this, [this] { renderPrices(); });
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { takeStoredList(); });
    renderCards();
    // Sent after the connections are made, so the answer is drawn however soon it comes; the
    // skeleton stands until then.
    m_detailBloc->add(WlGetCompanyByStock{m_watchList.stocks});
}

WatchListDetail::~WatchListDetail()
{
    // Members are destroyed before the QObject base drops its connections, so a state change
    // during that time could otherwise draw into a half-destroyed page.
    disconnect(m_detailBloc.get(), nullptr, this, nullptr);
    m_detailBloc->close();
}

QString WatchListDetail::titleText() const
{
    return m_title->text();
}

void WatchListDetail::renderTitle()
{
    const ThemeData &theme = ThemeModel::current();
    const QString count = QStringLiteral(" (%1)").arg(m_watchList.stocks.size());
    // One line: a long name gives way, cut with an ellipsis, to the count and the pencil.
    const QFontMetrics metrics(m_title->font());
    const QWidget *slot = m_title->parentWidget();
    const int pencil = m_pencil->isVisibleTo(this) ? m_pencil->sizeHint().width() + 4 : 0;
    // With a slot of 200, a pencil taking 24 + 4 and a count 30 wide, the name gets 200 - 28 - 30
    // - 2 = 140. A slot that is too narrow gives 0, not a negative width.
    const int room = std::max(0, slot->width() - pencil - metrics.horizontalAdvance(count) - 2);
    const QString name = metrics.elidedText(m_watchList.name, Qt::ElideRight, room);
    // The dimmed count needs rich text, so the name is escaped to show its characters literally.
    // Escaping comes after the cut: done before, an entity could be measured as text and cut in
    // half.
    m_title->setText(
        name.toHtmlEscaped() +
        QStringLiteral(" <span style=\"color: %1;\">(%2)</span>")
            .arg(theme.disabledColor.name(), QString::number(m_watchList.stocks.size())));
}

bool WatchListDetail::eventFilter(QObject *watched, QEvent *event)
{
    // The bar gives the title its room after the page's own resize: the name is cut to it then.
    if (m_title && watched == m_title->parentWidget() && event->type() == QEvent::Resize)
        renderTitle();
    return QWidget::eventFilter(watched, event);
}

void WatchListDetail::appBar()
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The pencil follows the title, in the middle of the bar with it.
    auto *title = new QWidget;
    title->setObjectName(QStringLiteral("watchListTitle"));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(4);
    titleRow->addStretch(1);
    m_title = new QLabel(title);
    m_title->setTextFormat(Qt::RichText);
    m_title->setFont(theme.appBar.titleStyle.font());
    QPalette ink = m_title->palette();
    ink.setColor(QPalette::WindowText, theme.appBar.titleStyle.color);
    m_title->setPalette(ink);
    titleRow->addWidget(m_title);
    auto *pencil = new QToolButton(title);
    pencil->setObjectName(QStringLiteral("watchListRename"));
    pencil->setIcon(watch_list::watchListIcon(QStringLiteral("icons/watch_list/pencil.svg")));
    pencil->setAutoRaise(true);
    connect(pencil, &QToolButton::clicked, this, &WatchListDetail::changeName);
    m_pencil = pencil;
    titleRow->addWidget(pencil);
    titleRow->addStretch(1);
    m_bar = new TovraAppBar({.title = {}, .onBack = m_args.onBack, .titleWidget = title});
    // Installed only after m_title and m_pencil are set, as renderTitle() uses both.
    title->installEventFilter(this);
    m_modeAction = new RoundedTovraButton({.title = i18n(QStringLiteral("watch_list_edit")),
                                           .onPressed = [this] { toggleEditMode(); },
                                           .fillColor = QColor(Qt::transparent),
                                           .textColor = theme.primaryColor});
    m_modeAction->setObjectName(QStringLiteral("watchListModeAction"));
    m_bar->addAction(m_modeAction);
    column->addWidget(m_bar);
}

void WatchListDetail::body()
{
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    auto *add = new CreateListButton({.title = i18n(QStringLiteral("watch_list_add")),
                                      .onPressed = [this] { addStock(); },
                                      .plusSize = 12});
    add->setObjectName(QStringLiteral("watchListAddStock"));
    column->addWidget(add);

    auto *scroll = new ScrollPage({.margins = QMargins(16, 0, 16, 0)});
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(0);
    scroll->column()->addLayout(m_cards);
    // Room under the last card for the floating button.
    scroll->column()->addSpacing(72);
    scroll->column()->addStretch(1);
    column->addWidget(scroll, 1);

    m_done = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("watch_list_done")), .onPressed = [this] {
             // The answer may come after the page is gone, so the callback holds a guarded pointer
             // instead of this.
             const QPointer<WatchListDetail> self(this);
             if (m_args.confirmRemove)
                 m_args.confirmRemove([self] {
                     if (self)
                         self->removeStock();
                 });
         }});
    m_done->setObjectName(QStringLiteral("watchListRemoveDone"));
    // The wrapper holds the button and its margins, so hiding it gives all of that space back to
    // the cards.
    auto *bottom = new QWidget;
    auto *bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 16);
    bottomRow->addWidget(m_done);
    column->addWidget(bottom);
}

void WatchListDetail::renderCards()
{
    const ThemeData &theme = ThemeModel::current();
    m_pencil->setVisible(m_editMode);
    renderTitle();
    // The arguments are read, changed and set again, so the callback and the colours given at
    // creation are kept.
    RoundedTovraButton::Args action = m_modeAction->args();
    action.title =
        i18n(m_editMode ? QStringLiteral("watch_list_delete") : QStringLiteral("watch_list_edit"));
    m_modeAction->setArgs(std::move(action));
    m_done->parentWidget()->setVisible(m_editMode && !m_watchList.stocks.isEmpty());
    RoundedTovraButton::Args done = m_done->args();
    done.fillColor = m_ticked.isEmpty() ? theme.unselectedWidgetColor : theme.primaryColor;
    m_done->setArgs(std::move(done));

    clearWatchListLayout(m_cards);
    const auto *success = std::get_if<WlStockDetailSuccess>(&m_detailBloc->state());
    if (!success) {
        m_cards->addWidget(new market::StockListSkeleton);
        return;
    }
    for (const QString &symbol : m_watchList.stocks) {
        // A symbol without a company row, for example while the look-up for a newly added stock is
        // running, gets no card but still counts in the title.
        const auto company = success->companies.constFind(symbol);
        if (company == success->companies.cend())
            continue;
        auto *card = new market::LiveStockCard;
        card->setProperty(kDetailSymbol, symbol);
        // Copied, since the next look-up replaces the state that company points into while the tap
        // handler may still be in use.
        const std::optional<market::CWDetail> cwDetail = company->cwDetail;
        card->setCallbacks({.onTap =
                                [this, symbol, cwDetail](const std::optional<market::Stock> &) {
                                    if (m_args.openStock)
                                        m_args.openStock(symbol, cwDetail);
                                },
                            .onStatusTap = [this, symbol] { toggleTick(symbol); },
                            .onAddToWatchList = {}});
        m_cards->addWidget(card);
    }
    // New cards carry no quote or tick yet; this fills them now instead of at the next price
    // change.
    renderPrices();
}

void WatchListDetail::renderPrices()
{
    const market::LivePrices &map = m_prices.state();
    const auto *success = std::get_if<WlStockDetailSuccess>(&m_detailBloc->state());
    for (int i = 0; i < m_cards->count(); ++i) {
        // The cast gives null for a layout item without a widget and for a widget of another type,
        // so both are skipped.
        auto *card = qobject_cast<market::LiveStockCard *>(m_cards->itemAt(i)->widget());
        if (!card || !success)
            continue;
        // Before the first price map the entries stay empty, not cards of dashes.
        card->setVisible(map && !map->isEmpty());
        if (!map || map->isEmpty())
            continue;
        const QString symbol = card->property(kDetailSymbol).toString();
        // Edit mode is tested first, so ticks show only while editing. With B ticked, a list of A
        // and B then shows pick on A and picked on B.
        const market::StockCardStatus status = !m_editMode ? market::StockCardStatus::none
                                               : m_ticked.contains(symbol)
                                                   ? market::StockCardStatus::picked
                                                   : market::StockCardStatus::pick;
        watch_list::showLiveQuote(*card, success->companies[symbol], map->find(symbol), status,
                                  true, m_previousQuotes);
    }
}

void WatchListDetail::toggleEditMode()
{
    m_editMode = !m_editMode;
    renderCards();
}

void WatchListDetail::addStock()
{
    if (m_args.addStock)
        m_args.addStock(m_watchList);
}

void WatchListDetail::changeName()
{
    if (!m_args.rename)
        return;
    const QPointer<WatchListDetail> self(this);
    m_args.rename(m_watchList.name, [self](QString name) {
        if (!self)
            return;
        // The page's copy is changed and drawn before the event goes out, so the new name shows
        // without waiting for the store.
        self->m_watchList = self->m_watchList.copyWith({.name = std::move(name)});
        self->renderCards();
        self->m_bloc.add(UpdateWatchList{self->m_watchList});
    });
}

void WatchListDetail::removeStock()
{
    // Walking the list rather than the ticks keeps the order: A, B, C with B ticked gives A, C. A
    // tick for a symbol not in the list has no effect.
    QStringList kept;
    for (const QString &symbol : m_watchList.stocks)
        if (!m_ticked.contains(symbol))
            kept.append(symbol);
    m_watchList = m_watchList.copyWith({.symbols = kept});
    m_bloc.add(UpdateWatchList{m_watchList});
    m_editMode = false;
    renderCards();
}

void WatchListDetail::toggleTick(const QString &symbol)
{
    // removeOne() reports whether it found the symbol, so one call both tests and unticks; false
    // means it was not ticked and is added.
    if (!m_ticked.removeOne(symbol))
        m_ticked.append(symbol);
    renderCards();
}

void WatchListDetail::takeStoredList()
{
    const QList<watch_list::WatchList> &data = m_bloc.state().data;
    const auto stored = std::find_if(
        data.cbegin(), data.cend(), [this](const auto &list) { return list.id == m_watchList.id; });
    // A state without this list, such as the empty one after a logout, leaves the page's copy as
    // it is.
    if (stored == data.cend())
        return;
    m_watchList = *stored;
    renderCards();
    // Runs on each state change that still holds the list, whether its members changed or not; the
    // detail bloc's counter drops the answers overtaken by a newer request.
    m_detailBloc->add(WlGetCompanyByStock{m_watchList.stocks});
}

} // namespace tovra::watch_list_v2
