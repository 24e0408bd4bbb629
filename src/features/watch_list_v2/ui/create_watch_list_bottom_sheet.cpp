/*
 * Asks for a name and sends a create event for a new list holding the symbols it was given. The
 * shared name sheet builds the field and takes the two callbacks, one to leave and one to go on.
 * The second runs create(), which checks the name, then the list count, and only then closes and
 * sends.
 */
#include "features/watch_list_v2/ui/create_watch_list_bottom_sheet.h"

#include "features/watch_list_v2/domain/watch_list_rules.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_name_field.h"
#include "features/watch_list_v2/ui/watch_list_name_sheet.h"

namespace tovra::watch_list_v2 {

CreateWatchListBottomSheet::CreateWatchListBottomSheet(WatchListBloc &bloc, Args args,
                                                       QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_args(std::move(args))
{
    setObjectName(QStringLiteral("CreateWatchListBottomSheet"));
    m_name = buildWatchListNameSheet(
                 this, m_args.suggest,
                 [this] {
                     if (m_args.close)
                         m_args.close(false);
                 },
                 [this] { create(); })
                 .field;
}

CreateWatchListBottomSheet::~CreateWatchListBottomSheet()
{
    // A refusal toast does not outlive its sheet.
    if (m_args.closeFailure)
        m_args.closeFailure();
}

QString CreateWatchListBottomSheet::counterText() const
{
    return m_name->counterText();
}

bool CreateWatchListBottomSheet::showsError() const
{
    return m_name->showsError();
}

void CreateWatchListBottomSheet::create()
{
    if (!m_name->isAcceptable())
        return;
    // An empty message means there is room for one more; otherwise the sheet stays open with the
    // typed name.
    const QString refused = createLimitMessage(m_bloc.watchListCount());
    if (!refused.isEmpty()) {
        if (m_args.showFailure)
            m_args.showFailure(refused);
        return;
    }
    watch_list::WatchList list;
    list.name = m_name->text(); // as typed: not trimmed
    list.stocks = m_args.symbols;
    // What is still needed is taken into locals first, since close may delete this sheet and its
    // members; the bloc itself lives on.
    WatchListBloc &bloc = m_bloc;
    const auto close = m_args.close;
    if (close)
        close(true);
    bloc.add(CreateWatchList{std::move(list)});
}

} // namespace tovra::watch_list_v2
