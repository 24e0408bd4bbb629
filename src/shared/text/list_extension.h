#pragma once

#include <QList>
#include <QSet>

#include <functional>

namespace tovra {

template<class T> struct ListMatch
{
    QList<T> matched;
    QList<T> unmatched;
};

/// Removes, in place, every element whose id was seen earlier in the list; returns the list.
template<class T, class IdOf> QList<T> &unique(QList<T> &list, IdOf id)
{
    QSet<decltype(id(list.front()))> seen;
    list.removeIf([&](const T &element) {
        const auto key = id(element);
        if (seen.contains(key))
            return true;
        seen.insert(key);
        return false;
    });
    return list;
}

/// The elements for which `test` holds, then the others, each in order.
template<class T, class Test> [[nodiscard]] ListMatch<T> splitMatch(const QList<T> &list, Test test)
{
    ListMatch<T> result;
    for (const T &element : list) {
        if (test(element))
            result.matched.push_back(element);
        else
            result.unmatched.push_back(element);
    }
    return result;
}

} // namespace tovra
