/*
 * Builds a sheet of tickable watch lists and sends the chosen ones, with the new symbols merged
 * in, to the bloc as one UpdateMultiWatchList event. The ticks live in m_ticked and not in the
 * rows, because render() throws the rows away on a tick and on a bloc state change. Tapping the
 * button looks the ticked lists up again in the bloc's current state, merges the symbols, and then
 * either reports a refusal or closes the sheet and sends the result. Closing, creating a list and
 * showing failures are left to the callbacks in Args, which may be empty.
 */
#include "features/watch_list_v2/ui/add_stock_bottom_sheet.h"

#include "core/i18n.h"
#include "features/watch_list_v2/domain/watch_list_rules.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_create_column.h"
#include "features/watch_list_v2/ui/watch_list_item_row.h"
#include "features/watch_list_v2/ui/watch_list_layout.h"
#include "features/watch_list_v2/ui/watch_list_tick_box.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

AddStockBottomSheet::AddStockBottomSheet(WatchListBloc &bloc, Args args, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_args(std::move(args))
{
    setObjectName(QStringLiteral("AddStockBottomSheet"));
    setAutoFillBackground(true);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 16);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 0, 8, 0);
    auto *title = new QLabel(i18n(QStringLiteral("watch_list_title")));
    title->setFont(theme.titleMedium.font());
    title->setAlignment(Qt::AlignCenter);
    auto *close =
        new AppBarBackButton(theme.appBar.iconColor, nullptr, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("watchListSheetClose"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_args.close)
            m_args.close(false);
    });
    // Blank space as wide as the close icon on the other side keeps the title near the middle of
    // the bar.
    bar->addSpacing(close->sizeHint().width());
    bar->addWidget(title, 1);
    bar->addWidget(close);
    column->addLayout(bar);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
    column->addWidget(divider);

    auto *lists = new WatchListCreateColumn(16, [this] {
        if (m_args.createWatchList)
            m_args.createWatchList();
    });
    m_rows = lists->rows();
    column->addWidget(lists, 1);

    m_add = new RoundedTovraButton({.title = i18n(QStringLiteral("watch_list_add_to_lists")),
                                    .onPressed = [this] { actionButton(); }});
    m_add->setObjectName(QStringLiteral("watchListAddToLists"));
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 0);
    bottom->addWidget(m_add);
    column->addLayout(bottom);

    // A list created meanwhile shows up at once.
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(m_bloc.state()); });
    // Has to come after m_rows and m_add are set, since render() fills the one and recolours the
    // other.
    render(m_bloc.state());
}

AddStockBottomSheet::~AddStockBottomSheet()
{
    if (m_args.closeFailure)
        m_args.closeFailure();
}

bool AddStockBottomSheet::isPicked(const QString &id) const
{
    return std::any_of(m_ticked.cbegin(), m_ticked.cend(),
                       [&id](const watch_list::WatchList &list) { return list.id == id; });
}

// Rebuilds the rows from the given state. Ticks survive because they are matched by list id, so a
// list that was renamed or reloaded meanwhile stays ticked.
void AddStockBottomSheet::render(const WatchListState &state)
{
    clearWatchListLayout(m_rows);
    const ThemeData &theme = ThemeModel::current();
    // value(0) gives an empty string when there are no symbols; no row is locked then.
    const QString first = m_args.symbols.value(0);
    for (const watch_list::WatchList &list : state.data) {
        if (list.isPseudo())
            continue;
        auto *row = new WatchListItemRow(list, WatchListItemRow::Trailing::tick);
        WatchListTickBox *tick = row->tickBox();
        const bool holds = !first.isEmpty() && list.stocks.contains(first);
        // A row ticked only because it already holds the symbol is not in m_ticked, so it neither
        // activates the button nor gets sent.
        tick->setTicked(holds || isPicked(list.id));
        if (holds) {
            auto *faded = new QGraphicsOpacityEffect(tick);
            faded->setOpacity(0.4);
            tick->setGraphicsEffect(faded);
            tick->setEnabled(false);
            row->setEnabled(false);
        } else {
            // The list is captured by value, so the handler does not depend on the state the row
            // was built from. Row and tick box are separate buttons and both need the connection.
            connect(tick, &QAbstractButton::clicked, this, [this, list] { toggle(list); });
            connect(row, &QAbstractButton::clicked, this, [this, list] { toggle(list); });
        }
        m_rows->addWidget(row);
    }
    RoundedTovraButton::Args add = m_add->args();
    // Only the colour changes here. The button still takes taps, and actionButton() ignores them
    // while nothing is ticked.
    add.fillColor = isPickActive() ? theme.primaryColor : theme.unselectedWidgetColor;
    m_add->setArgs(std::move(add));
}

// Adds the list at the end or takes it out, by id. Ticking A, then B, then A again leaves [B]; one
// more tap on A gives [B, A].
void AddStockBottomSheet::toggle(const watch_list::WatchList &list)
{
    const auto found =
        std::find_if(m_ticked.begin(), m_ticked.end(),
                     [&list](const watch_list::WatchList &each) { return each.id == list.id; });
    if (found == m_ticked.end())
        m_ticked.append(list);
    else
        m_ticked.erase(found);
    render(m_bloc.state());
}

void AddStockBottomSheet::actionButton()
{
    if (!isPickActive())
        return;
    // Merged into the lists as they are now, not as they were when ticked.
    QList<watch_list::WatchList> ticked;
    for (const watch_list::WatchList &list : m_ticked) {
        const QList<watch_list::WatchList> &shown = m_bloc.state().data;
        const auto now = std::find_if(shown.cbegin(), shown.cend(),
                                      [&list](const auto &each) { return each.id == list.id; });
        // A list that has left the state since it was ticked goes in as the copy taken at that
        // time.
        ticked.append(now == shown.cend() ? list : *now);
    }
    const AddToListsResult result = addSymbolsToLists(ticked, m_args.symbols);
    // One refusal stops the whole action: nothing is sent, and the sheet stays open with its ticks
    // so that the choice can be changed.
    if (const auto *refused = std::get_if<AddToListsRefused>(&result)) {
        if (m_args.showFailure)
            m_args.showFailure(refused->message);
        return;
    }
    // close(true) may destroy this sheet, so the bloc reference and the callback are copied to
    // locals first. Nothing after the call may touch a member.
    WatchListBloc &bloc = m_bloc;
    const auto close = m_args.close;
    if (close)
        close(true);
    bloc.add(UpdateMultiWatchList{std::get<QList<watch_list::WatchList>>(result)});
}

} // namespace tovra::watch_list_v2
