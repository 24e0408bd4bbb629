/*
 * Shows the stored lists as rows and lets the user open one, or tick several and delete them.
 * State comes from two sides: the lists from the bloc, the mode and the ticks from this page. A
 * change on either side ends in render(), which redraws the title, the buttons and the rows from
 * both. Deletion goes to the bloc as an event, and the rows change when its next state arrives.
 */
#include "features/watch_list_v2/ui/watch_list_v2_all.h"

#include "core/i18n.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_item_row.h"
#include "features/watch_list_v2/ui/watch_list_layout.h"
#include "features/watch_list_v2/ui/watch_list_tick_box.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

WatchListV2All::WatchListV2All(WatchListBloc &bloc, Args args, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_args(std::move(args))
{
    setObjectName(QStringLiteral("WatchListV2All"));
    setAutoFillBackground(true);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new TovraAppBar({.title = {}, .onBack = m_args.onBack});
    // The title carries a coloured span for the count, so the label must read it as rich text.
    m_bar->titleLabel()->setTextFormat(Qt::RichText);
    m_modeAction = new RoundedTovraButton({.title = i18n(QStringLiteral("watch_list_delete")),
                                           .onPressed = [this] { toggleDeleteMode(); },
                                           .fillColor = QColor(Qt::transparent),
                                           .textColor = theme.primaryColor});
    m_modeAction->setObjectName(QStringLiteral("watchListModeAction"));
    m_bar->addAction(m_modeAction);
    column->addWidget(m_bar);

    auto *create = new QToolButton;
    create->setObjectName(QStringLiteral("watchListCreateNew"));
    create->setText(i18n(QStringLiteral("add_stock_list")));
    create->setIcon(watch_list::watchListIcon(QStringLiteral("icons/watch_list/plus_sm.svg")));
    create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    create->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    create->setMinimumHeight(44);
    create->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px dashed %1;"
                                         " border-radius: 8px; margin: 8px 16px; }")
                              .arg(theme.primaryColor.name()));
    connect(create, &QToolButton::clicked, this, [this] {
        // The callbacks are optional; a missing one makes the tap do nothing.
        if (m_args.createWatchList)
            m_args.createWatchList();
    });
    column->addWidget(create);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    contentColumn->addLayout(m_rows);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    m_delete = new RoundedTovraButton({.title = i18n(QStringLiteral("watch_list_delete")),
                                       .onPressed = [this] { deleteTicked(); }});
    m_delete->setObjectName(QStringLiteral("watchListDeleteTicked"));
    auto *bottom = new QWidget;
    auto *bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 16);
    bottomRow->addWidget(m_delete);
    column->addWidget(bottom);

    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(m_bloc.state()); });
    // The bloc signals changes alone, so the state it already holds is drawn here.
    render(m_bloc.state());
}

// Compares ids, not whole lists: m_ticked holds copies made when ticking, and the bloc's list may
// have a new name or other stocks since.
bool WatchListV2All::isPicked(const QString &id) const
{
    return std::any_of(m_ticked.cbegin(), m_ticked.cend(),
                       [&id](const watch_list::WatchList &list) { return list.id == id; });
}

QString WatchListV2All::titleText() const
{
    return m_bar->title();
}

