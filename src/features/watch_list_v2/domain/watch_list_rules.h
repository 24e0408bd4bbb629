#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace tovra::watch_list_v2 {

constexpr int kWatchListNameLength = 30;
constexpr int kMaxWatchLists = 10;
constexpr int kMaxWatchListSymbols = 20;

/// A name that is not blank and holds one of the refused punctuation marks.
[[nodiscard]] bool hasSpecialCharacter(const QString &name);
/// A proposed name cut to the field's length (in code units).
[[nodiscard]] QString initialWatchListName(const QString &name);
/// The toast that refuses one more list; empty while the user may still create one.
[[nodiscard]] QString createLimitMessage(int watchListCount);

/// The copies to write when `symbols` join each ticked list, or the toast that refuses them all.
struct AddToListsRefused
{
    QString message;
};
using AddToListsResult = std::variant<QList<watch_list::WatchList>, AddToListsRefused>;
[[nodiscard]] AddToListsResult addSymbolsToLists(const QList<watch_list::WatchList> &ticked,
                                                 const QStringList &symbols);

/// The symbols after dragging the member at `oldIndex` to `newIndex`; the target counts the
/// member taken out, so a move down lands one place higher than its index.
[[nodiscard]] QStringList moveMember(QStringList symbols, int oldIndex, int newIndex);

} // namespace tovra::watch_list_v2
