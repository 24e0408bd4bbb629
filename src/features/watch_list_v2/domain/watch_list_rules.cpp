/*
 * Holds rules for list names, limits and member order as functions without side effects: they work
 * on their arguments and return a new value. Refusals come back as translated text that the caller
 * shows.
 */
#include "features/watch_list_v2/domain/watch_list_rules.h"

#include "core/i18n.h"

namespace tovra::watch_list_v2 {

bool hasSpecialCharacter(const QString &name)
{
    static const QString refused = QStringLiteral("!#$%^&*()_+-=[]{};:\\|,.<>/?@");
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name)
        if (refused.contains(c))
            return true;
    return false;
}

QString initialWatchListName(const QString &name)
{
    return name.left(kWatchListNameLength);
}

QString createLimitMessage(int watchListCount)
{
    if (watchListCount < kMaxWatchLists)
        return {};
    // The count is how many lists must go before one more fits: 10 lists give 10 - 9 = 1, and 12
    // give 3.
    return i18n(
        QStringLiteral("watch_list_too_many_lists"),
        {{QStringLiteral("count"), QString::number(watchListCount - (kMaxWatchLists - 1))}});
}

AddToListsResult addSymbolsToLists(const QList<watch_list::WatchList> &ticked,
                                   const QStringList &symbols)
{
    QList<watch_list::WatchList> changed;
    // The first list that would exceed the limit refuses the whole batch, and the copies gathered
    // so far are dropped.
    for (const watch_list::WatchList &list : ticked) {
        QStringList merged = list.stocks;
        for (const QString &symbol : symbols)
            if (!merged.contains(symbol))
                merged.append(symbol);
        if (merged.size() > kMaxWatchListSymbols)
            return AddToListsRefused{
                i18n(QStringLiteral("watch_list_too_many_symbols"),
                     {{QStringLiteral("count"),
                       QString::number(list.stocks.size() + 1 - kMaxWatchListSymbols)}})};
        // Merging only appends, so an equal size means nothing was new and the list needs no
        // write.
        if (merged.size() == list.stocks.size())
            continue;
        changed.append(list.copyWith({.symbols = merged}));
    }
    return changed;
}

QStringList moveMember(QStringList symbols, int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= symbols.size())
        return symbols;
    const QString moved = symbols.takeAt(oldIndex);
    // Taking the member out shifts the later ones up by one. In A B C D, moving 0 to 3 leaves B C
    // D and inserts at 2, giving B C A D; moving 3 to 1 needs no correction and gives A D B C.
    const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
    symbols.insert(qBound(0, target, int(symbols.size())), moved);
    return symbols;
}

} // namespace tovra::watch_list_v2