void WatchListV2All::render(const WatchListState &state)
{
    // The count follows the number of lists shown, not their contents.
    if (state.data.size() != m_titleCount) {
        // m_titleCount starts at -1, so the first render sets a title even with no lists. It
        // remembers the full number, pseudo lists included, while the title shows the stored ones:
        // five lists with one pseudo among them give "(4)".
        m_titleCount = state.data.size();
        const auto stored = std::count_if(state.data.cbegin(), state.data.cend(),
                                          [](const auto &list) { return !list.isPseudo(); });
        // The title is read as rich text, so the translated part is escaped and the span is added
        // after that.
        m_bar->setTitle(
            i18n(QStringLiteral("watch_list_all_title")).toHtmlEscaped() +
            QStringLiteral("<span style=\"color: %1;\">(%2)</span>")
                .arg(ThemeModel::current().disabledColor.name(), QString::number(stored)));
    }
    RoundedTovraButton::Args action = m_modeAction->args();
    action.title = i18n(m_deleteMode ? QStringLiteral("watch_list_unselect")
                                     : QStringLiteral("watch_list_delete"));
    m_modeAction->setArgs(std::move(action));
    // The wrapper is hidden, not just the button, so its margins take no room outside delete mode.
    m_delete->parentWidget()->setVisible(m_deleteMode);
    const ThemeData &theme = ThemeModel::current();
    RoundedTovraButton::Args remove = m_delete->args();
    // The fill tells whether something is ticked; the button can still be pressed without a tick,
    // and deleteTicked() then returns.
    remove.fillColor = isDeleteActive() ? theme.primaryColor : theme.unselectedWidgetColor;
    m_delete->setArgs(std::move(remove));
    renderRows(state);
}

void WatchListV2All::renderRows(const WatchListState &state)
{
    // The rows are made anew on each render and hold no state of their own; their ticks are put
    // back from m_ticked. This can run inside a click of one of these rows, which is why the
    // helper delays deleting them.
    clearWatchListLayout(m_rows);
    const ThemeData &theme = ThemeModel::current();
    for (const watch_list::WatchList &list : state.data) {
        if (list.isPseudo())
            continue;
        auto *row = new WatchListItemRow(list, m_deleteMode ? WatchListItemRow::Trailing::tick
                                                            : WatchListItemRow::Trailing::edit);
        // The box exists in delete mode alone. It takes its own clicks, so it is connected to the
        // same toggle as the row around it.
        if (WatchListTickBox *tick = row->tickBox()) {
            tick->setTicked(isPicked(list.id));
            connect(tick, &QAbstractButton::clicked, this, [this, list] { toggle(list); });
        }
        // The list is captured by value, since the bloc's state may be replaced while the row is
        // still on screen.
        connect(row, &QAbstractButton::clicked, this, [this, list] {
            if (m_deleteMode)
                toggle(list);
            else if (m_args.openDetail)
                m_args.openDetail(list);
        });
        m_rows->addWidget(row);
        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(
            QStringLiteral("color: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
        m_rows->addWidget(divider);
    }
}

void WatchListV2All::toggleDeleteMode()
{
    // m_ticked is left alone, so ticks made earlier are back when the mode is entered again.
    m_deleteMode = !m_deleteMode;
    render(m_bloc.state());
}

void WatchListV2All::toggle(const watch_list::WatchList &list)
{
    // Looks the list up by id, as isPicked() does; a second tap takes it out, and a new tick goes
    // to the end.
    const auto found =
        std::find_if(m_ticked.begin(), m_ticked.end(),
                     [&list](const watch_list::WatchList &each) { return each.id == list.id; });
    if (found == m_ticked.end())
        m_ticked.append(list);
    else
        m_ticked.erase(found);
    render(m_bloc.state());
}

void WatchListV2All::deleteTicked()
{
    if (!isDeleteActive() || !m_args.confirmDelete)
        return;
    // The answer may come after this page is gone, so the callback holds a guarded pointer and
    // does nothing then.
    const QPointer<WatchListV2All> self(this);
    m_args.confirmDelete([self] {
        if (!self)
            return;
        // The ids are collected on the yes, not when the question is asked, so they follow the
        // ticks as they stand at that moment.
        QStringList ids;
        for (const watch_list::WatchList &list : self->m_ticked)
            ids.append(list.id);
        // Cleared before the event is sent, so a render caused by it already finds no ticks.
        self->m_ticked.clear();
        self->m_bloc.add(DeleteWatchList{ids});
        // The ticks changed without a new bloc state, so the page is redrawn here. Delete mode
        // stays on.
        self->render(self->m_bloc.state());
    });
}

} // namespace tovra::watch_list_v2
